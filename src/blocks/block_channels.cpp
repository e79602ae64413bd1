#include "blocks/block_channels.h"

#include <map>
#include <string>
#include <vector>

#include "blocks/block_examination.h"
#include "blocks/block_summary.h"
#include "blocks/header_text.h"
#include "core/argument_line.h"
#include "core/text.h"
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
           Plural(beyond, "has", "have") + " no channel (a sensor shows " + std::to_string(BlockTableSize) +
           " at most)" + (summaryWritten ? "; the summary channels (Summary=On) count them too" : "");
}

}  // namespace

void WriteHeaderText(Report& report, const BlockInventory& inventory, const std::optional<std::string>& start,
                     const std::string& summaryNames, bool summaryWritten) {
    WriteRunText(report, start, BeyondTableText(inventory, summaryWritten) + summaryNames);
}

void WriteBlockResult(Controller& plc, Report& report, BlockInventory& inventory, const RunRequest& request,
                      const std::string& description, bool summary) {
    const std::optional<std::string> start = RunText(report.Result, request, description);
    // The blocks behind the summary's counts are named in the header text
    // with the summary channels, and always where the block channels cannot
    // show them all; but only from a counted inventory.
    const bool named = (summary || NamesFoundBlocks(report)) && InventoryCounted(plc, inventory);
    const std::vector<const BlockInformation*> beyondTable =
        named && !request.NoCheck ? FingerprintsBeyondTable(inventory) : std::vector<const BlockInformation*>();
    // Each entry's finding, from the reads it needs.
    std::vector<BlockFinding> findings;
    for (std::size_t at = 0; at < inventory.Table.size(); ++at) {
        const InformationReads reads = InformationReads::DescribeAndCheck;
        const bool needed = !request.NoCheck && NeedsInformation(inventory, inventory.Table[at], reads);
        findings.push_back(needed ? ExamineEntry(plc, report, inventory, at, beyondTable.size(), reads)
                                  : UnreadFinding(inventory, inventory.Table[at], request.NoCheck));
    }
    // An answer out of step among the reads leaves nothing to sum up.
    const auto stillCounted = [&] { return named && InventoryCounted(plc, inventory); };
    std::map<std::uint16_t, FingerprintFinding> beyond;
    if (!request.NoCheck && stillCounted()) beyond = CheckBeyondTable(plc, report, inventory, beyondTable, 0);
    const bool counted = stillCounted();
    const SummaryBlocks blocks =
        counted ? SummaryBlocksOf(inventory, findings, beyond, request.NoCheck) : SummaryBlocks();
    // The summary channels stand before the block channels.
    const bool summaryWritten = summary && counted;
    WriteHeaderText(report, inventory, start, SummaryNamesText(blocks), summaryWritten);
    if (summaryWritten) WriteSummaryCounts(report, blocks, false);
    for (std::size_t at = 0; at < inventory.Table.size(); ++at) {
        const BlockEntry& entry = inventory.Table[at];
        WriteChannel(report, ChannelName(inventory.Type, entry), entry.Number, findings[at]);
    }
}
