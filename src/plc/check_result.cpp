#include "plc/check_result.h"

#include "core/text.h"
#include "output/result_writers.h"
#include "output/trace_log.h"
#include "plc/controller.h"
#include "plc/s7_client.h"

namespace {
// Snap7 codes carry TCP errors in the low 16 bits and ISO errors in the next four.
constexpr int ConnectionErrorBits = 0x000FFFFF;

// The failure, with what is left unread when there is an unread text: a
// trace line, and the typed failure for the run's result.
void AddStepFailure(Report& report, const std::string& step, const std::string& errorText, const UnreadText& unread,
                    ErrorKind kind, int code) {
    const std::string text = unread ? errorText + " - " + unread() : errorText;
    WriteTrace(report, "SPS " + Trim(step) + " --> " + text);
    AddFailure(report,
               RunFailure{.Step = Trim(step), .Message = StepFailureText(step, text), .Kind = kind, .Code = code});
}
}  // namespace

std::string ResultErrorText(int result) {
    if (result < 0) return "SPS Library Error (-1)";
    return "SPS " + Trim(ErrorText(result));
}

bool IsBrokenAnswer(int result) { return result == AnswerOutOfStepResult || result == BrokenUploadResult; }

bool IsConnectionFailure(int result) {
    return IsBrokenAnswer(result) || (result > 0 && (result & ConnectionErrorBits) != 0);
}

std::string StepFailureText(const std::string& step, const std::string& errorText) {
    return Trim(step) + ": " + errorText;
}

void ReportStepFailure(Report& report, const std::string& step, const std::string& errorText, const UnreadText& unread,
                       ErrorKind kind) {
    AddStepFailure(report, step, errorText, unread, kind, 0);
}

void ReportBrokenAnswer(Controller& plc, Report& report, const std::string& step, const std::string& errorText,
                        const UnreadText& unread) {
    plc.ConnectionLost = true;
    plc.BrokenAnswer = true;
    ReportStepFailure(report, step, errorText, unread);
}

bool CheckResult(Controller& plc, Report& report, int result, const std::string& step, const UnreadText& unread,
                 ErrorKind refused) {
    if (result == 0) {
        WriteTrace(report, "SPS " + step + ": OK");
        return true;
    }
    const bool lost = IsConnectionFailure(result);
    plc.ConnectionLost = plc.ConnectionLost || lost;
    plc.BrokenAnswer = plc.BrokenAnswer || IsBrokenAnswer(result);
    // A lost connection ends the run's questions: never one block's matter.
    AddStepFailure(report, step, ResultErrorText(result), lost ? unread : UnreadText(), lost ? ErrorKind::Run : refused,
                   result);
    return false;
}
