#include "output/run_budget.h"

#include "output/result_writers.h"
#include "output/trace_log.h"
#include "core/run_context.h"

bool WithinRunBudget(RunContext& ctx, const std::function<std::string()>& unread) {
    if (ctx.RunBudgetUsedUp) return false;
    if (ctx.RunBudgetSeconds <= 0 || ctx.TimeSource->Seconds() - ctx.RunStart < ctx.RunBudgetSeconds) return true;
    ctx.RunBudgetUsedUp = true;
    const std::string message = "Run budget of " + std::to_string(ctx.RunBudgetSeconds) + " s used up: " + unread();
    WriteTrace(ctx, "SNS " + message);
    ReportError(ctx, message);
    return false;
}

bool MayAskController(RunContext& ctx, const std::function<std::string()>& unread) {
    return !ctx.ConnectionLost && WithinRunBudget(ctx, unread);
}

std::string BlockListNotRead() { return "block list not read"; }

std::string BlocksNotRead(std::size_t count) {
    return std::to_string(count) + (count == 1 ? " block" : " blocks") + " not read";
}
