#include "blocks/block_channels.h"

#include <algorithm>
#include <array>
#include <string>

#include "blocks/block_entry.h"
#include "blocks/block_info_texts.h"
#include "blocks/block_summary.h"
#include "core/argument_line.h"
#include "core/block_types.h"
#include "core/run_context.h"
#include "output/result_writers.h"
#include "output/run_budget.h"
#include "output/trace_log.h"

namespace {

// The header text's end when the controller lists more blocks than the table
// holds: the blocks beyond it get no channel (the trace's "Block table
// full"); empty otherwise.
std::string BeyondTableText(const RunContext& ctx) {
    const std::size_t beyond = ctx.BlocksBeyondTable.size();
    if (beyond == 0) return std::string();
    return " - " + std::to_string(beyond) + " of " + std::to_string(BlockTableSize + beyond) + " blocks " +
           (beyond == 1 ? "has" : "have") + " no channel (a sensor shows " + std::to_string(BlockTableSize) +
           " at most); the summary channels (Summary=On) count them too";
}

}  // namespace

void WriteHeaderText(RunContext& ctx, const std::string& summaryNames) {
    if (ctx.ErrorFlag) return;
    const char* purpose = NoCheckRequested(ctx.ArgumentLine) ? ": Edit/Modify for " : ": Check/Verify Blocks for ";
    WriteText(ctx, "(SPS) " + ctx.Settings.Description + purpose + SecondWord(ctx.ArgumentLine) + BeyondTableText(ctx) +
                       summaryNames);
}

namespace {

// The bare entries from the position on: the blocks still to be read.
std::size_t BareEntriesFrom(const BlockTable& table, std::size_t at) {
    const auto bare = [](const std::string& entry) { return !entry.empty() && !IsDescribed(entry); };
    return static_cast<std::size_t>(std::count_if(table.begin() + static_cast<std::ptrdiff_t>(at), table.end(), bare));
}

// Reads the texts of the bare entry at the position from the controller and
// appends its description when there is one; answers the block's status.
// A read that ends the questions (the budget used up, the connection lost)
// names the blocks left unread, this one included.
const char* DescribeFromController(RunContext& ctx, std::size_t at, const std::string& number) {
    const UnreadText unread = [&] { return BlocksNotRead(BareEntriesFrom(ctx.Blocks, at)); };
    if (!MayAskController(ctx, unread)) return "(None)";
    std::string& entry = ctx.Blocks[at];
    const std::string description =
        ReadBlockDescription(ctx, BlockTypeAt(ctx.BlockTypeIndex), number, unread).value_or("");
    if (description.empty()) return "(None)";
    entry += " " + description;
    WriteTrace(ctx, "SPS Update: " + entry);
    return "New...";
}

}  // namespace

void WriteBlockResult(RunContext& ctx) {
    const bool noCheck = NoCheckRequested(ctx.ArgumentLine);
    // The status of the used entry at the position, its texts read first when it is bare.
    const auto statusAt = [&](std::size_t at) -> const char* {
        if (IsDescribed(ctx.Blocks[at]) || noCheck) return "(Done)";
        return DescribeFromController(ctx, at, EntryNumber(ctx.Blocks[at]));
    };
    const auto writeChannel = [&](std::size_t at, const char* status) {
        WriteChannel(ctx, ChannelName(ctx.Blocks[at]), EntryNumber(ctx.Blocks[at]), status);
    };
    if (!SummaryWanted(ctx)) {
        WriteHeaderText(ctx, std::string());
        // Each channel right after its block's reads, and the errors of those reads before it.
        for (std::size_t at = 0; at < ctx.Blocks.size(); ++at) {
            if (!ctx.Blocks[at].empty()) writeChannel(at, statusAt(at));
        }
        return;
    }
    // The summary stands before the block channels and counts their
    // statuses, and the header text names the blocks behind its counts:
    // every block is read first. The errors of the reads wait, so that the
    // header text stands before them, as it does without the summary.
    HoldErrors(ctx);
    std::array<const char*, BlockTableSize> statuses{};
    for (std::size_t at = 0; at < ctx.Blocks.size(); ++at) {
        if (!ctx.Blocks[at].empty()) statuses[at] = statusAt(at);
    }
    // An answer out of step among the reads leaves nothing to sum up.
    const bool summary = SummaryWanted(ctx);
    const SummaryBlocks blocks = summary ? SummaryBlocksOf(ctx, statuses) : SummaryBlocks();
    WriteHeaderText(ctx, SummaryNamesText(blocks));
    WriteHeldErrors(ctx);
    if (summary) WriteSummaryChannels(ctx, blocks);
    for (std::size_t at = 0; at < ctx.Blocks.size(); ++at) {
        if (statuses[at]) writeChannel(at, statuses[at]);
    }
}
