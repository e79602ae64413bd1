/*
 * Routes a run's reports through the DocumentWriter that SelectDialect or SendErrorsTo stored in
 * report.Document.Writer. Steps add failures, the header text, channels and the summary to
 * report.Result, and only WriteFooter or WriteAbandonedEnd render them, once, through the writer's
 * Render. Fatal errors and trace-file failures go straight to the writer. Writer starts as
 * nullptr, so one of the two selection calls must run before any function that calls through it.
 */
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
    // Xml and any value outside the listed cases get the Xml writer.
    return XmlDocument;
}

// For a program without a result document: its failures go to
// report.Document.ErrorSink as they happen (AddFailure), and it renders
// nothing.
void ToSink(Report& report, const std::string& message) { report.Document.ErrorSink(Trim(message)); }
void NoAnswer(Report&) {}

// Its Render writes nothing, and a trace-file failure gives no answer.
const DocumentWriter ErrorSinkDocument = {.Fatal = ToSink, .Render = NoDocument, .TraceFileFailed = NoAnswer};

void EndAs(Report& report, DocumentEnd end) {
    // Render runs before the flush, so EndDocument writes out the rendered lines; if rendering
    // throws, Open stays true.
    report.Document.Writer->Render(report, end);
    report.Document.Open = false;
    EndDocument(report);
}

}  // namespace

void NoDocument(Report&, DocumentEnd) {}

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
    // Replaces any writer that SelectDialect chose; from then on AddFailure hands each failure to
    // the sink.
    report.Document.Writer = &ErrorSinkDocument;
}

void ReportFatal(Report& report, const std::string& message) { report.Document.Writer->Fatal(report, message); }

void AddFailure(Report& report, RunFailure failure) {
    // Trimmed once, so the sink and the stored failure carry the same text.
    failure.Message = Trim(failure.Message);
    // After SelectDialect alone the sink is empty, and failures are only stored for the final
    // render.
    if (report.Document.ErrorSink) report.Document.ErrorSink(failure.Message);
    report.Result.Failures.push_back(std::move(failure));
}

void ReportError(Report& report, const std::string& message, ErrorKind kind) {
    AddFailure(report, RunFailure{.Step = {}, .Message = message, .Kind = kind, .Code = 0});
}

bool RunFailed(const RunResult& result) {
    // Computed once for all failures, because whether a refused block makes the run an error
    // depends on whether blocks were counted.
    const bool blocksCounted = BlocksCounted(result);
    return std::any_of(result.Failures.begin(), result.Failures.end(),
                       [&](const RunFailure& failure) { return MakesRunAnError(failure.Kind, blocksCounted); });
}

std::vector<std::string> ErrorMessages(const RunResult& result) {
    std::vector<std::string> messages;
    for (const RunFailure& failure : result.Failures) messages.push_back(failure.Message);
    return messages;
}

// Writes nothing; output waits for the render at the run's end.
void WriteHeader(Report& report) { report.Document.Open = true; }

void WriteFooter(Report& report) { EndAs(report, DocumentEnd::Whole); }

void WriteAbandonedEnd(Report& report) { EndAs(report, DocumentEnd::Abandoned); }

void WriteText(Report& report, const std::string& text) { report.Result.Text = Trim(text); }

void WriteChannel(Report& report, const std::string& name, std::uint16_t number, const BlockFinding& finding) {
    report.Result.Channels.emplace_back(BlockChannel{.Name = name, .Number = number, .Finding = finding});
}

bool NamesFoundBlocks(const Report& report) { return report.Document.Writer->NamesBlocks; }

SummarySetting SummaryWritten(const Report& report, SummarySetting setting) {
    // The plugin dialect always gets Only, whatever setting was asked for.
    return report.Document.Writer->SummaryAlone ? SummarySetting::Only : setting;
}

void WriteCountChannel(Report& report, const std::string& name, std::size_t value,
                       const std::optional<ChannelLimit>& limit) {
    report.Result.Channels.emplace_back(CountChannel{.Name = name, .Value = value, .Limit = limit});
}

void ReportSummary(Report& report, const RunSummary& summary) { report.Result.Summary = summary; }

void ReportTraceFileFailed(Report& report) { report.Document.Writer->TraceFileFailed(report); }

int UnwrittenExitStatus(const Report& report) { return report.Document.Writer->UnwrittenStatus; }
