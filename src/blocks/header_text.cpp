/*
 * Builds the header text's start from the request and the controller's description, and writes the
 * header once the run knows its ending.
 */
#include "blocks/header_text.h"

#include "core/argument_line.h"
#include "core/run_result.h"
#include "output/result_writers.h"

std::optional<std::string> RunText(const RunResult& result, const RunRequest& request, const std::string& description) {
    if (!result.Failures.empty()) return std::nullopt;
    // With NoCheck the run edits rather than verifies, and the purpose word says so.
    const char* purpose = request.NoCheck ? ": Edit/Modify for " : ": Check/Verify Blocks for ";
    return "(SPS) " + description + purpose + request.SecondWord;
}

void WriteRunText(Report& report, const std::optional<std::string>& start, const std::string& ending) {
    if (start) WriteText(report, *start + ending);
}
