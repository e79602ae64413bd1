#include "blocks/block_channels.h"

#include <algorithm>
#include <string>
#include <vector>

#include "blocks/block_info_texts.h"
#include "blocks/block_summary.h"
#include "core/argument_line.h"
#include "output/report.h"
#include "output/result_writers.h"
#include "output/trace_log.h"
#include "plc/controller.h"
#include "plc/run_budget.h"

namespace {

// The header text's end when the controller lists more blocks than the table
// holds: the blocks beyond it get no channel (the trace's "Block table
// full"); empty otherwise.
std::string BeyondTableText(const BlockInventory& inventory) {
    const std::size_t beyond = inventory.BeyondTable.size();
    if (beyond == 0) return std::string();
    return " - " + std::to_string(beyond) + " of " + std::to_string(BlockTableSize + beyond) + " blocks " +
           (beyond == 1 ? "has" : "have") + " no channel (a sensor shows " + std::to_string(BlockTableSize) +
           " at most); the summary channels (Summary=On) count them too";
}

// The bare entries from the position on: the blocks still to be read.
std::size_t BareEntriesFrom(const std::vector<BlockEntry>& table, std::size_t at) {
    return static_cast<std::size_t>(std::count_if(table.begin() + static_cast<std::ptrdiff_t>(at), table.end(),
                                                  [](const BlockEntry& entry) { return !IsDescribed(entry); }));
}

// Reads the texts of the bare entry at the position from the controller and
// appends its description when there is one; answers the block's status.
// A read that ends the questions (the budget used up, the connection lost)
// names the blocks left unread, this one included.
BlockStatus DescribeFromController(Controller& plc, Report& report, BlockInventory& inventory, std::size_t at) {
    const UnreadText unread = [&] { return BlocksNotRead(BareEntriesFrom(inventory.Table, at)); };
    if (!MayAskController(plc, report, unread)) return BlockStatus::Unnamed;
    BlockEntry& entry = inventory.Table[at];
    const std::string description =
        ReadBlockDescription(plc, report, inventory.Type, entry.Number, unread).value_or("");
    if (description.empty()) return BlockStatus::Unnamed;
    entry.Text += " " + description;
    WriteTrace(report, "SPS Update: " + EntryText(inventory.Type, entry));
    return BlockStatus::New;
}

}  // namespace

void WriteHeaderText(Report& report, const BlockInventory& inventory, const RunRequest& request,
                     const std::string& description, const std::string& summaryNames) {
    if (report.Document.ErrorFlag) return;
    const char* purpose = request.NoCheck ? ": Edit/Modify for " : ": Check/Verify Blocks for ";
    WriteText(report,
              "(SPS) " + description + purpose + request.SecondWord + BeyondTableText(inventory) + summaryNames);
}

void WriteBlockResult(Controller& plc, Report& report, BlockInventory& inventory, const RunRequest& request,
                      const std::string& description, bool summary) {
    // The status of the entry at the position, its texts read first when it is bare.
    const auto statusAt = [&](std::size_t at) {
        if (IsDescribed(inventory.Table[at]) || request.NoCheck) return BlockStatus::Done;
        return DescribeFromController(plc, report, inventory, at);
    };
    const auto writeChannel = [&](std::size_t at, BlockStatus status) {
        const BlockEntry& entry = inventory.Table[at];
        WriteChannel(report, ChannelName(inventory.Type, entry), std::to_string(entry.Number), StatusText(status));
    };
    if (!SummaryWanted(summary, report, plc, inventory)) {
        WriteHeaderText(report, inventory, request, description, std::string());
        // Each channel right after its block's reads, and the errors of those reads before it.
        for (std::size_t at = 0; at < inventory.Table.size(); ++at) writeChannel(at, statusAt(at));
        return;
    }
    // The summary stands before the block channels and counts their
    // statuses, and the header text names the blocks behind its counts:
    // every block is read first. The errors of the reads wait, so that the
    // header text stands before them, as it does without the summary.
    HoldErrors(report);
    std::vector<BlockStatus> statuses;
    for (std::size_t at = 0; at < inventory.Table.size(); ++at) statuses.push_back(statusAt(at));
    // An answer out of step among the reads leaves nothing to sum up.
    const bool summed = SummaryWanted(summary, report, plc, inventory);
    const SummaryBlocks blocks = summed ? SummaryBlocksOf(inventory, statuses, request.NoCheck) : SummaryBlocks();
    WriteHeaderText(report, inventory, request, description, SummaryNamesText(blocks));
    WriteHeldErrors(report);
    if (summed) WriteSummaryChannels(report, blocks);
    for (std::size_t at = 0; at < inventory.Table.size(); ++at) writeChannel(at, statuses[at]);
}
