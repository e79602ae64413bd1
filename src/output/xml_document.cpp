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

void XmlChannel(Report& report, const std::string& name, const std::string& value, const std::string& unit) {
    EmitLine(report, "");
    EmitLine(report, "<Result><Channel>" + XmlText(name) + "</Channel>");
    if (!unit.empty()) {
        EmitLine(report, "<Unit>Custom</Unit>");
        EmitLine(report, "<CustomUnit>" + XmlText(unit) + "</CustomUnit>");
    }
    EmitLine(report, "<Value>" + XmlText(value) + "</Value></Result>");
}

}  // namespace

extern const DocumentWriter XmlDocument = {XmlFatal,        XmlError,       XmlHeader, XmlFooter,
                                           XmlAbandonedEnd, XmlTextElement, XmlChannel};
