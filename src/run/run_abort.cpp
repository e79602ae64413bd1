#include "run/run_abort.h"

#include "output/output_lines.h"
#include "output/result_writers.h"
#include "output/trace_log.h"
#include "core/run_context.h"
#include "plc/s7_client.h"

void AbortRun(RunContext& ctx, const std::string& message) {
    WriteTrace(ctx, "SPS " + message);
    ReportError(ctx, message);  // sets the ErrorFlag
    // The document ends here, without the footer's closing empty line.
    if (ctx.Dialect == OutputDialect::Xml) EmitLine(ctx, "</Prtg>");
    ctx.DocumentOpen = false;
    EndDocument(ctx);
    ctx.Client->Disconnect();
    WriteTrace(ctx, "SPS Ending Connection...");
    ctx.Client.reset();
    CloseTraceLog(ctx);
}
