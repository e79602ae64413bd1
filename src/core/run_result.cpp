/*
 * Two queries over a finished RunResult: whether any count channel carries a limit, and the
 * message of its last failure.
 */
#include "core/run_result.h"

#include <algorithm>

bool BlocksCounted(const RunResult& result) {
    return std::any_of(result.Channels.begin(), result.Channels.end(), [](const ResultChannel& channel) {
        const CountChannel* count = std::get_if<CountChannel>(&channel);
        return count != nullptr && count->Limit.has_value();
    });
}

std::string LastFailure(const RunResult& result) {
    return result.Failures.empty() ? std::string() : result.Failures.back().Message;
}
