#pragma once
#include <string>
#include <vector>

namespace e2e {

// In a forked child: replaces it by the command (looked up on PATH); exits
// with 127 when that fails.
[[noreturn]] void ExecInChild(std::vector<std::string> command);

}  // namespace e2e
