#pragma once
#include <string>

struct RunContext;

// Reports the outcome of one controller call: a trace line on success; on
// failure a trace line, an error element and the ErrorFlag. True on success.
// A failure of the connection itself (a TCP or ISO level error, not a refusal
// by the CPU) also marks the connection lost, so nothing more is asked; an
// answer out of step marks it lost and the answers broken.
bool CheckResult(RunContext& ctx, int result, const std::string& step);

// The failure part of CheckResult, for a step that failed with the given text.
void ReportStepFailure(RunContext& ctx, const std::string& step, const std::string& errorText);

// True for a result that says the connection is gone or does not answer, or
// that its answers are out of step with the requests.
bool IsConnectionFailure(int result);
