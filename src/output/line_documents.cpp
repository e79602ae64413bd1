// The two line dialects: they differ only in how a channel reads.
#include "core/text.h"
#include "output/channel_key.h"
#include "output/document_writer.h"
#include "output/output_lines.h"
#include "output/report.h"

namespace {

// The Statistic dialect's monitor takes no more than ten channels.
constexpr int StatisticChannelLimit = 10;

void LineFatal(Report& report, const std::string& message) {
    EmitLine(report, message);
    EndDocument(report);
}

void LineError(Report& report, const std::string& message) { EmitLine(report, "# Error: " + Trim(message)); }

void LineFooter(Report& report) { EmitLine(report, ""); }

void LineText(Report& report, const std::string& text) { EmitLine(report, "# " + Trim(text)); }

std::string UnitText(const std::string& unit) { return unit.empty() ? "#" : unit; }

void StatisticChannel(Report& report, const std::string& name, const std::string& value, const std::string& unit) {
    if (report.Document.ChannelCount > StatisticChannelLimit) return;
    EmitLine(report, "Message." + ChannelKey(name) + ": " + name + " (" + UnitText(unit) + ")");
    EmitLine(report, "Statistic." + ChannelKey(name) + ": " + value);
    EmitLine(report, "");
}

void ConTextChannel(Report& report, const std::string& name, const std::string& value, const std::string& unit) {
    EmitLine(report, "ConText." + ChannelKey(name) + " " + value + ", <" + name + " (" + UnitText(unit) + ")>");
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
            .Error = LineError,
            .Header = NoLines,
            .Footer = LineFooter,
            .AbandonedEnd = NoLines,
            .Text = LineText,
            .Channel = Channel,
            .CountChannel = LineCount<Channel>,
            .TraceFileFailed = TraceFileFailedLine};
}

}  // namespace

extern const DocumentWriter StatisticDocument = LineDocument<StatisticChannel>();
extern const DocumentWriter ConTextDocument = LineDocument<ConTextChannel>();
