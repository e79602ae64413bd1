#include "blocks/block_channels.h"

#include "blocks/block_entry.h"
#include "blocks/block_info_texts.h"
#include "output/result_writers.h"
#include "output/trace_log.h"
#include "run/argument_line.h"
#include "run/run_context.h"

void WriteHeaderText(RunContext& ctx) {
    if (ctx.ErrorFlag) return;
    const char* purpose = NoCheckRequested(ctx.ArgumentLine) ? ": Edit/Modify for " : ": Check/Verify Blocks for ";
    WriteText(ctx, "(SPS) " + ctx.Settings.Description + purpose + SecondWord(ctx.ArgumentLine));
}

namespace {

// Reads the bare entry's texts from the controller and appends its
// description when there is one; answers the block's status.
const char* DescribeFromController(RunContext& ctx, std::string& entry, const std::string& number) {
    // Once the connection is gone, every further read would only wait out
    // the library's timeout: the remaining blocks have no texts.
    if (ctx.ConnectionLost) return "(None)";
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
    for (std::string& entry : ctx.Blocks) {
        if (entry.empty()) continue;
        const std::string number = EntryNumber(entry);
        const char* status = "(Done)";
        if (!IsDescribed(entry) && !noCheck) status = DescribeFromController(ctx, entry, number);
        WriteChannel(ctx, ChannelName(entry), number, status);
    }
}
