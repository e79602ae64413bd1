#include "output/trace_log.h"

#include <system_error>

#include "core/date_time_text.h"
#include "output/report.h"
#include "output/result_writers.h"

namespace {

constexpr int TraceFailurePauseMs = 1000;
// A rename that meets another run's rename of the trace: 25 tries, 20 ms apart.
constexpr int TraceRenameAttempts = 25;
constexpr int TraceRenameRetryPauseMs = 20;

void ReportTraceFailure(Report& report) {
    ReportError(report, "Trace file " + report.Trace.Path + " could not be written", ErrorKind::Trace);
}

// The run's own file. A file of that name is left by an ended run whose
// process had the same number: no running one owns it.
platform::FileHandle CreatePartFile(const std::string& path) {
    std::error_code error;
    platform::FileHandle file = platform::CreateNewFile(path, error);
    if (file || error != std::errc::file_exists) return file;
    platform::RemoveFile(path);
    return platform::CreateNewFile(path, error);
}

}  // namespace

PhaseOutcome OpenTraceLog(Report& report, const std::string& homeDirectory) {
    report.Trace.Path = homeDirectory + "\\Profiler.Trc";
    // A trace goes into the home directory's own file only, never through a link.
    if (platform::KindOfFile(report.Trace.Path) != platform::FileKind::Other) {
        report.Trace.PartPath = report.Trace.Path + "." + std::to_string(platform::ProcessId()) + ".part";
        report.Trace.File = CreatePartFile(report.Trace.PartPath);
        if (report.Trace.File) return PhaseOutcome::Next();
        report.Trace.PartPath.clear();
    }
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
    ReportTraceFailure(report);
}

void CloseTraceLog(Report& report) {
    report.Trace.File.reset();
    if (report.Trace.PartPath.empty()) return;
    // Windows refuses a rename over a file that another run is putting in
    // place at the same moment: that moment passes, so the rename is retried.
    std::error_code error;
    for (int attempt = 1;
         !platform::RenameFile(report.Trace.PartPath, report.Trace.Path, error) && attempt < TraceRenameAttempts;
         ++attempt) {
        report.Clock->Pause(TraceRenameRetryPauseMs);
    }
    report.Trace.PartPath.clear();
}

void ReportFailure(Report& report, const std::string& tracePrefix, const std::string& message, FailureReport kind) {
    WriteTrace(report, tracePrefix + message);
    if (kind == FailureReport::Fatal) ReportFatal(report, message);
    else ReportError(report, message);
}
