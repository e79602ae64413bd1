// The two line dialects: they differ only in how a channel reads.
#include "core/text.h"
#include "output/channel_key.h"
#include "output/document_writer.h"
#include "output/output_lines.h"
#include "output/report.h"
#include "output/result_writers.h"

namespace {

// The Statistic dialect's monitor takes no more than ten channels. The
// summary channels come first and are counted among them: a block past the
// limit is still named in the header text, a count left out nowhere.
constexpr int StatisticChannelLimit = 10;

void LineFatal(Report& report, const std::string& message) {
    EmitLine(report, message);
    EndDocument(report);
}

// The header text, at most ErrorsNamed error lines, then the channels.
void LineBody(Report& report) {
    const ResultDocument& document = report.Document;
    if (document.Text) EmitLine(report, "# " + *document.Text);
    for (const std::string& error : BoundedErrorLines(ErrorMessages(report))) EmitLine(report, "# Error: " + error);
    for (const std::string& line : document.ChannelLines) EmitLine(report, line);
}

void LineFooter(Report& report) {
    LineBody(report);
    EmitLine(report, "");
}

std::string UnitText(const std::string& unit) { return unit.empty() ? "#" : unit; }

void StatisticChannel(Report& report, const std::string& name, const std::string& value, const std::string& unit) {
    if (report.Document.ChannelCount > StatisticChannelLimit) return;
    AddChannelLine(report, "Message." + ChannelKey(name) + ": " + name + " (" + UnitText(unit) + ")");
    AddChannelLine(report, "Statistic." + ChannelKey(name) + ": " + value);
    AddChannelLine(report, "");
}

void ConTextChannel(Report& report, const std::string& name, const std::string& value, const std::string& unit) {
    AddChannelLine(report, "ConText." + ChannelKey(name) + " " + value + ", <" + name + " (" + UnitText(unit) + ")>");
}

using LineChannel = void (*)(Report&, const std::string&, const std::string&, const std::string&);

// A line dialect carries only a channel's name and value: a count is a
// channel without a unit, and its limit is left out.
template <LineChannel Channel>
void LineCount(Report& report, const std::string& name, std::size_t value, const std::optional<ChannelLimit>&) {
    Channel(report, name, std::to_string(value), "");
}

template <LineChannel Channel>
constexpr DocumentWriter LineDocument() {
    return {.Fatal = LineFatal,
            .Error = KeepError,
            .Header = NoLines,
            .Footer = LineFooter,
            .AbandonedEnd = LineBody,
            .Channel = Channel,
            .CountChannel = LineCount<Channel>,
            .TraceFileFailed = TraceFileFailedLine,
            .NamesBlocks = true};
}

}  // namespace

extern const DocumentWriter StatisticDocument = LineDocument<StatisticChannel>();
extern const DocumentWriter ConTextDocument = LineDocument<ConTextChannel>();
