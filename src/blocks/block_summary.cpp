#include "blocks/block_summary.h"

#include <algorithm>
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
    "Blocks with a fingerprint line whose information the controller did not give, so that no change could be "
    "seen: see the error messages of the scan; for a block that the controller refuses on every scan, remove its "
    "fingerprint line";

// Enough to find the blocks in a short line; the count says how many more.
constexpr std::size_t NamesPerCount = 10;

bool NotInProfile(BlockStatus status) { return status == BlockStatus::New || status == BlockStatus::Unnamed; }

// "label: A, B and 3 more"; empty for no names.
std::string NamesPart(const char* label, const std::vector<std::string>& names) {
    if (names.empty()) return std::string();
    std::string part = std::string(" | ") + label + ": ";
    const std::size_t shown = std::min(names.size(), NamesPerCount);
    for (std::size_t i = 0; i < shown; ++i) part += (i == 0 ? "" : ", ") + names[i];
    if (shown < names.size()) part += " and " + std::to_string(names.size() - shown) + " more";
    return part;
}

}  // namespace

bool SummaryWanted(bool asked, const Report& report, const Controller& plc, const BlockInventory& inventory) {
    return asked && WritesLimitChannels(report) && inventory.ListRead && inventory.ReferencesRead && !plc.BrokenAnswer;
}

// The block named among the changed or the unverified ones, as its check says.
void NoteCheck(SummaryBlocks& blocks, FingerprintCheck check, std::string name) {
    if (check == FingerprintCheck::Changed) blocks.Changed.push_back(std::move(name));
    if (check == FingerprintCheck::NotVerified) blocks.NotVerified.push_back(std::move(name));
}

SummaryBlocks SummaryBlocksOf(const BlockInventory& inventory, const std::vector<BlockFinding>& findings,
                              const std::map<std::uint16_t, FingerprintCheck>& beyondChecks, bool noCheck) {
    SummaryBlocks blocks;
    blocks.Fingerprinted = inventory.Fingerprinted;
    for (std::size_t at = 0; at < findings.size(); ++at) {
        const std::string name = BlockName(inventory.Type, inventory.Table[at].Number);
        if (NotInProfile(findings[at].Status)) blocks.NotInProfile.push_back(name);
        NoteCheck(blocks, findings[at].Check, name);
    }
    for (const auto& [number, check] : beyondChecks) NoteCheck(blocks, check, BlockName(inventory.Type, number));
    // Nothing is read of the blocks beyond the table: the profile alone
    // decides, and with ,NoChk they would be (Done) too.
    if (!noCheck) {
        for (const auto& [number, entry] : inventory.BeyondTable) {
            if (!IsDescribed(entry)) blocks.NotInProfile.push_back(BlockName(inventory.Type, number));
        }
    }
    for (const std::string& reference : inventory.DescribingReferences) {
        const std::optional<std::uint16_t> number = KeyNumber(inventory.Type, ReferenceKey(reference));
        if (!number || !inventory.Listed.contains(*number)) blocks.Missing.push_back(reference);
    }
    return blocks;
}

std::string SummaryNamesText(const SummaryBlocks& blocks) {
    std::vector<std::string> missing;
    for (const std::string& reference : blocks.Missing) missing.push_back(ReferenceName(reference));
    return NamesPart("new", blocks.NotInProfile) + NamesPart("missing", missing) +
           NamesPart("changed", blocks.Changed) + NamesPart("not verified", blocks.NotVerified);
}

void WriteSummaryChannels(Report& report, const SummaryBlocks& blocks) {
    for (const std::string& reference : blocks.Missing) WriteTrace(report, "SNS Missing: * " + reference);
    WriteLimitChannel(report, "Blocks not in profile", blocks.NotInProfile.size(), LimitKind::Warning,
                      NotInProfileMessage);
    WriteLimitChannel(report, "Profile blocks missing", blocks.Missing.size(), LimitKind::Error, MissingMessage);
    if (!blocks.Fingerprinted) return;
    WriteLimitChannel(report, "Blocks changed", blocks.Changed.size(), LimitKind::Error, ChangedMessage);
    WriteLimitChannel(report, "Blocks not verified", blocks.NotVerified.size(), LimitKind::Warning, NotVerifiedMessage);
}
