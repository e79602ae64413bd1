#include "plc/check_result.h"

#include "output/result_writers.h"
#include "output/trace_log.h"
#include "plc/s7_client.h"
#include "core/run_context.h"
#include "core/text.h"

namespace {
// Snap7 codes carry TCP errors in the low 16 bits and ISO errors in the next four.
constexpr int ConnectionErrorBits = 0x000FFFFF;

std::string ResultErrorText(int result) {
    if (result < 0) return "SPS Library Error (-1)";
    return "SPS " + Trim(ErrorText(result));
}

}  // namespace

bool IsConnectionFailure(int result) {
    return result == AnswerOutOfStepResult || (result > 0 && (result & ConnectionErrorBits) != 0);
}

void ReportStepFailure(RunContext& ctx, const std::string& step, const std::string& errorText) {
    const std::string trimmedStep = Trim(step);
    WriteTrace(ctx, "SPS " + trimmedStep + " --> " + errorText);
    ReportError(ctx, trimmedStep + ": " + errorText);
}

bool CheckResult(RunContext& ctx, int result, const std::string& step) {
    if (result == 0) {
        WriteTrace(ctx, "SPS " + step + ": OK");
        return true;
    }
    ctx.ConnectionLost = ctx.ConnectionLost || IsConnectionFailure(result);
    ctx.BrokenAnswer = ctx.BrokenAnswer || result == AnswerOutOfStepResult;
    ReportStepFailure(ctx, step, ResultErrorText(result));
    return false;
}
