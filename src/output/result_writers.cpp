#include "output/result_writers.h"

#include <utility>
#include <vector>

#include "output/document_writer.h"
#include "output/output_lines.h"
#include "output/report.h"
#include "output/xml_text.h"

void SelectDialect(Report& report, OutputDialect dialect) {
    static const DocumentWriter* const Writers[] = {&XmlDocument, &StatisticDocument, &ConTextDocument};
    report.Document.Dialect = dialect;
    report.Document.Writer = Writers[static_cast<int>(dialect)];
}

void SendErrorsTo(Report& report, std::function<void(const std::string&)> sink) {
    report.Document.ErrorSink = std::move(sink);
    report.Document.Writer = &ErrorSinkDocument;
}

void ReportFatal(Report& report, const std::string& message) { report.Document.Writer->Fatal(report, message); }

void ReportError(Report& report, const std::string& message) {
    if (report.Document.HeldErrors) {
        report.Document.HeldErrors->push_back(message);
        return;
    }
    report.Document.ErrorFlag = true;
    report.Document.Writer->Error(report, message);
}

void HoldErrors(Report& report) { report.Document.HeldErrors.emplace(); }

void WriteHeldErrors(Report& report) {
    const std::vector<std::string> held = report.Document.HeldErrors.value_or(std::vector<std::string>());
    report.Document.HeldErrors.reset();
    for (const std::string& message : held) ReportError(report, message);
}

void WriteHeader(Report& report) {
    report.Document.Open = true;
    report.Document.Writer->Header(report);
}

void WriteFooter(Report& report) {
    report.Document.Writer->Footer(report);
    report.Document.Open = false;
    EndDocument(report);
}

void WriteAbandonedEnd(Report& report) {
    report.Document.Writer->AbandonedEnd(report);
    report.Document.Open = false;
    EndDocument(report);
}

void WriteText(Report& report, const std::string& text) { report.Document.Writer->Text(report, text); }

void WriteChannel(Report& report, const std::string& name, const std::string& value, const std::string& unit) {
    ++report.Document.ChannelCount;
    report.Document.Writer->Channel(report, name, value, unit);
}

void WriteLimitChannel(Report& report, const std::string& name, std::size_t value, LimitKind limit,
                       const std::string& message) {
    const bool warning = limit == LimitKind::Warning;
    EmitLine(report, "");
    EmitLine(report, "<Result><Channel>" + XmlText(name) + "</Channel>");
    EmitLine(report, "<Unit>Count</Unit>");
    EmitLine(report, "<Value>" + std::to_string(value) + "</Value>");
    EmitLine(report, warning ? "<LimitMaxWarning>0</LimitMaxWarning>" : "<LimitMaxError>0</LimitMaxError>");
    const std::string text = XmlText(message);
    EmitLine(report, warning ? "<LimitWarningMsg>" + text + "</LimitWarningMsg>"
                             : "<LimitErrorMsg>" + text + "</LimitErrorMsg>");
    EmitLine(report, "<LimitMode>1</LimitMode></Result>");
}
