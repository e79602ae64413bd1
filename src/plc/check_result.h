#pragma once
#include <functional>
#include <string>

#include "output/error_texts.h"

struct Controller;
struct Report;

// What a run that asks nothing more leaves unread, such as "298 blocks not
// read", named after the error that ends its questions.
using UnreadText = std::function<std::string()>;

// Reports the outcome of one controller call: a trace line on success; on
// failure a trace line and an error, of the kind refused when the CPU
// refused the request (ErrorKind::BlockRefused for one block's reads), else
// of ErrorKind::Run. True on success.
// A failure of the connection itself (a TCP or ISO level error, not a refusal
// by the CPU) also marks the connection lost, so nothing more is asked; an
// broken answer (IsBrokenAnswer) marks it lost and the answers broken; the error then
// names what is left unread, when there is an unread text.
bool CheckResult(Controller& plc, Report& report, int result, const std::string& step, const UnreadText& unread = {},
                 ErrorKind refused = ErrorKind::Run);

// A failed result's text as the reports give it: "SPS " and the library's text.
std::string ResultErrorText(int result);

// A failed step as the reports name it: "Block-Info DB 11: SPS CPU : Item not
// available" (step and errorText, without what is left unread).
std::string StepFailureText(const std::string& step, const std::string& errorText);

// The failure part of CheckResult, for a step that failed with the given
// text, followed by what is left unread when there is an unread text.
void ReportStepFailure(Report& report, const std::string& step, const std::string& errorText,
                       const UnreadText& unread = {}, ErrorKind kind = ErrorKind::Run);

// An answer that is not the one to its request, or contradicts itself: the
// failure reported as ReportStepFailure does, the connection taken as lost
// (nothing more is asked) and the run's answers as broken (nothing is summed up).
void ReportBrokenAnswer(Controller& plc, Report& report, const std::string& step, const std::string& errorText,
                        const UnreadText& unread = {});

// True for a result that says the answers are not the ones to their
// requests, or contradict them (an upload's slices that do not add up).
bool IsBrokenAnswer(int result);

// True for a result that says the connection is gone or does not answer, or
// that its answers are broken (IsBrokenAnswer).
bool IsConnectionFailure(int result);
