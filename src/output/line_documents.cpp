// The two line dialects: they differ only in how a channel reads.
#include "core/run_context.h"
#include "core/text.h"
#include "output/channel_key.h"
#include "output/document_writer.h"
#include "output/output_lines.h"

namespace {

// The Statistic dialect's monitor takes no more than ten channels.
constexpr int StatisticChannelLimit = 10;

void LineFatal(RunContext& ctx, const std::string& message) {
    EmitLine(ctx, message);
    EndDocument(ctx);
}

void LineError(RunContext& ctx, const std::string& message) { EmitLine(ctx, "# Error: " + Trim(message)); }

void NoLines(RunContext&) {}

void LineFooter(RunContext& ctx) { EmitLine(ctx, ""); }

void LineText(RunContext& ctx, const std::string& text) { EmitLine(ctx, "# " + Trim(text)); }

std::string UnitText(const std::string& unit) { return unit.empty() ? "#" : unit; }

void StatisticChannel(RunContext& ctx, const std::string& name, const std::string& value, const std::string& unit) {
    if (ctx.ChannelCount > StatisticChannelLimit) return;
    EmitLine(ctx, "Message." + ChannelKey(name) + ": " + name + " (" + UnitText(unit) + ")");
    EmitLine(ctx, "Statistic." + ChannelKey(name) + ": " + value);
    EmitLine(ctx, "");
}

void ConTextChannel(RunContext& ctx, const std::string& name, const std::string& value, const std::string& unit) {
    EmitLine(ctx, "ConText." + ChannelKey(name) + " " + value + ", <" + name + " (" + UnitText(unit) + ")>");
}

// No LimitChannel: a line dialect carries only a channel's name and value.
constexpr DocumentWriter LineDocument(void (*channel)(RunContext&, const std::string&, const std::string&,
                                                      const std::string&)) {
    return {.Fatal = LineFatal,
            .Error = LineError,
            .Header = NoLines,
            .Footer = LineFooter,
            .AbandonedEnd = NoLines,
            .Text = LineText,
            .Channel = channel};
}

}  // namespace

extern const DocumentWriter StatisticDocument = LineDocument(StatisticChannel);
extern const DocumentWriter ConTextDocument = LineDocument(ConTextChannel);
