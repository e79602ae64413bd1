#pragma once
#include "core/phase_outcome.h"

struct RunContext;

// Decides the HomeDirectory and the OutputDialect: the start directory when
// it holds the installation, else one of the monitor's custom-sensor folders
// under the root that "C:\Prtg_Path.Txt" names. Ended once the error
// document has been written.
PhaseOutcome FindHomeDirectory(RunContext& ctx);
