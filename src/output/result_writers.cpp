#include "output/result_writers.h"

#include <utility>
#include <vector>

#include "core/run_context.h"
#include "core/text.h"
#include "output/document_writer.h"
#include "output/output_lines.h"

namespace {

const DocumentWriter& WriterOf(OutputDialect dialect) {
    switch (dialect) {
        case OutputDialect::Statistic:
            return StatisticDocument;
        case OutputDialect::ConText:
            return ConTextDocument;
        case OutputDialect::Xml:
            break;
    }
    return XmlDocument;
}

// For a program without a result document: its errors go to ctx.ErrorSink,
// and it writes no document lines.
void ToSink(RunContext& ctx, const std::string& message) { ctx.ErrorSink(Trim(message)); }
void NoLines(RunContext&) {}
void NoText(RunContext&, const std::string&) {}
void NoChannel(RunContext&, const std::string&, const std::string&, const std::string&) {}

const DocumentWriter ErrorSinkDocument = {.Fatal = ToSink,
                                          .Error = ToSink,
                                          .Header = NoLines,
                                          .Footer = NoLines,
                                          .AbandonedEnd = NoLines,
                                          .Text = NoText,
                                          .Channel = NoChannel};

}  // namespace

void SelectDialect(RunContext& ctx, OutputDialect dialect) {
    ctx.Dialect = dialect;
    ctx.Writer = &WriterOf(dialect);
}

void SendErrorsTo(RunContext& ctx, std::function<void(const std::string&)> sink) {
    ctx.ErrorSink = std::move(sink);
    ctx.Writer = &ErrorSinkDocument;
}

void ReportFatal(RunContext& ctx, const std::string& message) { ctx.Writer->Fatal(ctx, message); }

void ReportError(RunContext& ctx, const std::string& message) {
    if (ctx.HeldErrors) {
        ctx.HeldErrors->push_back(message);
        return;
    }
    ctx.ErrorFlag = true;
    ctx.Writer->Error(ctx, message);
}

void HoldErrors(RunContext& ctx) { ctx.HeldErrors.emplace(); }

void WriteHeldErrors(RunContext& ctx) {
    const std::vector<std::string> held = ctx.HeldErrors.value_or(std::vector<std::string>());
    ctx.HeldErrors.reset();
    for (const std::string& message : held) ReportError(ctx, message);
}

void WriteHeader(RunContext& ctx) {
    ctx.DocumentOpen = true;
    ctx.Writer->Header(ctx);
}

void WriteFooter(RunContext& ctx) {
    ctx.Writer->Footer(ctx);
    ctx.DocumentOpen = false;
    EndDocument(ctx);
}

void WriteAbandonedEnd(RunContext& ctx) {
    ctx.Writer->AbandonedEnd(ctx);
    ctx.DocumentOpen = false;
    EndDocument(ctx);
}

void WriteText(RunContext& ctx, const std::string& text) { ctx.Writer->Text(ctx, text); }

void WriteChannel(RunContext& ctx, const std::string& name, const std::string& value, const std::string& unit) {
    ++ctx.ChannelCount;
    ctx.Writer->Channel(ctx, name, value, unit);
}

bool WritesLimitChannels(const RunContext& ctx) { return ctx.Writer->LimitChannel != nullptr; }

void WriteLimitChannel(RunContext& ctx, const std::string& name, std::size_t value, LimitKind limit,
                       const std::string& message) {
    if (WritesLimitChannels(ctx)) ctx.Writer->LimitChannel(ctx, name, value, limit, message);
}
