/*
 * Writes each document line to report.Document.Out through stdio's buffer. Any short write or
 * failed flush throws StandardOutputFailed, so no caller goes on past a lost line.
 */
#include "output/output_lines.h"

#include "output/report.h"

namespace {

void Emit(Report& report, const std::string& text, std::string_view lineEnd) {
    std::FILE* out = report.Document.Out;
    // The && skips the line end once the text itself came out short.
    const bool written = std::fwrite(text.data(), 1, text.size(), out) == text.size() &&
                         std::fwrite(lineEnd.data(), 1, lineEnd.size(), out) == lineEnd.size();
    if (!written) throw StandardOutputFailed();
}

}  // namespace

void EmitLine(Report& report, const std::string& text) { Emit(report, text, "\r\n"); }

void EmitLfLine(Report& report, const std::string& text) { Emit(report, text, "\n"); }

void EndDocument(Report& report) {
    if (std::fflush(report.Document.Out) != 0) throw StandardOutputFailed();
}
