#include "blocks/block_summary.h"

#include <algorithm>
#include <string_view>

#include "blocks/block_entry.h"
#include "core/argument_line.h"
#include "core/run_context.h"
#include "output/result_writers.h"
#include "output/trace_log.h"

namespace {

const char* const NotInProfileMessage =
    "Blocks on the controller that the profile does not describe (New... or (None)): check who changed the program, "
    "then describe each in the profile with a line such as * DB.10: Description";
const char* const MissingMessage =
    "Blocks that the profile describes are missing on the controller: check who changed the program; for a block "
    "removed on purpose, delete its reference line from the profile";

// Enough to find the blocks in a short line; the count says how many more.
constexpr std::size_t NamesPerCount = 10;

bool NotInProfile(const char* status) {
    return status && (std::string_view(status) == "New..." || std::string_view(status) == "(None)");
}

// The block an entry or a reference text stands for, as its channel is
// named but without the colon: "DB.20: Text" gives "DB20".
std::string BlockName(const std::string& entry) {
    std::string name = ChannelName(ReferenceKey(entry));
    name.pop_back();
    return name;
}

// "label: A, B and 3 more"; empty for no names.
std::string NamesPart(const char* label, const std::vector<std::string>& names) {
    if (names.empty()) return std::string();
    std::string part = std::string(" | ") + label + ": ";
    const std::size_t shown = std::min(names.size(), NamesPerCount);
    for (std::size_t i = 0; i < shown; ++i) part += (i == 0 ? "" : ", ") + names[i];
    if (shown < names.size()) part += " and " + std::to_string(names.size() - shown) + " more";
    return part;
}

}  // namespace

bool SummaryWanted(const RunContext& ctx) {
    return ctx.Summary && WritesLimitChannels(ctx) && ctx.BlockListRead && ctx.ReferencesRead && !ctx.BrokenAnswer;
}

SummaryBlocks SummaryBlocksOf(const RunContext& ctx, const std::array<const char*, BlockTableSize>& statuses) {
    SummaryBlocks blocks;
    for (std::size_t at = 0; at < statuses.size(); ++at) {
        if (NotInProfile(statuses[at])) blocks.NotInProfile.push_back(BlockName(ctx.Blocks[at]));
    }
    // Nothing is read of the blocks beyond the table: the profile alone
    // decides, and with ,NoChk they would be (Done) too.
    if (!NoCheckRequested(ctx.ArgumentLine)) {
        std::vector<std::string> beyond;
        for (const auto& [key, entry] : ctx.BlocksBeyondTable) {
            if (!IsDescribed(entry)) beyond.push_back(key);
        }
        std::ranges::sort(beyond, {}, [](const std::string& key) { return std::stoul(EntryNumber(key)); });
        for (const std::string& key : beyond) blocks.NotInProfile.push_back(BlockName(key));
    }
    for (const std::string& reference : ctx.DescribingReferences) {
        if (!ctx.ListedBlocks.contains(ReferenceKey(reference))) blocks.Missing.push_back(reference);
    }
    return blocks;
}

std::string SummaryNamesText(const SummaryBlocks& blocks) {
    std::vector<std::string> missing;
    for (const std::string& reference : blocks.Missing) missing.push_back(BlockName(reference));
    return NamesPart("new", blocks.NotInProfile) + NamesPart("missing", missing);
}

void WriteSummaryChannels(RunContext& ctx, const SummaryBlocks& blocks) {
    for (const std::string& reference : blocks.Missing) WriteTrace(ctx, "SNS Missing: * " + reference);
    WriteLimitChannel(ctx, "Blocks not in profile", blocks.NotInProfile.size(), LimitKind::Warning,
                      NotInProfileMessage);
    WriteLimitChannel(ctx, "Profile blocks missing", blocks.Missing.size(), LimitKind::Error, MissingMessage);
}
