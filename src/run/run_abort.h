#pragma once
#include <string>

struct RunContext;

// Ends a connected run that must be abandoned: the error into the open
// document and its end, the client disconnected and released, the trace
// closed. The caller ends the run right after.
void AbortRun(RunContext& ctx, const std::string& message);
