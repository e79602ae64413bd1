#pragma once
// A run context whose result document goes to a string, for the writers'
// and the controller functions' tests.
#include <sstream>
#include <string>

#include "run/run_context.h"

struct CapturedRun {
    std::ostringstream Document;
    RunContext Ctx;

    explicit CapturedRun(OutputDialect dialect = OutputDialect::Xml);
    std::string Output() const { return Document.str(); }
};

// The lines, each ended by CR LF.
std::string CrLfLines(std::initializer_list<std::string> lines);
