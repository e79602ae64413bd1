#pragma once
// How a run's steps add to its typed result, and how the result reaches
// standard output: rendered once, whole, in the installation's dialect, as
// the run ends.
#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "core/output_dialect.h"
#include "core/run_result.h"
#include "core/summary_setting.h"
#include "output/error_texts.h"

struct Report;

// Chooses the document's writers; a run writes Xml until an installation
// says otherwise.
void SelectDialect(Report& report, OutputDialect dialect);
// For a program without a result document (the profile capture): each
// failure's message goes to sink as it happens.
void SendErrorsTo(Report& report, std::function<void(const std::string&)> sink);

// The one-shot error document of a run that fails before WriteHeader.
void ReportFatal(Report& report, const std::string& message);
// One failure of the run, in its order (the capture's sink takes it at once).
void AddFailure(Report& report, RunFailure failure);
// A failure of the run as a whole, such as the run budget's (no step).
void ReportError(Report& report, const std::string& message, ErrorKind kind = ErrorKind::Run);
// Whether an error reported makes the run an error for the monitor (MakesRunAnError).
bool RunFailed(const RunResult& result);
// The failures' messages, in their order.
std::vector<std::string> ErrorMessages(const RunResult& result);
// The point where the run turns to the controller: from here on the run
// ends with its document (WriteFooter or WriteAbandonedEnd).
void WriteHeader(Report& report);
// Renders the run's result as its whole document.
void WriteFooter(Report& report);
// Renders it as the document that ends right after the error that abandons
// the run, without the whole document's closing empty line.
void WriteAbandonedEnd(Report& report);
// The header text, which the document writes before its errors and channels.
void WriteText(Report& report, const std::string& text);
// A block's channel: its name, its number and what the run found of it.
void WriteChannel(Report& report, const std::string& name, std::uint16_t number, const BlockFinding& finding);

// Whether the header text names the blocks behind the summary's counts
// whether or not the summary channels are written (the line dialects').
bool NamesFoundBlocks(const Report& report);
// What a run of one type writes besides its header text: the setting, but
// the summary alone in a dialect that renders nothing else (the plugin's).
SummarySetting SummaryWritten(const Report& report, SummarySetting setting);
// A count channel (ALL,, the summary channels of Summary=On and Only), with
// its limit when it has one: Xml's count, a line dialect's channel (the
// first ten in Statistic, with the block channels); the plugin dialect
// renders the summary instead (ReportSummary).
void WriteCountChannel(Report& report, const std::string& name, std::size_t value,
                       const std::optional<ChannelLimit>& limit = std::nullopt);
// What the run counted.
void ReportSummary(Report& report, const RunSummary& summary);
// The answer of a run whose trace file cannot be created, in the dialect's form.
void ReportTraceFileFailed(Report& report);
// The exit status of a run whose document could not be written.
int UnwrittenExitStatus(const Report& report);
