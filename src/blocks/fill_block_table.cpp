#include "blocks/fill_block_table.h"

#include <algorithm>
#include <set>

#include "output/trace_log.h"
#include "plc/check_result.h"
#include "plc/controller.h"
#include "plc/run_budget.h"
#include "plc/s7_client.h"

namespace {

const char* const ListCountsStep = "List Blocks in AG";
const char* const ListOneTypeStep = "List Blocks of Type";
// Such a controller refuses the counts on every scan: no profile or setting
// can help, which the bare library text does not tell.
const char* const NoBlockDirectory =
    " - this controller does not list its program blocks (LOGO!, S7-1200 and S7-1500 do not), so it cannot be watched";

// The entries for the delivered numbers, in their order, at most the table's
// size; answers how many numbers were left out.
std::size_t WriteBlockEntries(std::vector<BlockEntry>& table, const std::vector<std::uint16_t>& numbers) {
    const std::size_t written = std::min(numbers.size(), BlockTableSize);
    table.clear();
    for (std::size_t i = 0; i < written; ++i) table.push_back(BlockEntry{numbers[i], {}});
    return numbers.size() - written;
}

}  // namespace

std::string ListContradiction(const BlockType& type, const std::vector<std::uint16_t>& numbers,
                              std::optional<std::size_t> counted) {
    std::set<std::uint16_t> seen;
    for (const std::uint16_t number : numbers) {
        if (!seen.insert(number).second) return BlockName(type, number) + " listed twice";
    }
    // Beyond the library's room, the list can only fill it.
    if (counted && numbers.size() != std::min<std::size_t>(*counted, MaxListedBlocks)) {
        return std::to_string(numbers.size()) + " numbers listed, " + std::to_string(*counted) + " counted";
    }
    return {};
}

std::string ListTypeStep(const BlockType& type) { return std::string(ListOneTypeStep) + " " + std::string(type.Word); }

Result<> FillBlockTable(Controller& plc, Report& report, BlockInventory& inventory) {
    const Result<BlockCounts> counts = ReadBlockCounts(plc, report);
    if (!counts) return Failure{counts.Reason()};
    return ListTypeBlocks(plc, report, inventory, counts.Value(), ListOneTypeStep);
}

Result<BlockCounts> ReadBlockCounts(Controller& plc, Report& report) {
    if (!MayAskController(plc, report, BlockListNotRead)) return Failure{NotAskedReason(plc)};
    BlockCounts counts;
    const int countsResult = plc.Client->ListBlocks(counts);
    if (countsResult == FunctionNotAvailableResult) {
        const std::string error = ResultErrorText(countsResult) + NoBlockDirectory;
        ReportStepFailure(report, ListCountsStep, error);
        return Failure{StepFailureText(ListCountsStep, error)};
    }
    if (!CheckResult(plc, report, countsResult, ListCountsStep))
        return Failure{StepFailureText(ListCountsStep, ResultErrorText(countsResult))};
    return counts;
}

Result<> ListTypeBlocks(Controller& plc, Report& report, BlockInventory& inventory, const BlockCounts& counts,
                        const std::string& step) {
    const BlockType& type = inventory.Type;
    const int capacity = std::clamp(counts.Of(type), 0, MaxListedBlocks);
    // The library refuses a capacity of 0 without asking; no blocks of the
    // type is a plain answer, not an error.
    if (capacity == 0) {
        inventory.ListRead = CheckResult(plc, report, 0, step);
        return {};
    }
    if (!MayAskController(plc, report, BlockListNotRead)) return Failure{NotAskedReason(plc)};
    std::vector<std::uint16_t> numbers;
    const int result = plc.Client->ListBlocksOfType(type, capacity, RunBudgetMillisecondsLeft(plc), numbers);
    // A list cut short by the budget keeps what it read; only a complete one
    // has to match the count.
    const bool complete = result != ListTimeUpResult;
    if (complete && result != 0) {
        CheckResult(plc, report, result, step);
        return Failure{StepFailureText(step, ResultErrorText(result))};
    }
    const std::size_t counted = static_cast<std::size_t>(counts.Of(type));
    const std::string contradiction =
        ListContradiction(type, numbers, complete ? std::optional(counted) : std::nullopt);
    if (!contradiction.empty()) {
        const std::string broken = "SPS Broken answer (" + contradiction + ")";
        ReportBrokenAnswer(plc, report, step, broken);
        return Failure{StepFailureText(step, broken)};
    }
    if (complete) CheckResult(plc, report, result, step);
    else ReportRunBudgetUsedUp(plc, report, BlockListNotComplete(numbers.size(), counted));

    const std::size_t leftOut = WriteBlockEntries(inventory.Table, numbers);
    inventory.Listed.insert(numbers.begin(), numbers.end());
    inventory.ListRead = complete;
    if (leftOut > 0) {
        WriteTrace(report, "SNS Block table full: " + std::to_string(leftOut) + " blocks left out");
    }
    if (!complete) return Failure{NotAskedReason(plc)};
    return {};
}
