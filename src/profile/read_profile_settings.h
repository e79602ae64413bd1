#pragma once

struct RunContext;

// The settings pass over the profile at ctx.ProfilePath. False when the run
// must end; the error document has then been written.
bool ReadProfileSettings(RunContext& ctx);
