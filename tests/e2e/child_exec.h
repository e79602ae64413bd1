#pragma once
#include <string>
#include <vector>

namespace e2e {

// The program that the environment variable names. A test that needs one
// that is not set fails: a skip would look green.
std::string RequiredProgram(const char* variable);

// In a forked child: replaces it by the command (looked up on PATH); exits
// with 127 when that fails.
[[noreturn]] void ExecInChild(std::vector<std::string> command);

}  // namespace e2e
