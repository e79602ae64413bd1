#include "output/result_writers.h"

#include <algorithm>
#include <utility>
#include <vector>

#include "core/text.h"
#include "output/document_writer.h"
#include "output/output_lines.h"
#include "output/report.h"

namespace {

const DocumentWriter& WriterOf(OutputDialect dialect) {
    switch (dialect) {
        case OutputDialect::Statistic:
            return StatisticDocument;
        case OutputDialect::ConText:
            return ConTextDocument;
        case OutputDialect::Plugin:
            return PluginDocument;
        case OutputDialect::Xml:
            break;
    }
    return XmlDocument;
}

// For a program without a result document: its errors go to report.Document.ErrorSink,
// and it writes no document lines.
void ToSink(Report& report, const std::string& message) { report.Document.ErrorSink(Trim(message)); }
void ErrorToSink(Report& report, const ReportedError& error) { report.Document.ErrorSink(error.Message); }

const DocumentWriter ErrorSinkDocument = {.Fatal = ToSink,
                                          .Error = ErrorToSink,
                                          .Header = NoLines,
                                          .Footer = NoLines,
                                          .AbandonedEnd = NoLines,
                                          .Channel = NoChannel,
                                          .CountChannel = NoCount,
                                          .TraceFileFailed = NoLines};

}  // namespace

void NoLines(Report&) {}
void KeepError(Report& report, const ReportedError& error) { report.Document.Errors.push_back(error); }
void AddChannelLine(Report& report, const std::string& line) { report.Document.ChannelLines.push_back(line); }
void NoChannel(Report&, const std::string&, const std::string&, const std::string&) {}
void NoCount(Report&, const std::string&, std::size_t, const std::optional<ChannelLimit>&) {}

void TraceFileFailedLine(Report& report) {
    EmitLine(report, "* Trace-File failed...");
    EndDocument(report);
}

void SelectDialect(Report& report, OutputDialect dialect) {
    report.Document.Dialect = dialect;
    report.Document.Writer = &WriterOf(dialect);
}

void SendErrorsTo(Report& report, std::function<void(const std::string&)> sink) {
    report.Document.ErrorSink = std::move(sink);
    report.Document.Writer = &ErrorSinkDocument;
}

void ReportFatal(Report& report, const std::string& message) { report.Document.Writer->Fatal(report, message); }

void ReportError(Report& report, const std::string& message, ErrorKind kind) {
    report.Document.Writer->Error(report, ReportedError{Trim(message), kind});
}

bool ErrorsReported(const Report& report) { return !report.Document.Errors.empty(); }

bool RunFailed(const Report& report) {
    return std::any_of(report.Document.Errors.begin(), report.Document.Errors.end(), [&](const ReportedError& error) {
        return MakesRunAnError(error.Kind, report.Document.BlocksCounted);
    });
}

std::vector<std::string> ErrorMessages(const Report& report) {
    std::vector<std::string> messages;
    for (const ReportedError& error : report.Document.Errors) messages.push_back(error.Message);
    return messages;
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

void WriteText(Report& report, const std::string& text) { report.Document.Text = Trim(text); }

void WriteChannel(Report& report, const std::string& name, const std::string& value, const std::string& unit) {
    ++report.Document.ChannelCount;
    report.Document.Writer->Channel(report, name, value, unit);
}

bool NamesFoundBlocks(const Report& report) { return report.Document.Writer->NamesBlocks; }

void WriteCountChannel(Report& report, const std::string& name, std::size_t value,
                       const std::optional<ChannelLimit>& limit) {
    ++report.Document.ChannelCount;
    report.Document.BlocksCounted = report.Document.BlocksCounted || limit.has_value();
    report.Document.Writer->CountChannel(report, name, value, limit);
}

void ReportSummary(Report& report, const RunSummary& summary) { report.Document.Summary = summary; }

void ReportTraceFileFailed(Report& report) { report.Document.Writer->TraceFileFailed(report); }

int UnwrittenExitStatus(const Report& report) { return report.Document.Writer->UnwrittenStatus; }
