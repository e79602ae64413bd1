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
    WriteState(report, PluginState::Unknown, {UnknownStatusLine(report.Result.Subject, Trim(message))});
}

// Whether an error leaves the count UNKNOWN (MakesCountUnknown).
bool CountUnknown(const RunResult& result) {
    const bool blocksCounted = BlocksCounted(result);
    return std::any_of(result.Failures.begin(), result.Failures.end(),
                       [&](const RunFailure& failure) { return MakesCountUnknown(failure.Kind, blocksCounted); });
}

// The trace error's message; empty without one. There is one at most: the
// trace is given up at its first failure.
std::string TraceError(const RunResult& result) {
    for (const RunFailure& failure : result.Failures) {
        if (failure.Kind == ErrorKind::Trace) return failure.Message;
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
// The document ends the same way whether or not the run was abandoned.
void PluginRender(Report& report, DocumentEnd) {
    const RunResult& result = report.Result;
    std::vector<std::string> errors = ErrorMessages(result);
    if (result.Summary) {
        const bool failed = CountUnknown(result);
        const std::string traceError = TraceError(result);
        const std::string failure = failed ? TextWithErrors(std::string(), errors) : std::string();
        std::vector<std::string> lines = {SummaryStatusLine(result.Subject, *result.Summary, failure, traceError)};
        const std::vector<std::string> attention = AttentionLines(*result.Summary);
        lines.insert(lines.end(), attention.begin(), attention.end());
        WriteState(report, failed ? PluginState::Unknown : StateOf(*result.Summary, !traceError.empty()), lines);
        return;
    }
    const std::string last = errors.empty() ? std::string("no result") : errors.back();
    if (!errors.empty()) errors.pop_back();
    std::vector<std::string> lines = {UnknownStatusLine(result.Subject, last)};
    for (const std::string& error : BoundedErrorLines(errors)) lines.push_back(PluginText(error));
    WriteState(report, PluginState::Unknown, lines);
}

void PluginTraceFileFailed(Report& report) {
    PluginFatal(report, "Trace file " + report.Trace.Path + " cannot be created");
}

}  // namespace

extern const DocumentWriter PluginDocument = {.Fatal = PluginFatal,
                                              .Render = PluginRender,
                                              .TraceFileFailed = PluginTraceFileFailed,
                                              .SummaryAlone = true,
                                              .UnwrittenStatus = static_cast<int>(PluginState::Unknown)};
