#pragma once
// Where a run reports: its result document on standard output and its
// optional trace. Every layer that reports takes this part of the run.
#include <cstdio>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "core/output_dialect.h"
#include "core/run_clock.h"
#include "core/run_summary.h"
#include "output/error_texts.h"
#include "platform/platform.h"

struct DocumentWriter;

struct ReportedError {
    std::string Message;  // trimmed
    ErrorKind Kind = ErrorKind::Run;
};

struct ResultDocument {
    // The document's destination: a C stream, so that no C++ stream and its
    // locale are set up at every start of the program.
    std::FILE* Out = nullptr;
    OutputDialect Dialect = OutputDialect::Xml;
    const DocumentWriter* Writer = nullptr;  // the dialect's, chosen with it (SelectDialect)
    bool Open = false;                       // from the header to the end of the document
    // What the document carries, kept until it ends, when it is written
    // whole: the header text (what the run found), the errors reported on
    // the way in their order, and the lines of the channels.
    std::optional<std::string> Text;
    std::vector<ReportedError> Errors;
    std::vector<std::string> ChannelLines;
    int ChannelCount = 0;
    // Channels with limits count the blocks found and those not verified:
    // the document alarms on a refused block without calling the run an
    // error (MakesRunAnError).
    bool BlocksCounted = false;
    // Where a program without a result document (the profile capture) takes
    // the errors that would go into the document (SendErrorsTo).
    std::function<void(const std::string&)> ErrorSink;
    // For a document that sums the run up at its end (the plugin's status
    // line): what the run is about (the controller's description, or the
    // profile's name while there is none) and what it counted once it could
    // count (ReportSummary).
    std::string Subject;
    std::optional<RunSummary> Summary;
    // The program's exit status that the document carries: 0 but for the
    // plugin's, whose exit status is its state.
    int ExitStatus = 0;
};

struct TraceLog {
    platform::FileHandle File;  // open while the trace is open
    std::string Path;
    // The run's own file, which takes Path's place as the trace closes.
    std::string PartPath;
    bool Failed = false;  // a line could not be written, and the trace was closed then
};

struct Report {
    ResultDocument Document;
    TraceLog Trace;
    // The trace's time of day and its failure's pause; tests replace it.
    RunClock* Clock = &SystemClock();
};
