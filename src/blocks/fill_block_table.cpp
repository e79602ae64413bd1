#include "blocks/fill_block_table.h"

#include <algorithm>

#include "blocks/block_entry.h"
#include "blocks/block_types.h"
#include "core/block_types.h"
#include "output/trace_log.h"
#include "plc/check_result.h"
#include "output/run_budget.h"
#include "core/run_context.h"
#include "plc/s7_client.h"

namespace {

const char* const ListTypeStep = "List Blocks of Type";

// The entries for the delivered numbers, in their order, at most the table's
// size; answers how many numbers were left out.
std::size_t WriteBlockEntries(BlockTable& table, const std::string& typeWord, const std::uint16_t* numbers,
                              std::size_t count) {
    const std::size_t written = std::min(count, table.size());
    for (std::size_t i = 0; i < written; ++i) table[i] = BlockEntryText(typeWord, numbers[i]);
    return count - written;
}

}  // namespace

void FillBlockTable(RunContext& ctx) {
    if (ctx.ConnectionLost || !WithinRunBudget(ctx, BlockListNotRead)) return;
    BlocksList counts{};
    if (!CheckResult(ctx, ctx.Client->ListBlocks(counts), "List Blocks in AG")) return;

    const int code = BlockTypes[static_cast<std::size_t>(ctx.BlockTypeIndex)].Code;
    const int capacity = std::clamp(CountOfType(counts, ctx.BlockTypeWord), 0, BlockNumbersCapacity);
    // The library refuses a capacity of 0 without asking; no blocks of the
    // type is a plain answer, not an error.
    if (capacity == 0) {
        ctx.BlockListRead = CheckResult(ctx, 0, ListTypeStep);
        return;
    }
    if (!WithinRunBudget(ctx, BlockListNotRead)) return;
    BlockNumbers numbers{};
    int delivered = capacity;
    if (!CheckResult(ctx, ctx.Client->ListBlocksOfType(code, numbers, delivered), ListTypeStep)) return;

    const std::size_t count = static_cast<std::size_t>(std::clamp(delivered, 0, capacity));
    const std::size_t leftOut = WriteBlockEntries(ctx.Blocks, ctx.BlockTypeWord, numbers, count);
    for (std::size_t i = 0; i < count; ++i) ctx.ListedBlocks.insert(BlockEntryText(ctx.BlockTypeWord, numbers[i]));
    ctx.BlockListRead = true;
    if (leftOut > 0) {
        WriteTrace(ctx, "SNS Block table full: " + std::to_string(leftOut) + " blocks left out");
    }
}
