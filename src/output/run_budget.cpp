/*
 * Checks a run against its time budget, counted from RunStart on the context's time source, and
 * reports a used-up budget once: after ReportRunBudgetUsedUp sets RunBudgetUsedUp, WithinRunBudget
 * answers false with no new report. A budget of zero or less sets no limit. The unread callback is
 * called only as the budget runs out, to name what stays unread.
 */
#include "output/run_budget.h"

#include <algorithm>
#include <cmath>

#include "core/run_context.h"
#include "output/trace_log.h"

namespace {
double SecondsLeft(const RunContext& ctx) { return ctx.RunBudgetSeconds - (ctx.TimeSource->Seconds() - ctx.RunStart); }
}  // namespace

bool WithinRunBudget(RunContext& ctx, const std::function<std::string()>& unread) {
    if (ctx.RunBudgetUsedUp) return false;
    if (ctx.RunBudgetSeconds <= 0 || SecondsLeft(ctx) > 0) return true;
    ReportRunBudgetUsedUp(ctx, unread());
    return false;
}

void ReportRunBudgetUsedUp(RunContext& ctx, const std::string& unread) {
    ctx.RunBudgetUsedUp = true;
    const std::string message = "Run budget of " + std::to_string(ctx.RunBudgetSeconds) + " s used up: " + unread;
    ReportFailure(ctx, "SNS ", message);
}

int RunBudgetMillisecondsLeft(const RunContext& ctx) {
    if (ctx.RunBudgetSeconds <= 0) return 0;
    // Rounded up and at least 1, so 0.0004 s left and an overrun both give 1 ms, leaving 0 for an
    // unlimited budget alone.
    return static_cast<int>(std::max(1.0, std::ceil(SecondsLeft(ctx) * 1000)));
}

bool MayAskController(RunContext& ctx, const std::function<std::string()>& unread) {
    return !ctx.ConnectionLost && WithinRunBudget(ctx, unread);
}

std::string BlockListNotRead() { return "block list not read"; }

std::string BlocksNotRead(std::size_t count) {
    return std::to_string(count) + (count == 1 ? " block" : " blocks") + " not read";
}

std::string BlockListNotComplete(std::size_t read, std::size_t counted) {
    return "block list not complete (" + std::to_string(read) + " of " + std::to_string(counted) + " numbers read)";
}
