// For a program without a result document (the profile capture): its errors
// go to ctx.ErrorSink; it writes no document lines.
#include "core/run_context.h"
#include "core/text.h"
#include "output/document_writer.h"

namespace {

void ToSink(RunContext& ctx, const std::string& message) { ctx.ErrorSink(Trim(message)); }
void NoLines(RunContext&) {}
void NoText(RunContext&, const std::string&) {}
void NoChannel(RunContext&, const std::string&, const std::string&, const std::string&) {}

}  // namespace

extern const DocumentWriter ErrorSinkDocument = {ToSink, ToSink, NoLines, NoLines, NoLines, NoText, NoChannel};
