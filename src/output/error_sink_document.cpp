// For a program without a result document (the profile capture): its errors
// go to report.Document.ErrorSink; it writes no document lines.
#include "core/text.h"
#include "output/document_writer.h"
#include "output/report.h"

namespace {

void ToSink(Report& report, const std::string& message) { report.Document.ErrorSink(Trim(message)); }
void NoLines(Report&) {}
void NoText(Report&, const std::string&) {}
void NoChannel(Report&, const std::string&, const std::string&, const std::string&) {}

}  // namespace

extern const DocumentWriter ErrorSinkDocument = {ToSink, ToSink, NoLines, NoLines, NoLines, NoText, NoChannel};
