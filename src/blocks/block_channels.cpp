#include "blocks/block_channels.h"

#include <algorithm>
#include <map>
#include <string>
#include <vector>

#include "blocks/block_fingerprint.h"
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

// Whether the block's information is read: for its description when the
// profile does not describe it, for its check when it has a fingerprint.
bool NeedsInformation(const BlockInventory& inventory, const BlockEntry& entry) {
    return !IsDescribed(entry) || inventory.Fingerprints.contains(entry.Number);
}

// The table's blocks from the position on whose information is still to be read.
std::size_t ReadsFrom(const BlockInventory& inventory, std::size_t at) {
    return static_cast<std::size_t>(
        std::count_if(inventory.Table.begin() + static_cast<std::ptrdiff_t>(at), inventory.Table.end(),
                      [&](const BlockEntry& entry) { return NeedsInformation(inventory, entry); }));
}

// The information read now compared with the recorded one, one trace line
// per field that moved; NotVerified without a read.
FingerprintCheck CheckFingerprint(Report& report, const BlockInventory& inventory, const BlockInformation& recorded,
                                  const std::optional<BlockInformation>& now) {
    if (!now) return FingerprintCheck::NotVerified;
    const std::vector<FieldChange> changes = FingerprintChanges(recorded, *now);
    const std::string key = BlockKey(inventory.Type, static_cast<std::uint16_t>(recorded.Number));
    for (const FieldChange& change : changes) WriteTrace(report, "SPS Changed: " + key + " " + ChangeText(change));
    return changes.empty() ? FingerprintCheck::Same : FingerprintCheck::Changed;
}

// The block's information, while the controller may still be asked and
// gives it. A read that ends the questions names what the unread text says.
std::optional<BlockInformation> AskInformation(Controller& plc, Report& report, const BlockType& type,
                                               std::uint16_t number, const UnreadText& unread) {
    if (!MayAskController(plc, report, unread)) return std::nullopt;
    return ReadBlockInfo(plc, report, type, number, unread);
}

// The entry at the position, which needs its information: one read
// describes a bare entry from the controller's texts and checks a
// fingerprinted one. The reads after the table's count among those left
// unread when the questions end.
BlockFinding ExamineEntry(Controller& plc, Report& report, BlockInventory& inventory, std::size_t at,
                          std::size_t readsAfterTable) {
    BlockEntry& entry = inventory.Table[at];
    const bool bare = !IsDescribed(entry);
    const UnreadText unread = [&] { return BlocksNotRead(ReadsFrom(inventory, at) + readsAfterTable); };
    const std::optional<BlockInformation> information =
        AskInformation(plc, report, inventory.Type, entry.Number, unread);
    BlockFinding finding{bare ? BlockStatus::Unnamed : BlockStatus::Done, FingerprintCheck::None};
    if (bare && information) {
        if (const std::string description = InformationDescription(*information); !description.empty()) {
            entry.Text += " " + description;
            WriteTrace(report, "SPS Update: " + EntryText(inventory.Type, entry));
            finding.Status = BlockStatus::New;
        }
    }
    if (const auto recorded = inventory.Fingerprints.find(entry.Number); recorded != inventory.Fingerprints.end())
        finding.Check = CheckFingerprint(report, inventory, recorded->second, information);
    return finding;
}

// The recorded information of the fingerprinted blocks beyond the table,
// which have no channel: checked for the summary alone.
std::vector<const BlockInformation*> FingerprintsBeyondTable(const BlockInventory& inventory) {
    std::vector<const BlockInformation*> recorded;
    for (const auto& [number, information] : inventory.Fingerprints) {
        if (inventory.BeyondTable.contains(number)) recorded.push_back(&information);
    }
    return recorded;
}

std::map<std::uint16_t, FingerprintCheck> CheckBeyondTable(Controller& plc, Report& report,
                                                           const BlockInventory& inventory,
                                                           const std::vector<const BlockInformation*>& recorded) {
    std::map<std::uint16_t, FingerprintCheck> checks;
    for (std::size_t at = 0; at < recorded.size(); ++at) {
        const auto number = static_cast<std::uint16_t>(recorded[at]->Number);
        const UnreadText unread = [&] { return BlocksNotRead(recorded.size() - at); };
        checks[number] = CheckFingerprint(report, inventory, *recorded[at],
                                          AskInformation(plc, report, inventory.Type, number, unread));
    }
    return checks;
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
    const bool summaryAsked = SummaryWanted(summary, report, plc, inventory);
    const std::vector<const BlockInformation*> beyondTable =
        summaryAsked && !request.NoCheck ? FingerprintsBeyondTable(inventory) : std::vector<const BlockInformation*>();
    // The finding of the entry at the position, from the reads it needs.
    const auto examine = [&](std::size_t at) {
        const bool reads = !request.NoCheck && NeedsInformation(inventory, inventory.Table[at]);
        return reads ? ExamineEntry(plc, report, inventory, at, beyondTable.size()) : BlockFinding{};
    };
    const auto writeChannel = [&](std::size_t at, const BlockFinding& finding) {
        const BlockEntry& entry = inventory.Table[at];
        WriteChannel(report, ChannelName(inventory.Type, entry), std::to_string(entry.Number), UnitText(finding));
    };
    if (!summaryAsked) {
        WriteHeaderText(report, inventory, request, description, std::string());
        // Each channel right after its block's reads, and the errors of those reads before it.
        for (std::size_t at = 0; at < inventory.Table.size(); ++at) writeChannel(at, examine(at));
        return;
    }
    // The summary stands before the block channels and counts their
    // findings, and the header text names the blocks behind its counts:
    // every block is read first. The errors of the reads wait, so that the
    // header text stands before them, as it does without the summary.
    HoldErrors(report);
    std::vector<BlockFinding> findings;
    for (std::size_t at = 0; at < inventory.Table.size(); ++at) findings.push_back(examine(at));
    std::map<std::uint16_t, FingerprintCheck> beyond;
    if (SummaryWanted(summary, report, plc, inventory)) beyond = CheckBeyondTable(plc, report, inventory, beyondTable);
    // An answer out of step among the reads leaves nothing to sum up.
    const bool summed = SummaryWanted(summary, report, plc, inventory);
    const SummaryBlocks blocks =
        summed ? SummaryBlocksOf(inventory, findings, beyond, request.NoCheck) : SummaryBlocks();
    WriteHeaderText(report, inventory, request, description, SummaryNamesText(blocks));
    WriteHeldErrors(report);
    if (summed) WriteSummaryChannels(report, blocks);
    for (std::size_t at = 0; at < inventory.Table.size(); ++at) writeChannel(at, findings[at]);
}
