#pragma once
#include <string>

struct RunContext;

// Reports the outcome of one controller call: a trace line on success; on
// failure a trace line, an error element and the ErrorFlag. True on success.
bool CheckResult(RunContext& ctx, int result, const std::string& step);

// The error text of a failed call's result.
std::string ResultErrorText(int result);
