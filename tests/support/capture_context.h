#pragma once
// A run context whose result document goes to a string and whose trace goes
// to a temporary file, for the tests of the writers and the controller side.
#include <string>
#include <vector>

#include "run/run_context.h"
#include "support/expected_text.h"
#include "support/memory_file.h"

struct CapturedRun {
    MemoryFile Document;
    RunContext Ctx;

    explicit CapturedRun(OutputDialect dialect = OutputDialect::Xml);
    ~CapturedRun();
    CapturedRun(const CapturedRun&) = delete;
    CapturedRun& operator=(const CapturedRun&) = delete;

    std::string Output() const { return Document.Text(); }
    // The failures of the run, in their order.
    std::vector<std::string> Errors() const;
    // The document ended (WriteFooter), whole.
    std::string Ended();
    // The same without the Xml document's first lines ("", "<Prtg>") and
    // last ("", "</Prtg>", ""): its text and channels.
    std::string Body();
    // The clock of the trace and of the controller's pauses and budget.
    void UseClock(RunClock& clock) {
        Ctx.Output.Clock = &clock;
        Ctx.Plc.Clock = &clock;
    }
    // Opens the trace; Trace() then gives its lines with "hh:mm:ss" for every stamp.
    void StartTrace();
    std::string Trace() const;

  private:
    std::string TracePath;
};
