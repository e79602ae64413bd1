#include "output/run_abort.h"

#include "output/output_lines.h"
#include "output/result_writers.h"
#include "output/trace_log.h"
#include "run/run_context.h"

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
