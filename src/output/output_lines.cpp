#include "output/output_lines.h"

#include "output/report.h"

void EmitLine(Report& report, const std::string& text) {
    std::FILE* out = report.Document.Out;
    const bool written =
        std::fwrite(text.data(), 1, text.size(), out) == text.size() && std::fwrite("\r\n", 1, 2, out) == 2;
    if (!written) throw StandardOutputFailed();
}

void EndDocument(Report& report) {
    if (std::fflush(report.Document.Out) != 0) throw StandardOutputFailed();
}
