#include "blocks/fill_block_table.h"

#include <algorithm>
#include <set>

#include "blocks/block_entry.h"
#include "core/block_types.h"
#include "core/run_context.h"
#include "output/run_budget.h"
#include "output/trace_log.h"
#include "plc/check_result.h"
#include "plc/s7_client.h"

namespace {

const char* const ListCountsStep = "List Blocks in AG";
const char* const ListTypeStep = "List Blocks of Type";
// Such a controller refuses the counts on every scan: no profile or setting
// can help, which the bare library text does not tell.
const char* const NoBlockDirectory =
    " - this controller does not list its program blocks (LOGO!, S7-1200 and S7-1500 do not), so it cannot be watched";

// The entries for the delivered numbers, in their order, at most the table's
// size; answers how many numbers were left out.
std::size_t WriteBlockEntries(BlockTable& table, const std::string& typeWord,
                              const std::vector<std::uint16_t>& numbers) {
    const std::size_t written = std::min(numbers.size(), table.size());
    for (std::size_t i = 0; i < written; ++i) table[i] = BlockEntryText(typeWord, numbers[i]);
    return numbers.size() - written;
}

}  // namespace

std::string ListContradiction(const std::string& typeWord, const std::vector<std::uint16_t>& numbers,
                              std::optional<std::size_t> counted) {
    std::set<std::uint16_t> seen;
    for (const std::uint16_t number : numbers) {
        if (!seen.insert(number).second) return typeWord + std::to_string(number) + " listed twice";
    }
    // Beyond the library's room, the list can only fill it.
    if (counted && numbers.size() != std::min<std::size_t>(*counted, MaxListedBlocks)) {
        return std::to_string(numbers.size()) + " numbers listed, " + std::to_string(*counted) + " counted";
    }
    return {};
}

void FillBlockTable(RunContext& ctx) {
    if (!MayAskController(ctx, BlockListNotRead)) return;
    BlockCounts counts;
    const int countsResult = ctx.Client->ListBlocks(counts);
    if (countsResult == FunctionNotAvailableResult) {
        ReportStepFailure(ctx, ListCountsStep, ResultErrorText(countsResult) + NoBlockDirectory);
        return;
    }
    if (!CheckResult(ctx, countsResult, ListCountsStep)) return;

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
    const int result = ctx.Client->ListBlocksOfType(*type, capacity, RunBudgetMillisecondsLeft(ctx), numbers);
    // A list cut short by the budget keeps what it read; only a complete one
    // has to match the count.
    const bool complete = result != ListTimeUpResult;
    if (complete && result != 0) {
        CheckResult(ctx, result, ListTypeStep);
        return;
    }
    const std::size_t counted = static_cast<std::size_t>(counts.Of(*type));
    const std::string contradiction =
        ListContradiction(ctx.BlockTypeWord, numbers, complete ? std::optional(counted) : std::nullopt);
    if (!contradiction.empty()) {
        ReportBrokenAnswer(ctx, ListTypeStep, "SPS Broken answer (" + contradiction + ")");
        return;
    }
    if (complete) CheckResult(ctx, result, ListTypeStep);
    else ReportRunBudgetUsedUp(ctx, BlockListNotComplete(numbers.size(), counted));

    const std::size_t leftOut = WriteBlockEntries(ctx.Blocks, ctx.BlockTypeWord, numbers);
    for (const std::uint16_t number : numbers) ctx.ListedBlocks.insert(BlockEntryText(ctx.BlockTypeWord, number));
    ctx.BlockListRead = complete;
    if (leftOut > 0) {
        WriteTrace(ctx, "SNS Block table full: " + std::to_string(leftOut) + " blocks left out");
    }
}
