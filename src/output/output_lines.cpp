#include "output/output_lines.h"

#include <ostream>

#include "run/run_context.h"

void EmitLine(RunContext& ctx, const std::string& text) {
    std::ostream& out = *ctx.Out;
    out << text << "\r\n";
    out.flush();
    if (!out) throw StandardOutputFailed();
}
