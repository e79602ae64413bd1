#pragma once
// The writers through which every line of the result reaches standard
// output, in the installation's dialect.
#include <cstddef>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "core/output_dialect.h"
#include "output/error_texts.h"

struct Report;
struct RunSummary;

// A count's limit: above 0 the sensor goes into Warning or Error, with the
// message.
enum class LimitKind { Warning, Error };
struct ChannelLimit {
    LimitKind Kind;
    std::string Message;
};

// Chooses the document's writers; a run writes Xml until an installation
// says otherwise.
void SelectDialect(Report& report, OutputDialect dialect);
// For a program without a result document (the profile capture): the errors
// that would go into the document go to sink instead, trimmed.
void SendErrorsTo(Report& report, std::function<void(const std::string&)> sink);

// The one-shot error document of a run that fails before WriteHeader.
void ReportFatal(Report& report, const std::string& message);
// Keeps one error for the document, which names it once it ends (the
// capture's sink takes it at once).
void ReportError(Report& report, const std::string& message, ErrorKind kind = ErrorKind::Run);
// Whether any error was reported so far.
bool ErrorsReported(const Report& report);
// Whether an error reported makes the run an error for the monitor (MakesRunAnError).
bool RunFailed(const Report& report);
// The errors' messages, in their order.
std::vector<std::string> ErrorMessages(const Report& report);
void WriteHeader(Report& report);
void WriteFooter(Report& report);
// Ends the open document right after the error that abandons the run,
// without the footer's closing empty line.
void WriteAbandonedEnd(Report& report);
// The header text, which the document writes before its errors and channels.
void WriteText(Report& report, const std::string& text);
// Counts the channel, then writes it (Statistic writes only the first ten,
// count channels among them).
void WriteChannel(Report& report, const std::string& name, const std::string& value, const std::string& unit);

// Whether the header text names the blocks behind the summary's counts
// whether or not the summary channels are written (the line dialects').
bool NamesFoundBlocks(const Report& report);
// A count channel (ALL,, the summary channels of Summary=On and Only), in
// every dialect: counted, then written as Xml's count with its limit when it
// has one, as a line dialect's channel (the first ten in Statistic, with the
// block channels), or not at all by the plugin dialect, whose status line is
// made from the summary (ReportSummary).
void WriteCountChannel(Report& report, const std::string& name, std::size_t value,
                       const std::optional<ChannelLimit>& limit = std::nullopt);
// What the run counted, for the document that writes it at its end.
void ReportSummary(Report& report, const RunSummary& summary);
// The answer of a run whose trace file cannot be created, in the dialect's form.
void ReportTraceFileFailed(Report& report);
// The exit status of a run whose document could not be written.
int UnwrittenExitStatus(const Report& report);
