#pragma once
#include <string>

struct Report;
struct RunRequest;

// The header text: the one line naming the controller's description (from
// its profile) and the word the run was asked for, a block type's or ALL's,
// then what the run adds to it (ending, may be empty); left out when an
// error was reported before the run examined its blocks (errorBefore, taken
// as the examination starts): the document's text is that error then.
void WriteRunText(Report& report, const RunRequest& request, const std::string& description, const std::string& ending,
                  bool errorBefore);
