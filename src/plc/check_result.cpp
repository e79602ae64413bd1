#include "plc/check_result.h"

#include "output/result_writers.h"
#include "output/trace_log.h"
#include "plc/s7_client.h"
#include "run/run_context.h"
#include "run/text.h"

std::string ResultErrorText(int result) {
    if (result < 0) return "SPS Library Error (-1)";
    return "SPS " + Trim(ErrorText(result));
}

bool CheckResult(RunContext& ctx, int result, const std::string& step) {
    if (result == 0) {
        WriteTrace(ctx, "SPS " + step + ": OK");
        return true;
    }
    const std::string error = ResultErrorText(result);
    const std::string trimmedStep = Trim(step);
    WriteTrace(ctx, "SPS " + trimmedStep + " --> " + error);
    ReportError(ctx, trimmedStep + ": " + error);
    return false;
}
