#include "core/run_summary.h"

std::size_t ListedBlocks(const RunSummary& summary) {
    std::size_t listed = 0;
    for (const std::optional<std::size_t>& count : summary.Listed) listed += count.value_or(0);
    return listed;
}
