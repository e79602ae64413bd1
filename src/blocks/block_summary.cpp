/*
 * Turns one inventory's findings into the four lists of blocks behind the summary counts, then
 * writes them out. SummaryBlocksOf gathers the new, missing, changed and unverified blocks.
 * SummaryNamesText names them for the header text, and WriteSummaryCounts writes one count channel
 * per alert, with an Error or Warning limit chosen by the alert's level. The limit messages say
 * what each count means and what to do about it, since a channel cannot carry the names.
 * InventoryCounted must hold before the lists are built, because a list or profile read only in
 * part would show blocks as new or missing.
 */
#include "blocks/block_summary.h"

#include <string_view>

#include "output/report.h"
#include "output/result_writers.h"
#include "output/trace_log.h"
#include "plc/controller.h"

namespace {

const char* const NotInProfileMessage =
    "Blocks on the controller that the profile does not describe (New... or (None)): check who changed the program, "
    "then describe each in the profile with a line such as * DB.10: Description";
const char* const MissingMessage =
    "Blocks that the profile describes are missing on the controller: check who changed the program; for a block "
    "removed on purpose, delete its reference line from the profile";

const char* const ChangedMessage =
    "Blocks whose information differs from their fingerprint line in the profile (unit Changed!; the trace names "
    "the fields): check who changed them; to accept a change, refresh the fingerprints with the capture's "
    "--refresh";
const char* const NotVerifiedMessage =
    "Blocks with a fingerprint line that could not be checked (the controller did not give their information, two "
    "reads of it differed, or the line is malformed), so that no change could be seen: see the text and the error "
    "messages of the scan; for a block that the controller refuses on every scan, remove its fingerprint line; "
    "--refresh rewrites a malformed one";

// Both New and Unnamed count here, matching the "(New... or (None))" units named in the message.
bool NotInProfile(BlockStatus status) { return status == BlockStatus::New || status == BlockStatus::Unnamed; }

// "label: A, B (code hash) and 3 more"; empty for no blocks.
std::string NamesPart(const char* label, const std::vector<FoundBlock>& blocks) {
    if (blocks.empty()) return std::string();
    return std::string(" | ") + label + ": " + NamedBlocks(blocks);
}

// The block named among the changed or the unverified ones, as its check says.
void NoteCheck(SummaryBlocks& blocks, const FingerprintFinding& finding, const std::string& name) {
    // Any other check adds nothing, and a finding lands in at most one of the two lists.
    if (finding.Check == FingerprintCheck::Changed) blocks.Changed.push_back({name, finding.Detail, finding.Brief});
    if (finding.Check == FingerprintCheck::NotVerified)
        blocks.NotVerified.push_back({name, finding.Detail, finding.Brief});
}

// A summary channel's name and limit message.
struct SummaryChannel {
    const char* Name;
    const char* Message;
};

// NotVerified breaks out to the return after the switch, so every path, even a value outside the
// enum, yields a channel.
SummaryChannel ChannelOf(AlertCount count) {
    switch (count) {
        case AlertCount::NotInProfile:
            return {"Blocks not in profile", NotInProfileMessage};
        case AlertCount::Missing:
            return {"Profile blocks missing", MissingMessage};
        case AlertCount::Changed:
            return {"Blocks changed", ChangedMessage};
        case AlertCount::NotVerified:
            break;
    }
    return {"Blocks not verified", NotVerifiedMessage};
}

void TraceMissing(Report& report, const SummaryBlocks& blocks) {
    for (const FoundBlock& block : blocks.Missing) WriteTrace(report, "SNS Missing: * " + block.Detail);
}

}  // namespace

bool InventoryCounted(const Controller& plc, const BlockInventory& inventory) {
    return inventory.ListRead && inventory.ReferencesRead && !plc.BrokenAnswer;
}

SummaryBlocks SummaryBlocksOf(const BlockInventory& inventory, const std::vector<BlockFinding>& findings,
                              const std::map<std::uint16_t, FingerprintFinding>& beyondChecks, bool noCheck) {
    SummaryBlocks blocks;
    blocks.Fingerprinted = inventory.Fingerprinted;
    // The findings run in step with the table: finding at is the entry at Table[at]. So there must
    // be no more findings than table entries.
    for (std::size_t at = 0; at < findings.size(); ++at) {
        const std::string name = BlockName(inventory.Type, inventory.Table[at].Number);
        if (NotInProfile(findings[at].Status)) blocks.NotInProfile.push_back({name, {}});
        NoteCheck(blocks, findings[at].Fingerprint, name);
    }
    // Only blocks beyond the table that had a fingerprint check are here, and the map's order
    // names them by ascending number.
    for (const auto& [number, check] : beyondChecks) NoteCheck(blocks, check, BlockName(inventory.Type, number));
    // Nothing is read of the blocks beyond the table: the profile alone
    // decides, and with ,NoChk they would be (Done) too.
    if (!noCheck) {
        // A block beyond the table is new exactly when its merged entry is bare, since no block
        // information was read to name it.
        for (const auto& [number, entry] : inventory.BeyondTable) {
            if (!IsDescribed(entry)) blocks.NotInProfile.push_back({BlockName(inventory.Type, number), {}});
        }
    }
    // A describing reference is missing when its key is no exact BlockKey, such as "DB.010:", or
    // when it names a number the controller did not list. ReferenceName still names it, and its
    // full reference text goes into the trace.
    for (const std::string& reference : inventory.DescribingReferences) {
        const std::optional<std::uint16_t> number = KeyNumber(inventory.Type, ReferenceKey(reference));
        if (!number || !inventory.Listed.contains(*number))
            blocks.Missing.push_back({ReferenceName(reference), reference});
    }
    return blocks;
}

std::string SummaryNamesText(const SummaryBlocks& blocks) {
    return NamesPart("new", blocks.NotInProfile) + NamesPart("missing", blocks.Missing) +
           NamesPart("changed", blocks.Changed) + NamesPart("not verified", blocks.NotVerified);
}

void WriteSummaryCounts(Report& report, const SummaryBlocks& blocks, bool fingerprintCounts) {
    // The missing blocks' reference lines go to the trace before any channel is written, whether
    // or not the fingerprint counts are shown.
    TraceMissing(report, blocks);
    // The fingerprint counts only where they can count something, or when asked for.
    const bool fingerprints = blocks.Fingerprinted || fingerprintCounts;
    for (const AlertCount count : AlertCounts) {
        // Without fingerprint lines in the profile, and unless fingerprintCounts asks, the Changed
        // and NotVerified channels are not written at all.
        if (!fingerprints && (count == AlertCount::Changed || count == AlertCount::NotVerified)) continue;
        const SummaryChannel channel = ChannelOf(count);
        // A Critical alert puts the sensor into Error; every other level puts it into Warning.
        const LimitKind limit = LevelOf(count) == AlertLevel::Critical ? LimitKind::Error : LimitKind::Warning;
        WriteCountChannel(report, channel.Name, BlocksOf(blocks, count).size(), ChannelLimit{limit, channel.Message});
    }
}
