#pragma once
// The optional, time-stamped trace of one run: Profiler.Trc in the home directory.
#include <string>

struct RunContext;

// Creates or empties the file; on failure writes "* Trace-File failed..." to
// standard output, pauses 1000 ms and answers false.
bool OpenTraceLog(RunContext& ctx);
// One line, "hh:mm:ss " + message, when the trace is open; nothing otherwise.
void WriteTrace(RunContext& ctx, const std::string& message);
void CloseTraceLog(RunContext& ctx);

// Thrown when a line could not be written to the open trace; the run ends.
struct TraceWriteFailed {};
