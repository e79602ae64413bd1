/*
 * Sets up a RunContext whose document goes to a MemoryFile and whose trace, once StartTrace is
 * called, goes to a temporary file that the destructor removes.
 */
#include "support/capture_context.h"

#include <unistd.h>

#include <cstdio>
#include <fstream>
#include <iterator>

#include "output/result_writers.h"

CapturedRun::CapturedRun(OutputDialect dialect) {
    SelectDialect(Ctx.Output, dialect);
    Ctx.Output.Document.Out = Document.Stream();
}

CapturedRun::~CapturedRun() {
    // The trace file is closed before it is removed, so its buffered lines are written and no
    // handle stays open.
    Ctx.Output.Trace.File.reset();
    if (!TracePath.empty()) std::remove(TracePath.c_str());
}

void CapturedRun::StartTrace() {
    char name[] = "/tmp/morvaset-trace-XXXXXX";
    // mkstemp only reserves a unique name; its descriptor is closed and fopen reopens the file,
    // truncated.
    const int fd = mkstemp(name);
    if (fd >= 0) close(fd);
    TracePath = name;
    Ctx.Output.Trace.File.reset(std::fopen(TracePath.c_str(), "wb"));
}

std::string CapturedRun::Trace() const {
    std::ifstream in(TracePath, std::ios::binary);
    return MaskTimeStamps(std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()));
}

std::vector<std::string> CapturedRun::Errors() const { return ErrorMessages(Ctx.Output.Result); }

std::string CapturedRun::Ended() {
    WriteFooter(Ctx.Output);
    return Output();
}

// Each frame text is cut only if present, so a document from another dialect comes back whole.
std::string CapturedRun::Body() {
    std::string body = Ended();
    const std::string first = Lines({"", "<Prtg>"});
    const std::string last = Lines({"", "</Prtg>", ""});
    if (body.starts_with(first)) body.erase(0, first.size());
    if (body.ends_with(last)) body.erase(body.size() - last.size());
    return body;
}
