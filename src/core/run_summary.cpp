/*
 * Helpers over a RunSummary: the one-line list of block names, the total listed over all types,
 * each alert count's level and the blocks behind it.
 */
#include "core/run_summary.h"

#include <algorithm>

namespace {
constexpr std::size_t NamesShown = 10;
}  // namespace

std::string NamedBlocks(const std::vector<FoundBlock>& blocks) {
    std::string names;
    const std::size_t shown = std::min(blocks.size(), NamesShown);
    for (std::size_t i = 0; i < shown; ++i) {
        names += (i == 0 ? "" : ", ") + blocks[i].Name;
        if (!blocks[i].Brief.empty()) names += " (" + blocks[i].Brief + ")";
    }
    // With 13 blocks, ten are named and " and 3 more" follows.
    if (shown < blocks.size()) names += " and " + std::to_string(blocks.size() - shown) + " more";
    return names;
}

std::size_t ListedBlocks(const RunSummary& summary) {
    std::size_t listed = 0;
    // A type whose list was not read adds nothing instead of failing the sum.
    for (const std::optional<std::size_t>& count : summary.Listed) listed += count.value_or(0);
    return listed;
}

AlertLevel LevelOf(AlertCount count) {
    return count == AlertCount::Missing || count == AlertCount::Changed ? AlertLevel::Critical : AlertLevel::Warning;
}

const std::vector<FoundBlock>& BlocksOf(const SummaryBlocks& blocks, AlertCount count) {
    switch (count) {
        case AlertCount::NotInProfile:
            return blocks.NotInProfile;
        case AlertCount::Missing:
            return blocks.Missing;
        case AlertCount::Changed:
            return blocks.Changed;
        case AlertCount::NotVerified:
            // NotVerified breaks to the return after the switch, so a value outside the four cases
            // also yields NotVerified.
            break;
    }
    return blocks.NotVerified;
}
