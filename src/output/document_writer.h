#pragma once
// How one kind of result document renders a run: a table per dialect, chosen
// once the dialect is known (SelectDialect), and one for a program without a
// document that takes the errors itself (SendErrorsTo). Tables name their
// slots (.Fatal = ...), so that no two are swapped.
#include <cstddef>
#include <string>

#include "output/result_writers.h"

struct Report;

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

// How the document of a run that got as far as its header ends.
enum class DocumentEnd {
    Whole,
    Abandoned,  // right after the error that abandons the run
};

struct DocumentWriter {
    RequiredSlot<void(Report&, const std::string& message)> Fatal;  // the one-shot error document, ended
    // The whole document, in one pass, from the run's result (report.Result).
    RequiredSlot<void(Report&, DocumentEnd end)> Render;
    // The whole answer of a run whose trace file cannot be created.
    RequiredSlot<void(Report&)> TraceFileFailed;
    // Whether the header text names the blocks behind the summary's counts
    // even without the summary channels (NamesFoundBlocks): the line
    // dialects', whose block channels can show neither a missing block nor,
    // past Statistic's ten channels, any block at all.
    bool NamesBlocks = false;
    // Whether the document renders the summary alone, without block
    // channels (SumsUpAlone): the plugin's status line.
    bool SummaryAlone = false;
    // The exit status of a run whose document cannot be written, which the
    // monitor then reads instead: 1, the plugins' UNKNOWN for theirs.
    int UnwrittenStatus = 1;
};

// The slot of a document that writes nothing.
void NoDocument(Report& report, DocumentEnd end);

extern const DocumentWriter XmlDocument;
extern const DocumentWriter StatisticDocument;
extern const DocumentWriter ConTextDocument;
extern const DocumentWriter PluginDocument;

// The bare line "* Trace-File failed...", which the monitor takes for a
// broken result: the TraceFileFailed of the Xml and line dialects.
void TraceFileFailedLine(Report& report);
