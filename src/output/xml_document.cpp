#include <optional>
#include <utility>
#include <vector>

#include "core/run_context.h"
#include "core/text.h"
#include "output/document_writer.h"
#include "output/output_lines.h"
#include "output/xml_text.h"

namespace {

void XmlError(RunContext& ctx, const std::string& message) {
    EmitLine(ctx, "<Error>1</Error>");
    EmitLine(ctx, "<Text>" + XmlText(Trim(message)) + "</Text>");
    EmitLine(ctx, "");
}

void XmlFatal(RunContext& ctx, const std::string& message) {
    EmitLine(ctx, "<Prtg>");
    EmitLine(ctx, "");
    XmlError(ctx, message);
    EmitLine(ctx, "</Prtg>");
    EndDocument(ctx);
}

void XmlHeader(RunContext& ctx) {
    EmitLine(ctx, "");
    EmitLine(ctx, "<Prtg>");
}

void XmlFooter(RunContext& ctx) {
    EmitLine(ctx, "");
    EmitLine(ctx, "</Prtg>");
    EmitLine(ctx, "");
}

// Without the footer's empty lines around the closing tag.
void XmlAbandonedEnd(RunContext& ctx) { EmitLine(ctx, "</Prtg>"); }

void XmlTextElement(RunContext& ctx, const std::string& text) {
    EmitLine(ctx, "");
    EmitLine(ctx, "<Text>" + XmlText(Trim(text)) + "</Text>");
}

// A limit on a count: a value above 0 puts the sensor into the kind's state, with the message.
struct XmlLimit {
    LimitKind Kind;
    std::string Message;
};

// One result element: the channel's name, its unit lines, its value and the
// lines of a limit on it. The element closes on its last line.
void XmlResult(RunContext& ctx, const std::string& name, std::vector<std::string> unitLines, const std::string& value,
               const std::optional<XmlLimit>& limit) {
    std::vector<std::string> lines = std::move(unitLines);
    lines.push_back("<Value>" + XmlText(value) + "</Value>");
    if (limit) {
        const std::string kind = limit->Kind == LimitKind::Warning ? "Warning" : "Error";
        lines.push_back("<LimitMax" + kind + ">0</LimitMax" + kind + ">");
        lines.push_back("<Limit" + kind + "Msg>" + XmlText(limit->Message) + "</Limit" + kind + "Msg>");
        lines.push_back("<LimitMode>1</LimitMode>");
    }
    lines.back() += "</Result>";
    EmitLine(ctx, "");
    EmitLine(ctx, "<Result><Channel>" + XmlText(name) + "</Channel>");
    for (const std::string& line : lines) EmitLine(ctx, line);
}

void XmlChannel(RunContext& ctx, const std::string& name, const std::string& value, const std::string& unit) {
    std::vector<std::string> unitLines;
    if (!unit.empty()) unitLines = {"<Unit>Custom</Unit>", "<CustomUnit>" + XmlText(unit) + "</CustomUnit>"};
    XmlResult(ctx, name, std::move(unitLines), value, std::nullopt);
}

void XmlLimitChannel(RunContext& ctx, const std::string& name, std::size_t value, LimitKind limit,
                     const std::string& message) {
    XmlResult(ctx, name, {"<Unit>Count</Unit>"}, std::to_string(value), XmlLimit{limit, message});
}

}  // namespace

extern const DocumentWriter XmlDocument = {.Fatal = XmlFatal,
                                           .Error = XmlError,
                                           .Header = XmlHeader,
                                           .Footer = XmlFooter,
                                           .AbandonedEnd = XmlAbandonedEnd,
                                           .Text = XmlTextElement,
                                           .Channel = XmlChannel,
                                           .LimitChannel = XmlLimitChannel};
