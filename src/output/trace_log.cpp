#include "output/trace_log.h"

#include "core/date_time_text.h"
#include "output/report.h"
#include "output/result_writers.h"

namespace {

constexpr int TraceFailurePauseMs = 1000;

void ReportTraceFailure(Report& report) {
    ReportError(report, "Trace file " + report.Trace.Path + " could not be written");
}

}  // namespace

PhaseOutcome OpenTraceLog(Report& report, const std::string& homeDirectory) {
    report.Trace.Path = homeDirectory + "\\Profiler.Trc";
    report.Trace.File = platform::CreateLineFile(report.Trace.Path);
    if (report.Trace.File) return PhaseOutcome::Next();
    ReportTraceFileFailed(report);
    report.Clock->Pause(TraceFailurePauseMs);
    return PhaseOutcome::End();
}

void WriteTrace(Report& report, const std::string& message) {
    if (!report.Trace.File) return;
    if (platform::WriteLine(report.Trace.File.get(), TimeText(report.Clock->TimeOfDay()) + " " + message)) return;
    // The monitor's document matters more than a file for debugging: the
    // trace is given up and the run goes on to say so.
    CloseTraceLog(report);
    report.Trace.Failed = true;
    if (report.Document.Open) ReportTraceFailure(report);
}

void CloseTraceLog(Report& report) { report.Trace.File.reset(); }

void ReportFailure(Report& report, const std::string& tracePrefix, const std::string& message, FailureReport kind) {
    WriteTrace(report, tracePrefix + message);
    if (kind == FailureReport::Fatal) ReportFatal(report, message);
    else ReportError(report, message);
}

void ReportEarlierTraceFailure(Report& report) {
    if (report.Trace.Failed) ReportTraceFailure(report);
}
