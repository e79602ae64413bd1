#pragma once
#include "core/phase_outcome.h"

struct RunContext;

// The settings pass over the profile at ctx.ProfilePath. Ended when the run
// must end; the error document has then been written.
PhaseOutcome ReadProfileSettings(RunContext& ctx);
