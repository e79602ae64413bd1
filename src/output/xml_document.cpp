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

void XmlChannel(RunContext& ctx, const std::string& name, const std::string& value, const std::string& unit) {
    EmitLine(ctx, "");
    EmitLine(ctx, "<Result><Channel>" + XmlText(name) + "</Channel>");
    if (!unit.empty()) {
        EmitLine(ctx, "<Unit>Custom</Unit>");
        EmitLine(ctx, "<CustomUnit>" + XmlText(unit) + "</CustomUnit>");
    }
    EmitLine(ctx, "<Value>" + XmlText(value) + "</Value></Result>");
}

}  // namespace

extern const DocumentWriter XmlDocument = {XmlFatal,        XmlError,       XmlHeader, XmlFooter,
                                           XmlAbandonedEnd, XmlTextElement, XmlChannel};
