#include "output/trace_log.h"

#include "output/output_lines.h"
#include "run/date_time_text.h"
#include "run/run_context.h"

namespace {
constexpr int TraceFailurePauseMs = 1000;
}  // namespace

bool OpenTraceLog(RunContext& ctx) {
    ctx.TraceFile = platform::CreateLineFile(ctx.HomeDirectory + "\\Profiler" + ".Trc");
    if (ctx.TraceFile) return true;
    EmitLine(ctx, "* Trace-File failed...");
    EndDocument(ctx);
    platform::Pause(TraceFailurePauseMs);
    return false;
}

void WriteTrace(RunContext& ctx, const std::string& message) {
    if (!ctx.TraceFile) return;
    if (!platform::WriteLine(ctx.TraceFile.get(), TimeText(platform::LocalTimeOfDay()) + " " + message)) {
        throw TraceWriteFailed{};
    }
}

void CloseTraceLog(RunContext& ctx) { ctx.TraceFile.reset(); }
