#pragma once
#include <iosfwd>
#include <string>
#include <vector>

// One run of the profile capture with the command-line arguments (from
// argument 1 on): the profile to out, messages, progress and the summary to
// err. Answers the exit status: 0 written, 1 failed, 2 wrong arguments.
int RunCapture(const std::vector<std::string>& arguments, std::ostream& out, std::ostream& err);
