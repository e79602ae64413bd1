// The two line dialects: they differ only in how a channel reads.
#include <algorithm>
#include <limits>

#include "core/text.h"
#include "output/channel_key.h"
#include "output/channel_texts.h"
#include "output/document_writer.h"
#include "output/output_lines.h"
#include "output/report.h"
#include "output/result_writers.h"

namespace {

// The Statistic dialect's monitor takes no more than ten channels. The
// summary channels come first and are counted among them: a block past the
// limit is still named in the header text, a count left out nowhere.
constexpr std::size_t StatisticChannelLimit = 10;

void LineFatal(Report& report, const std::string& message) {
    EmitLine(report, message);
    EndDocument(report);
}

// A line dialect carries only a channel's name, value and unit: a count is a
// channel with the unit "#", and its limit is left out.
std::string UnitText(const ResultChannel& channel) {
    const std::string unit = ChannelUnitText(channel);
    return unit.empty() ? "#" : unit;
}

void StatisticChannel(Report& report, const ResultChannel& channel) {
    const std::string& name = ChannelNameOf(channel);
    const std::string key = ChannelKey(name);
    EmitLine(report, "Message." + key + ": " + name + " (" + UnitText(channel) + ")");
    EmitLine(report, "Statistic." + key + ": " + ChannelValueText(channel));
    EmitLine(report, "");
}

void ConTextChannel(Report& report, const ResultChannel& channel) {
    const std::string& name = ChannelNameOf(channel);
    EmitLine(report, "ConText." + ChannelKey(name) + " " + ChannelValueText(channel) + ", <" + name + " (" +
                         UnitText(channel) + ")>");
}

using LineChannel = void (*)(Report&, const ResultChannel&);

// The header text, at most ErrorsNamed error lines, then the channels (at
// most limit of them); a whole document ends with an empty line.
template <LineChannel Channel, std::size_t Limit>
void LineRender(Report& report, DocumentEnd end) {
    const RunResult& result = report.Result;
    if (result.Text) EmitLine(report, "# " + *result.Text);
    for (const std::string& error : BoundedErrorLines(ErrorMessages(result))) EmitLine(report, "# Error: " + error);
    const std::size_t written = std::min(result.Channels.size(), Limit);
    for (std::size_t at = 0; at < written; ++at) Channel(report, result.Channels[at]);
    if (end == DocumentEnd::Whole) EmitLine(report, "");
}

template <LineChannel Channel, std::size_t Limit>
constexpr DocumentWriter LineDocument() {
    return {.Fatal = LineFatal,
            .Render = LineRender<Channel, Limit>,
            .TraceFileFailed = TraceFileFailedLine,
            .NamesBlocks = true};
}

}  // namespace

extern const DocumentWriter StatisticDocument = LineDocument<StatisticChannel, StatisticChannelLimit>();
extern const DocumentWriter ConTextDocument = LineDocument<ConTextChannel, std::numeric_limits<std::size_t>::max()>();
