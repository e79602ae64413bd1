#pragma once
// Where a run reports: the typed result that its steps add to, the result
// document that renders it on standard output at the run's end, and the
// optional trace. Every layer that reports takes this part of the run.
#include <cstdio>
#include <functional>
#include <string>

#include "core/output_dialect.h"
#include "core/run_clock.h"
#include "core/run_result.h"
#include "platform/platform.h"

struct DocumentWriter;

struct ResultDocument {
    // The document's destination: a C stream, so that no C++ stream and its
    // locale are set up at every start of the program.
    std::FILE* Out = nullptr;
    OutputDialect Dialect = OutputDialect::Xml;
    const DocumentWriter* Writer = nullptr;  // the dialect's, chosen with it (SelectDialect)
    bool Open = false;                       // from the header to the end of the document
    // Where a program without a result document (the profile capture) takes
    // each failure as it happens (SendErrorsTo).
    std::function<void(const std::string&)> ErrorSink;
    // The program's exit status that the document carries: 0 but for the
    // plugin's, whose exit status is its state.
    int ExitStatus = 0;
};

struct TraceLog {
    platform::FileHandle File;  // open while the trace is open
    std::string Path;
    // The run's own file, which takes Path's place as the trace closes.
    std::string PartPath;
};

struct Report {
    RunResult Result;
    ResultDocument Document;
    TraceLog Trace;
    // The trace's time of day and its failure's pause; tests replace it.
    RunClock* Clock = &SystemClock();
};
