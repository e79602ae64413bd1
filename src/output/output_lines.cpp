#include "output/output_lines.h"

#include <ostream>

#include "output/report.h"

namespace {

void Emit(Report& report, const std::string& text, const char* lineEnd) {
    *report.Document.Out << text << lineEnd;
    if (!*report.Document.Out) throw StandardOutputFailed();
}

}  // namespace

void EmitLine(Report& report, const std::string& text) { Emit(report, text, "\r\n"); }

void EmitLfLine(Report& report, const std::string& text) { Emit(report, text, "\n"); }

void EndDocument(Report& report) {
    report.Document.Out->flush();
    if (!*report.Document.Out) throw StandardOutputFailed();
}
