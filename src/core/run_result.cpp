#include "core/run_result.h"

#include <algorithm>

bool BlocksCounted(const RunResult& result) {
    return std::any_of(result.Channels.begin(), result.Channels.end(),
                       [](const ResultChannel& channel) { return channel.Limit.has_value(); });
}
