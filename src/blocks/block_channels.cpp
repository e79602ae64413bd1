#include "blocks/block_channels.h"

#include <map>
#include <string>
#include <vector>

#include "blocks/block_examination.h"
#include "blocks/block_summary.h"
#include "blocks/header_text.h"
#include "core/argument_line.h"
#include "output/report.h"
#include "output/result_writers.h"
#include "plc/controller.h"

namespace {

// The header text's end when the controller lists more blocks than the table
// holds: the blocks beyond it get no channel (the trace's "Block table
// full"), and only the summary channels, where written, count them; empty
// otherwise.
std::string BeyondTableText(const BlockInventory& inventory, bool summaryWritten) {
    const std::size_t beyond = inventory.BeyondTable.size();
    if (beyond == 0) return std::string();
    return " - " + std::to_string(beyond) + " of " + std::to_string(BlockTableSize + beyond) + " blocks " +
           (beyond == 1 ? "has" : "have") + " no channel (a sensor shows " + std::to_string(BlockTableSize) +
           " at most)" + (summaryWritten ? "; the summary channels (Summary=On) count them too" : "");
}

}  // namespace

void WriteHeaderText(Report& report, const BlockInventory& inventory, const RunRequest& request,
                     const std::string& description, const std::string& summaryNames, bool summaryWritten,
                     bool errorBefore) {
    WriteRunText(report, request, description, BeyondTableText(inventory, summaryWritten) + summaryNames, errorBefore);
}

void WriteBlockResult(Controller& plc, Report& report, BlockInventory& inventory, const RunRequest& request,
                      const std::string& description, bool summary) {
    const bool errorBefore = ErrorsReported(report);
    // The blocks behind the summary's counts are named in the header text
    // with the summary channels, and always where the block channels cannot
    // show them all; but only from a counted inventory.
    const bool named = (summary || NamesFoundBlocks(report)) && InventoryCounted(plc, inventory);
    const std::vector<const BlockInformation*> beyondTable =
        named && !request.NoCheck ? FingerprintsBeyondTable(inventory) : std::vector<const BlockInformation*>();
    // The finding of the entry at the position, from the reads it needs.
    const auto examine = [&](std::size_t at) {
        const InformationReads reads = InformationReads::DescribeAndCheck;
        const bool needed = !request.NoCheck && NeedsInformation(inventory, inventory.Table[at], reads);
        return needed ? ExamineEntry(plc, report, inventory, at, beyondTable.size(), reads)
                      : UnreadFinding(inventory, inventory.Table[at], request.NoCheck);
    };
    const auto writeChannel = [&](std::size_t at, const BlockFinding& finding) {
        const BlockEntry& entry = inventory.Table[at];
        WriteChannel(report, ChannelName(inventory.Type, entry), std::to_string(entry.Number), UnitText(finding));
    };
    if (!named) {
        WriteHeaderText(report, inventory, request, description, std::string(), false, errorBefore);
        for (std::size_t at = 0; at < inventory.Table.size(); ++at) writeChannel(at, examine(at));
        return;
    }
    // The summary stands before the block channels and counts their
    // findings, and the header text names the blocks behind its counts:
    // every block is read first.
    std::vector<BlockFinding> findings;
    for (std::size_t at = 0; at < inventory.Table.size(); ++at) findings.push_back(examine(at));
    std::map<std::uint16_t, FingerprintFinding> beyond;
    if (InventoryCounted(plc, inventory) && !request.NoCheck)
        beyond = CheckBeyondTable(plc, report, inventory, beyondTable, 0);
    // An answer out of step among the reads leaves nothing to sum up.
    const bool counted = InventoryCounted(plc, inventory);
    const SummaryBlocks blocks =
        counted ? SummaryBlocksOf(inventory, findings, beyond, request.NoCheck) : SummaryBlocks();
    const bool summaryWritten = summary && counted;
    WriteHeaderText(report, inventory, request, description, SummaryNamesText(blocks), summaryWritten, errorBefore);
    if (summaryWritten) WriteSummaryCounts(report, blocks, false);
    for (std::size_t at = 0; at < inventory.Table.size(); ++at) writeChannel(at, findings[at]);
}
