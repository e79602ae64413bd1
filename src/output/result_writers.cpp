#include "output/result_writers.h"

#include "output/channel_key.h"
#include "output/output_lines.h"
#include "output/xml_text.h"
#include "core/run_context.h"
#include "core/text.h"

namespace {

constexpr int StatisticChannelLimit = 10;

void WriteXmlError(RunContext& ctx, const std::string& message) {
    EmitLine(ctx, "<Error>1</Error>");
    EmitLine(ctx, "<Text>" + XmlText(Trim(message)) + "</Text>");
    EmitLine(ctx, "");
}

}  // namespace

void ReportFatal(RunContext& ctx, const std::string& message) {
    if (ctx.ErrorSink) {
        ctx.ErrorSink(Trim(message));
        return;
    }
    if (ctx.Dialect != OutputDialect::Xml) {
        EmitLine(ctx, message);
    } else {
        EmitLine(ctx, "<Prtg>");
        EmitLine(ctx, "");
        WriteXmlError(ctx, message);
        EmitLine(ctx, "</Prtg>");
    }
    EndDocument(ctx);
}

void ReportError(RunContext& ctx, const std::string& message) {
    ctx.ErrorFlag = true;
    if (ctx.ErrorSink) {
        ctx.ErrorSink(Trim(message));
    } else if (ctx.Dialect == OutputDialect::Xml) {
        WriteXmlError(ctx, message);
    } else {
        EmitLine(ctx, "# Error: " + Trim(message));
    }
}

void WriteHeader(RunContext& ctx) {
    ctx.DocumentOpen = true;
    if (ctx.Dialect != OutputDialect::Xml) return;
    EmitLine(ctx, "");
    EmitLine(ctx, "<Prtg>");
}

void WriteFooter(RunContext& ctx) {
    EmitLine(ctx, "");
    if (ctx.Dialect == OutputDialect::Xml) {
        EmitLine(ctx, "</Prtg>");
        EmitLine(ctx, "");
    }
    ctx.DocumentOpen = false;
    EndDocument(ctx);
}

void WriteText(RunContext& ctx, const std::string& text) {
    if (ctx.Dialect != OutputDialect::Xml) {
        EmitLine(ctx, "# " + Trim(text));
        return;
    }
    EmitLine(ctx, "");
    EmitLine(ctx, "<Text>" + XmlText(Trim(text)) + "</Text>");
}

void WriteChannel(RunContext& ctx, const std::string& name, const std::string& value, const std::string& unit) {
    ++ctx.ChannelCount;
    switch (ctx.Dialect) {
        case OutputDialect::Xml:
            EmitLine(ctx, "");
            EmitLine(ctx, "<Result><Channel>" + XmlText(name) + "</Channel>");
            if (!unit.empty()) {
                EmitLine(ctx, "<Unit>Custom</Unit>");
                EmitLine(ctx, "<CustomUnit>" + XmlText(unit) + "</CustomUnit>");
            }
            EmitLine(ctx, "<Value>" + XmlText(value) + "</Value></Result>");
            break;
        case OutputDialect::Statistic:
            if (ctx.ChannelCount > StatisticChannelLimit) return;
            EmitLine(ctx, "Message." + ChannelKey(name) + ": " + name + " (" + (unit.empty() ? "#" : unit) + ")");
            EmitLine(ctx, "Statistic." + ChannelKey(name) + ": " + value);
            EmitLine(ctx, "");
            break;
        case OutputDialect::ConText:
            EmitLine(ctx, "ConText." + ChannelKey(name) + " " + value + ", <" + name + " (" +
                              (unit.empty() ? "#" : unit) + ")>");
            break;
    }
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
    EmitLine(ctx, warning ? "<LimitWarningMsg>" + text + "</LimitWarningMsg>" : "<LimitErrorMsg>" + text + "</LimitErrorMsg>");
    EmitLine(ctx, "<LimitMode>1</LimitMode></Result>");
}
