#pragma once
#include <cstdio>
#include <string>
#include <vector>

// One whole run of the sensor: arguments 1 to 5 (and any after them, which
// are ignored), the result document written to out. Answers the exit status
// that the document carries (ResultDocument::ExitStatus), or the dialect's
// UnwrittenExitStatus when standard output fails.
int RunSensor(const std::vector<std::string>& arguments, std::FILE* out);
