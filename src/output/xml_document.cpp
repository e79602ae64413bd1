#include <optional>
#include <utility>
#include <vector>

#include "core/text.h"
#include "output/document_writer.h"
#include "output/output_lines.h"
#include "output/report.h"
#include "output/result_writers.h"
#include "output/xml_text.h"

namespace {

void XmlFatal(Report& report, const std::string& message) {
    EmitLine(report, "<Prtg>");
    EmitLine(report, "");
    EmitLine(report, "<Error>1</Error>");
    EmitLine(report, "<Text>" + XmlText(Trim(message)) + "</Text>");
    EmitLine(report, "");
    EmitLine(report, "</Prtg>");
    EndDocument(report);
}

// The one text element, before the channels: the header text and the
// errors, bounded as PRTG shows a text; the one error element before it when
// an error makes the run one.
void XmlResultText(Report& report) {
    const ResultDocument& document = report.Document;
    if (!document.Text && document.Errors.empty()) return;
    EmitLine(report, "");
    if (RunFailed(report)) EmitLine(report, "<Error>1</Error>");
    const std::string text = TextWithErrors(document.Text.value_or(std::string()), ErrorMessages(report));
    EmitLine(report, "<Text>" + XmlText(text) + "</Text>");
}

// The document up to its closing tag, written once its text is known.
void XmlBody(Report& report) {
    EmitLine(report, "");
    EmitLine(report, "<Prtg>");
    XmlResultText(report);
    for (const std::string& line : report.Document.ChannelLines) EmitLine(report, line);
}

void XmlFooter(Report& report) {
    XmlBody(report);
    EmitLine(report, "");
    EmitLine(report, "</Prtg>");
    EmitLine(report, "");
}

// Without the footer's empty lines around the closing tag.
void XmlAbandonedEnd(Report& report) {
    XmlBody(report);
    EmitLine(report, "</Prtg>");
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
    AddChannelLine(report, "");
    AddChannelLine(report, "<Result><Channel>" + XmlText(name) + "</Channel>");
    for (const std::string& line : lines) AddChannelLine(report, line);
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
                                           .Error = KeepError,
                                           .Header = NoLines,
                                           .Footer = XmlFooter,
                                           .AbandonedEnd = XmlAbandonedEnd,
                                           .Channel = XmlChannel,
                                           .CountChannel = XmlCountChannel,
                                           .TraceFileFailed = TraceFileFailedLine};
