#include "output/result_writers.h"

#include <utility>
#include <vector>

#include "core/run_context.h"
#include "output/document_writer.h"
#include "output/output_lines.h"
#include "output/xml_text.h"

void SelectDialect(RunContext& ctx, OutputDialect dialect) {
    static const DocumentWriter* const Writers[] = {&XmlDocument, &StatisticDocument, &ConTextDocument};
    ctx.Dialect = dialect;
    ctx.Writer = Writers[static_cast<int>(dialect)];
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

void WriteLimitChannel(RunContext& ctx, const std::string& name, std::size_t value, LimitKind limit,
                       const std::string& message) {
    const bool warning = limit == LimitKind::Warning;
    EmitLine(ctx, "");
    EmitLine(ctx, "<Result><Channel>" + XmlText(name) + "</Channel>");
    EmitLine(ctx, "<Unit>Count</Unit>");
    EmitLine(ctx, "<Value>" + std::to_string(value) + "</Value>");
    EmitLine(ctx, warning ? "<LimitMaxWarning>0</LimitMaxWarning>" : "<LimitMaxError>0</LimitMaxError>");
    const std::string text = XmlText(message);
    EmitLine(ctx, warning ? "<LimitWarningMsg>" + text + "</LimitWarningMsg>"
                          : "<LimitErrorMsg>" + text + "</LimitErrorMsg>");
    EmitLine(ctx, "<LimitMode>1</LimitMode></Result>");
}
