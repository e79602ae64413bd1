#include "output/output_lines.h"

#include <ostream>

#include "core/run_context.h"

void EmitLine(RunContext& ctx, const std::string& text) {
    *ctx.Out << text << "\r\n";
    if (!*ctx.Out) throw StandardOutputFailed();
}

void EndDocument(RunContext& ctx) {
    ctx.Out->flush();
    if (!*ctx.Out) throw StandardOutputFailed();
}
