#include "output/output_lines.h"

#include <ostream>

#include "output/report.h"

void EmitLine(Report& report, const std::string& text) {
    *report.Document.Out << text << "\r\n";
    if (!*report.Document.Out) throw StandardOutputFailed();
}

void EndDocument(Report& report) {
    report.Document.Out->flush();
    if (!*report.Document.Out) throw StandardOutputFailed();
}
