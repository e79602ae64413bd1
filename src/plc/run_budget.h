#pragma once
// The run budget: a run ends with its document before the monitor gives up
// on it, however slowly the controller answers.
#include <functional>
#include <optional>
#include <string>

struct Controller;
struct Report;

// Whether the controller may be asked once more: true while the budget is
// not used up (always with a budget of 0). Found used up, the first time,
// the trace and one error element say so, naming what is left unread (the
// text of unread), and the run asks nothing more.
bool WithinRunBudget(Controller& plc, Report& report, const std::function<std::string()>& unread);
// The same, and false at once after a lost connection: every further call
// would only wait out the library's timeout.
bool MayAskController(Controller& plc, Report& report, const std::function<std::string()>& unread);
// Why MayAskController answered false, as a summary says of what was left
// unread: "run budget used up" or "connection lost".
std::string NotAskedReason(const Controller& plc);

// The budget found used up inside a call: the trace and one error element
// name what is left unread, and the run asks nothing more.
void ReportRunBudgetUsedUp(Controller& plc, Report& report, const std::string& unread);

// The milliseconds left of the budget for a call that can stop on its own, at
// least 1; 0 without a budget.
int RunBudgetMillisecondsLeft(const Controller& plc);

// The unread text before the block list: "block list not read".
std::string BlockListNotRead();
// The unread text of a connection that the budget cut short, for a result
// that names the step it was in: "connection not made (no answer to the PDU
// negotiation), block list not read"; none for any other result.
std::optional<std::string> ConnectionCutShort(int result);
// The unread text among the block information reads: "212 blocks not read".
std::string BlocksNotRead(std::size_t count);
// The unread text of a list cut short: "block list not complete (120 of 300 numbers read)".
std::string BlockListNotComplete(std::size_t read, std::size_t counted);
