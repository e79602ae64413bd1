#pragma once
#include <optional>
#include <string>

struct Report;
struct RunRequest;
struct RunResult;

// The header text's start: the controller's description (from its profile)
// and the word the run was asked for, a block type's or ALL's, as in
// "(SPS) Line 3: Check/Verify Blocks for DB". Taken as the run starts to
// examine its blocks: none when a failure came before, since the document's
// text is that failure then.
std::optional<std::string> RunText(const RunResult& result, const RunRequest& request, const std::string& description);

// The header text: its start (RunText, when there is one) and what the run
// adds to it (ending, may be empty).
void WriteRunText(Report& report, const std::optional<std::string>& start, const std::string& ending);
