#include "blocks/fill_block_table.h"

#include <algorithm>

#include "blocks/block_entry.h"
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
std::size_t WriteBlockEntries(BlockTable& table, const std::string& typeWord, const std::vector<std::uint16_t>& numbers) {
    const std::size_t written = std::min(numbers.size(), table.size());
    for (std::size_t i = 0; i < written; ++i) table[i] = BlockEntryText(typeWord, numbers[i]);
    return numbers.size() - written;
}

}  // namespace

void FillBlockTable(RunContext& ctx) {
    if (!MayAskController(ctx, BlockListNotRead)) return;
    BlockCounts counts;
    if (!CheckResult(ctx, ctx.Client->ListBlocks(counts), "List Blocks in AG")) return;

    // A word that names no type has no blocks listed.
    const std::optional<BlockType> type = BlockTypeNamed(ctx.BlockTypeWord);
    const int capacity = type ? std::clamp(counts.Of(*type), 0, MaxListedBlocks) : 0;
    // The library refuses a capacity of 0 without asking; no blocks of the
    // type is a plain answer, not an error.
    if (capacity == 0) {
        ctx.BlockListRead = CheckResult(ctx, 0, ListTypeStep);
        return;
    }
    if (!WithinRunBudget(ctx, BlockListNotRead)) return;
    std::vector<std::uint16_t> numbers;
    if (!CheckResult(ctx, ctx.Client->ListBlocksOfType(*type, capacity, numbers), ListTypeStep)) return;

    const std::size_t leftOut = WriteBlockEntries(ctx.Blocks, ctx.BlockTypeWord, numbers);
    for (const std::uint16_t number : numbers) ctx.ListedBlocks.insert(BlockEntryText(ctx.BlockTypeWord, number));
    ctx.BlockListRead = true;
    if (leftOut > 0) {
        WriteTrace(ctx, "SNS Block table full: " + std::to_string(leftOut) + " blocks left out");
    }
}
