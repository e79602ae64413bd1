#pragma once
// What one kind of result document writes at each of its points: a table per
// dialect, chosen once the dialect is known (SelectDialect), and one for a
// program without a document that takes the errors itself (SendErrorsTo).
// Tables name their slots (.Fatal = ...), so that no two are swapped.
#include <cstddef>
#include <optional>
#include <string>

#include "output/result_writers.h"

struct Report;
struct ReportedError;

// A slot that every table fills: a table that leaves it out, or fills it
// with nullptr, does not compile.
template <typename Function>
class RequiredSlot;

template <typename... Parameters>
class RequiredSlot<void(Parameters...)> {
  public:
    constexpr RequiredSlot(void (*function)(Parameters...)) : Function(function) {}
    RequiredSlot(std::nullptr_t) = delete;
    void operator()(Parameters... parameters) const { Function(parameters...); }

  private:
    void (*Function)(Parameters...);
};

struct DocumentWriter {
    RequiredSlot<void(Report&, const std::string& message)> Fatal;  // the one-shot error document, ended
    RequiredSlot<void(Report&, const ReportedError& error)> Error;  // one error of the open document
    // The header and the channels are kept (WriteText, AddChannelLine) and
    // written whole, with the errors, by Footer or AbandonedEnd.
    RequiredSlot<void(Report&)> Header;
    RequiredSlot<void(Report&)> Footer;
    RequiredSlot<void(Report&)> AbandonedEnd;  // the end after the error that abandons a run
    // Called once the channel is counted in the ChannelCount; adds its lines (AddChannelLine).
    RequiredSlot<void(Report&, const std::string& name, const std::string& value, const std::string& unit)> Channel;
    // A count, with the limit that puts the sensor into Warning or Error
    // above 0 when it has one.
    RequiredSlot<void(Report&, const std::string& name, std::size_t value, const std::optional<ChannelLimit>& limit)>
        CountChannel;
    // The whole answer of a run whose trace file cannot be created.
    RequiredSlot<void(Report&)> TraceFileFailed;
    // Whether the header text names the blocks behind the summary's counts
    // even without the summary channels (NamesFoundBlocks): the line
    // dialects', whose block channels can show neither a missing block nor,
    // past Statistic's ten channels, any block at all.
    bool NamesBlocks = false;
    // The exit status of a run whose document cannot be written, which the
    // monitor then reads instead: 1, the plugins' UNKNOWN for theirs.
    int UnwrittenStatus = 1;
};

// The slots of the points at which a document writes nothing.
void NoLines(Report& report);
// The slot of the documents that keep their errors until they end.
void KeepError(Report& report, const ReportedError& error);
// One line of a channel, kept until the document ends.
void AddChannelLine(Report& report, const std::string& line);
void NoChannel(Report& report, const std::string& name, const std::string& value, const std::string& unit);
void NoCount(Report& report, const std::string& name, std::size_t value, const std::optional<ChannelLimit>& limit);

extern const DocumentWriter XmlDocument;
extern const DocumentWriter StatisticDocument;
extern const DocumentWriter ConTextDocument;
extern const DocumentWriter PluginDocument;

// The bare line "* Trace-File failed...", which the monitor takes for a
// broken result: the TraceFileFailed of the Xml and line dialects.
void TraceFileFailedLine(Report& report);
