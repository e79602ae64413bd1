// The monitoring-plugin dialect: nothing is written while the run goes on.
// At its end, one status line from what the run counted, or UNKNOWN with the
// error that ended it, then the long text; each line ended by LF alone. The
// state is the exit status.
#include <algorithm>

#include "core/text.h"
#include "output/document_writer.h"
#include "output/output_lines.h"
#include "output/plugin_status.h"
#include "output/report.h"
#include "output/result_writers.h"

namespace {

void WriteState(Report& report, PluginState state, const std::vector<std::string>& lines) {
    for (const std::string& line : lines) EmitLfLine(report, line);
    report.Document.ExitStatus = static_cast<int>(state);
    EndDocument(report);
}

void PluginFatal(Report& report, const std::string& message) {
    WriteState(report, PluginState::Unknown, {UnknownStatusLine(report.Document.Subject, Trim(message))});
}

// Whether an error leaves the count UNKNOWN (MakesCountUnknown).
bool CountUnknown(const Report& report) {
    return std::any_of(report.Document.Errors.begin(), report.Document.Errors.end(), [&](const ReportedError& error) {
        return MakesCountUnknown(error.Kind, report.Document.BlocksCounted);
    });
}

// The trace error's message; empty without one. There is one at most: the
// trace is given up at its first failure.
std::string TraceError(const Report& report) {
    for (const ReportedError& error : report.Document.Errors) {
        if (error.Kind == ErrorKind::Trace) return error.Message;
    }
    return std::string();
}

// A counted run whose errors do not make it an error takes its state from
// the summary (a refused block is a block not verified there), WARNING at
// least after a trace error, which it names; one that is an error is
// UNKNOWN, with the summary's text and the errors. Without a summary the
// run could not count. Nothing is asked after the error that ends the
// count, so that error is the last one reported; the earlier ones follow as
// the long text.
void PluginEnd(Report& report) {
    const ResultDocument& document = report.Document;
    std::vector<std::string> errors = ErrorMessages(report);
    if (document.Summary) {
        const bool failed = CountUnknown(report);
        const std::string traceError = TraceError(report);
        const std::string failure = failed ? TextWithErrors(std::string(), errors) : std::string();
        std::vector<std::string> lines = {SummaryStatusLine(document.Subject, *document.Summary, failure, traceError)};
        const std::vector<std::string> attention = AttentionLines(*document.Summary);
        lines.insert(lines.end(), attention.begin(), attention.end());
        WriteState(report, failed ? PluginState::Unknown : StateOf(*document.Summary, !traceError.empty()), lines);
        return;
    }
    const std::string last = errors.empty() ? std::string("no result") : errors.back();
    if (!errors.empty()) errors.pop_back();
    std::vector<std::string> lines = {UnknownStatusLine(document.Subject, last)};
    for (const std::string& error : BoundedErrorLines(errors)) lines.push_back(PluginText(error));
    WriteState(report, PluginState::Unknown, lines);
}

void PluginTraceFileFailed(Report& report) {
    PluginFatal(report, "Trace file " + report.Trace.Path + " cannot be created");
}

}  // namespace

extern const DocumentWriter PluginDocument = {.Fatal = PluginFatal,
                                              .Error = KeepError,
                                              .Header = NoLines,
                                              .Footer = PluginEnd,
                                              .AbandonedEnd = PluginEnd,
                                              .Channel = NoChannel,
                                              .CountChannel = NoCount,
                                              .TraceFileFailed = PluginTraceFileFailed,
                                              .UnwrittenStatus = static_cast<int>(PluginState::Unknown)};
