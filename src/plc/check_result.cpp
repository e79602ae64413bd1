#include "plc/check_result.h"

#include "core/run_context.h"
#include "core/text.h"
#include "output/result_writers.h"
#include "output/trace_log.h"
#include "plc/s7_client.h"

namespace {
// Snap7 codes carry TCP errors in the low 16 bits and ISO errors in the next four.
constexpr int ConnectionErrorBits = 0x000FFFFF;
}  // namespace

std::string ResultErrorText(int result) {
    if (result < 0) return "SPS Library Error (-1)";
    return "SPS " + Trim(ErrorText(result));
}

bool IsConnectionFailure(int result) {
    return result == AnswerOutOfStepResult || (result > 0 && (result & ConnectionErrorBits) != 0);
}

void ReportStepFailure(RunContext& ctx, const std::string& step, const std::string& errorText,
                       const UnreadText& unread) {
    const std::string trimmedStep = Trim(step);
    const std::string text = unread ? errorText + " - " + unread() : errorText;
    WriteTrace(ctx, "SPS " + trimmedStep + " --> " + text);
    ReportError(ctx, trimmedStep + ": " + text);
}

void ReportBrokenAnswer(RunContext& ctx, const std::string& step, const std::string& errorText,
                        const UnreadText& unread) {
    ctx.ConnectionLost = true;
    ctx.BrokenAnswer = true;
    ReportStepFailure(ctx, step, errorText, unread);
}

bool CheckResult(RunContext& ctx, int result, const std::string& step, const UnreadText& unread) {
    if (result == 0) {
        WriteTrace(ctx, "SPS " + step + ": OK");
        return true;
    }
    const bool lost = IsConnectionFailure(result);
    ctx.ConnectionLost = ctx.ConnectionLost || lost;
    ctx.BrokenAnswer = ctx.BrokenAnswer || result == AnswerOutOfStepResult;
    ReportStepFailure(ctx, step, ResultErrorText(result), lost ? unread : UnreadText());
    return false;
}
