#pragma once
// The optional, time-stamped trace of one run.
#include <string>

#include "core/phase_outcome.h"

struct Report;

// Creates the run's own trace file "Profiler.Trc.<process id>.part" in the
// home directory, which takes Profiler.Trc's place in one step as the trace
// closes: overlapping runs never mix their lines, and Profiler.Trc always
// holds one whole run's trace, the last one to end. When it cannot be
// created, or something other than a regular file is named Profiler.Trc,
// writes "* Trace-File failed..." to standard output, pauses 1000 ms and
// answers Ended.
PhaseOutcome OpenTraceLog(Report& report, const std::string& homeDirectory);
// One line, "hh:mm:ss " + message, when the trace is open; nothing otherwise.
// A line that cannot be written closes the trace and the run goes on: the
// failure "Trace file ... could not be written" goes into the run's result.
void WriteTrace(Report& report, const std::string& message);
// Closes the trace and puts it in Profiler.Trc's place; when that fails
// (Windows: another program holds Profiler.Trc open without sharing it) the
// run's trace stays in its own file.
void CloseTraceLog(Report& report);

// Where a failure's message goes after its trace line: an error element of
// the open document, or the one-shot error document of a run that fails
// before the header.
enum class FailureReport { Error, Fatal };
// A failure told in both places: the trace line tracePrefix + message ("SNS "
// for what the sensor itself found, "SPS " for the controller's part), then
// the same message in the result.
void ReportFailure(Report& report, const std::string& tracePrefix, const std::string& message,
                   FailureReport kind = FailureReport::Error);
