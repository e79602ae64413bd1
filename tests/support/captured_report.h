#pragma once
// A run's report alone, its result document going to a string: for the
// tests of the output layer, which need no run context.
#include <string>

#include "output/report.h"
#include "output/result_writers.h"
#include "support/expected_text.h"
#include "support/memory_file.h"

struct CapturedReport {
    MemoryFile Document;
    Report Out;

    explicit CapturedReport(OutputDialect dialect = OutputDialect::Xml) {
        SelectDialect(Out, dialect);
        Out.Document.Out = Document.Stream();
    }

    std::string Output() const { return Document.Text(); }
    // The document rendered whole (WriteFooter).
    std::string Ended() {
        WriteFooter(Out);
        return Output();
    }
};
