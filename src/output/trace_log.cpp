#include "output/trace_log.h"

#include "core/date_time_text.h"
#include "core/run_context.h"
#include "output/output_lines.h"
#include "output/result_writers.h"

namespace {

constexpr int TraceFailurePauseMs = 1000;

std::string TracePath(const RunContext& ctx) { return ctx.HomeDirectory + "\\Profiler" + ".Trc"; }

void ReportTraceFailure(RunContext& ctx) { ReportError(ctx, "Trace file " + TracePath(ctx) + " could not be written"); }

}  // namespace

PhaseOutcome OpenTraceLog(RunContext& ctx) {
    ctx.TraceFile = platform::CreateLineFile(TracePath(ctx));
    if (ctx.TraceFile) return PhaseOutcome::Next();
    EmitLine(ctx, "* Trace-File failed...");
    EndDocument(ctx);
    ctx.TimeSource->Pause(TraceFailurePauseMs);
    return PhaseOutcome::End();
}

void WriteTrace(RunContext& ctx, const std::string& message) {
    if (!ctx.TraceFile) return;
    if (platform::WriteLine(ctx.TraceFile.get(), TimeText(ctx.TimeSource->TimeOfDay()) + " " + message)) return;
    // The monitor's document matters more than a file for debugging: the
    // trace is given up and the run goes on to say so.
    CloseTraceLog(ctx);
    ctx.TraceFailed = true;
    if (ctx.DocumentOpen) ReportTraceFailure(ctx);
}

void CloseTraceLog(RunContext& ctx) { ctx.TraceFile.reset(); }

void ReportFailure(RunContext& ctx, const std::string& tracePrefix, const std::string& message, FailureReport report) {
    WriteTrace(ctx, tracePrefix + message);
    if (report == FailureReport::Fatal) ReportFatal(ctx, message);
    else ReportError(ctx, message);
}

void ReportEarlierTraceFailure(RunContext& ctx) {
    if (ctx.TraceFailed) ReportTraceFailure(ctx);
}
