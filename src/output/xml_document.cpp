#include <optional>
#include <utility>
#include <vector>

#include "core/text.h"
#include "output/channel_texts.h"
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
void XmlResultText(Report& report, const RunResult& result) {
    if (!result.Text && result.Failures.empty()) return;
    EmitLine(report, "");
    if (RunFailed(result)) EmitLine(report, "<Error>1</Error>");
    const std::string text = TextWithErrors(result.Text.value_or(std::string()), ErrorMessages(result));
    EmitLine(report, "<Text>" + XmlText(text) + "</Text>");
}

// The unit lines of a channel: a count's, or a block channel's own unit.
std::vector<std::string> UnitLines(const ResultChannel& channel) {
    if (std::holds_alternative<CountChannel>(channel)) return {"<Unit>Count</Unit>"};
    return {"<Unit>Custom</Unit>", "<CustomUnit>" + XmlText(ChannelUnitText(channel)) + "</CustomUnit>"};
}

// One result element: the channel's name, its unit lines, its value and the
// lines of a limit on it. The element closes on its last line.
void XmlResult(Report& report, const ResultChannel& channel) {
    std::vector<std::string> lines = UnitLines(channel);
    lines.push_back("<Value>" + ChannelValueText(channel) + "</Value>");
    const CountChannel* count = std::get_if<CountChannel>(&channel);
    if (const std::optional<ChannelLimit> limit = count != nullptr ? count->Limit : std::nullopt) {
        const std::string kind = limit->Kind == LimitKind::Warning ? "Warning" : "Error";
        lines.push_back("<LimitMax" + kind + ">0</LimitMax" + kind + ">");
        lines.push_back("<Limit" + kind + "Msg>" + XmlText(limit->Message) + "</Limit" + kind + "Msg>");
        lines.push_back("<LimitMode>1</LimitMode>");
    }
    lines.back() += "</Result>";
    EmitLine(report, "");
    EmitLine(report, "<Result><Channel>" + XmlText(ChannelNameOf(channel)) + "</Channel>");
    for (const std::string& line : lines) EmitLine(report, line);
}

// An abandoned run's document ends without the empty lines around the
// closing tag.
void XmlRender(Report& report, DocumentEnd end) {
    const RunResult& result = report.Result;
    EmitLine(report, "");
    EmitLine(report, "<Prtg>");
    XmlResultText(report, result);
    for (const ResultChannel& channel : result.Channels) XmlResult(report, channel);
    if (end == DocumentEnd::Whole) EmitLine(report, "");
    EmitLine(report, "</Prtg>");
    if (end == DocumentEnd::Whole) EmitLine(report, "");
}

}  // namespace

extern const DocumentWriter XmlDocument = {
    .Fatal = XmlFatal, .Render = XmlRender, .TraceFileFailed = TraceFileFailedLine};
