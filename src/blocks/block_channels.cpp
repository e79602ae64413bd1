#include "blocks/block_channels.h"

#include <algorithm>

#include "blocks/block_entry.h"
#include "blocks/block_info_texts.h"
#include "output/result_writers.h"
#include "output/trace_log.h"
#include "run/argument_line.h"
#include "run/run_budget.h"
#include "run/run_context.h"

void WriteHeaderText(RunContext& ctx) {
    if (ctx.ErrorFlag) return;
    const char* purpose = NoCheckRequested(ctx.ArgumentLine) ? ": Edit/Modify for " : ": Check/Verify Blocks for ";
    WriteText(ctx, "(SPS) " + ctx.Settings.Description + purpose + SecondWord(ctx.ArgumentLine));
}

namespace {

// The bare entries from the position on: the blocks still to be read.
std::size_t BareEntriesFrom(const BlockTable& table, std::size_t at) {
    const auto bare = [](const std::string& entry) { return !entry.empty() && !IsDescribed(entry); };
    return static_cast<std::size_t>(std::count_if(table.begin() + static_cast<std::ptrdiff_t>(at), table.end(), bare));
}

// Reads the texts of the bare entry at the position from the controller and
// appends its description when there is one; answers the block's status.
const char* DescribeFromController(RunContext& ctx, std::size_t at, const std::string& number) {
    // Once the connection is gone, every further read would only wait out
    // the library's timeout: the remaining blocks have no texts.
    if (ctx.ConnectionLost) return "(None)";
    if (!WithinRunBudget(ctx, [&] { return BlocksNotRead(BareEntriesFrom(ctx.Blocks, at)); })) return "(None)";
    std::string& entry = ctx.Blocks[at];
    ReadBlockInfo(ctx, ctx.BlockTypeWord, number);
    ctx.Family = NormaliseCase(ctx.Family);
    ctx.HeaderName = NormaliseCase(ctx.HeaderName);
    ctx.Author = NormaliseCase(ctx.Author);
    const std::string description = BlockDescription(ctx.HeaderName, ctx.Family, ctx.Author);
    if (description.empty()) return "(None)";
    entry += " " + description;
    WriteTrace(ctx, "SPS Update: " + entry);
    return "New...";
}

}  // namespace

void WriteBlockChannels(RunContext& ctx) {
    const bool noCheck = NoCheckRequested(ctx.ArgumentLine);
    for (std::size_t at = 0; at < ctx.Blocks.size(); ++at) {
        const std::string& entry = ctx.Blocks[at];
        if (entry.empty()) continue;
        const std::string number = EntryNumber(entry);
        const char* status = "(Done)";
        if (!IsDescribed(entry) && !noCheck) status = DescribeFromController(ctx, at, number);
        WriteChannel(ctx, ChannelName(entry), number, status);
    }
}
