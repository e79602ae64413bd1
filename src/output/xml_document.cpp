#include <optional>
#include <utility>
#include <vector>

#include "core/text.h"
#include "output/document_writer.h"
#include "output/output_lines.h"
#include "output/report.h"
#include "output/xml_text.h"

namespace {

void XmlError(Report& report, const std::string& message) {
    EmitLine(report, "<Error>1</Error>");
    EmitLine(report, "<Text>" + XmlText(Trim(message)) + "</Text>");
    EmitLine(report, "");
}

void XmlFatal(Report& report, const std::string& message) {
    EmitLine(report, "<Prtg>");
    EmitLine(report, "");
    XmlError(report, message);
    EmitLine(report, "</Prtg>");
    EndDocument(report);
}

void XmlHeader(Report& report) {
    EmitLine(report, "");
    EmitLine(report, "<Prtg>");
}

void XmlFooter(Report& report) {
    EmitLine(report, "");
    EmitLine(report, "</Prtg>");
    EmitLine(report, "");
}

// Without the footer's empty lines around the closing tag.
void XmlAbandonedEnd(Report& report) { EmitLine(report, "</Prtg>"); }

void XmlTextElement(Report& report, const std::string& text) {
    EmitLine(report, "");
    EmitLine(report, "<Text>" + XmlText(Trim(text)) + "</Text>");
}

// One result element: the channel's name, its unit lines, its value and the
// lines of a limit on it. The element closes on its last line.
void XmlResult(Report& report, const std::string& name, std::vector<std::string> unitLines, const std::string& value,
               const std::optional<ChannelLimit>& limit) {
    std::vector<std::string> lines = std::move(unitLines);
    lines.push_back("<Value>" + XmlText(value) + "</Value>");
    if (limit) {
        const std::string kind = limit->Kind == LimitKind::Warning ? "Warning" : "Error";
        lines.push_back("<LimitMax" + kind + ">0</LimitMax" + kind + ">");
        lines.push_back("<Limit" + kind + "Msg>" + XmlText(limit->Message) + "</Limit" + kind + "Msg>");
        lines.push_back("<LimitMode>1</LimitMode>");
    }
    lines.back() += "</Result>";
    EmitLine(report, "");
    EmitLine(report, "<Result><Channel>" + XmlText(name) + "</Channel>");
    for (const std::string& line : lines) EmitLine(report, line);
}

void XmlChannel(Report& report, const std::string& name, const std::string& value, const std::string& unit) {
    std::vector<std::string> unitLines;
    if (!unit.empty()) unitLines = {"<Unit>Custom</Unit>", "<CustomUnit>" + XmlText(unit) + "</CustomUnit>"};
    XmlResult(report, name, std::move(unitLines), value, std::nullopt);
}

void XmlCountChannel(Report& report, const std::string& name, std::size_t value,
                     const std::optional<ChannelLimit>& limit) {
    XmlResult(report, name, {"<Unit>Count</Unit>"}, std::to_string(value), limit);
}

}  // namespace

extern const DocumentWriter XmlDocument = {.Fatal = XmlFatal,
                                           .Error = XmlError,
                                           .Header = XmlHeader,
                                           .Footer = XmlFooter,
                                           .AbandonedEnd = XmlAbandonedEnd,
                                           .Text = XmlTextElement,
                                           .Channel = XmlChannel,
                                           .CountChannel = XmlCountChannel,
                                           .TraceFileFailed = TraceFileFailedLine,
                                           .Limits = true};
