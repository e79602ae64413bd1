#include "support/capture_context.h"

#include <unistd.h>

#include <cstdio>
#include <fstream>
#include <iterator>

#include "output/result_writers.h"

CapturedRun::CapturedRun(OutputDialect dialect) {
    SelectDialect(Ctx, dialect);
    Ctx.Out = &Document;
}

CapturedRun::~CapturedRun() {
    Ctx.TraceFile.reset();
    if (!TracePath.empty()) std::remove(TracePath.c_str());
}

void CapturedRun::StartTrace() {
    char name[] = "/tmp/morvaset-trace-XXXXXX";
    const int fd = mkstemp(name);
    if (fd >= 0) close(fd);
    TracePath = name;
    Ctx.TraceFile = platform::CreateLineFile(TracePath);
}

std::string CapturedRun::Trace() const {
    std::ifstream in(TracePath, std::ios::binary);
    return MaskTimeStamps(std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()));
}
