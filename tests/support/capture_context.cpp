#include "support/capture_context.h"

CapturedRun::CapturedRun(OutputDialect dialect) {
    Ctx.Dialect = dialect;
    Ctx.Out = &Document;
}

std::string CrLfLines(std::initializer_list<std::string> lines) {
    std::string text;
    for (const std::string& line : lines) text += line + "\r\n";
    return text;
}
