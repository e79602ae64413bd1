/*
 * Tracks the run budget held on the Controller. WithinRunBudget and MayAskController gate each
 * question to the controller. ReportRunBudgetUsedUp sets UsedUp, so the trace line and the error
 * are written once and later checks return false at once. The remaining functions build the texts
 * that name what is left unread.
 */
#include "plc/run_budget.h"

#include <algorithm>
#include <cmath>

#include "core/text.h"
#include "output/result_writers.h"
#include "output/trace_log.h"
#include "plc/controller.h"
#include "plc/s7_client.h"

namespace {
double SecondsLeft(const Controller& plc) { return plc.Budget.Seconds - (plc.Clock->Seconds() - plc.Budget.Start); }
}  // namespace

bool WithinRunBudget(Controller& plc, Report& report, const std::function<std::string()>& unread) {
    if (plc.Budget.UsedUp) return false;
    // A budget of 0 or less means none; with a budget, the moment SecondsLeft reaches 0 counts as
    // used up.
    if (plc.Budget.Seconds <= 0 || SecondsLeft(plc) > 0) return true;
    ReportRunBudgetUsedUp(plc, report, unread());
    return false;
}

void ReportRunBudgetUsedUp(Controller& plc, Report& report, const std::string& unread) {
    plc.Budget.UsedUp = true;
    const std::string message = "Run budget of " + std::to_string(plc.Budget.Seconds) + " s used up: " + unread;
    WriteTrace(report, "SNS " + message);
    ReportError(report, message);
}

int RunBudgetMillisecondsLeft(const Controller& plc) {
    if (plc.Budget.Seconds <= 0) return 0;
    // Rounded up and at least 1, so 0.2 ms left still gives 1 ms, and a spent budget never yields
    // 0, which stands for no budget.
    return static_cast<int>(std::max(1.0, std::ceil(SecondsLeft(plc) * 1000)));
}

bool MayAskController(Controller& plc, Report& report, const std::function<std::string()>& unread) {
    // The lost connection is checked first, so no budget report follows it.
    return !plc.ConnectionLost && WithinRunBudget(plc, report, unread);
}

std::string NotAskedReason(const Controller& plc) {
    return plc.Budget.UsedUp ? "run budget used up" : "connection lost";
}

std::string BlockListNotRead() { return "block list not read"; }

std::optional<std::string> ConnectionCutShort(int result) {
    const char* step = nullptr;
    switch (result) {
        case TcpConnectTimeUpResult:
            step = "TCP connect";
            break;
        case IsoConnectTimeUpResult:
            step = "ISO connection request";
            break;
        case NegotiateTimeUpResult:
            step = "PDU negotiation";
            break;
        default:
            return std::nullopt;
    }
    return "connection not made (no answer to the " + std::string(step) + "), " + BlockListNotRead();
}

std::string BlocksNotRead(std::size_t count) { return Counted(count, "block", "blocks") + " not read"; }

std::string BlockListNotComplete(std::size_t read, std::size_t counted) {
    return "block list not complete (" + std::to_string(read) + " of " + std::to_string(counted) + " numbers read)";
}
