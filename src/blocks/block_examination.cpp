#include "blocks/block_examination.h"

#include <algorithm>
#include <string>

#include "blocks/block_code_hash.h"
#include "blocks/block_fingerprint.h"
#include "blocks/block_info_texts.h"
#include "output/trace_log.h"
#include "plc/controller.h"
#include "plc/run_budget.h"

namespace {

// The table's blocks from the position on whose information is still to be read.
std::size_t ReadsFrom(const BlockInventory& inventory, std::size_t at, InformationReads reads) {
    return static_cast<std::size_t>(
        std::count_if(inventory.Table.begin() + static_cast<std::ptrdiff_t>(at), inventory.Table.end(),
                      [&](const BlockEntry& entry) { return NeedsInformation(inventory, entry, reads); }));
}

// What the read gives, while the controller may still be asked; why not
// otherwise. A read that ends the questions names what the unread text says.
template <typename Read>
auto WhileAskable(Controller& plc, Report& report, const UnreadText& unread, Read read) -> decltype(read()) {
    if (!MayAskController(plc, report, unread)) return Failure{NotAskedReason(plc)};
    return read();
}

// The block's information and its code hash, each while it may be asked.
Result<BlockInformation> AskInformation(Controller& plc, Report& report, const BlockType& type, std::uint16_t number,
                                        const UnreadText& unread) {
    return WhileAskable(plc, report, unread, [&] { return ReadBlockInfo(plc, report, type, number, unread); });
}
Result<UploadHashes> AskCodeHash(Controller& plc, Report& report, const BlockType& type, std::uint16_t number,
                                 const BlockInformation& information, const UnreadText& unread) {
    return WhileAskable(plc, report, unread,
                        [&] { return ReadCodeHash(plc, report, type, number, information, unread); });
}

// The information read now compared with the recorded one and, where a code
// hash is recorded, the code's hash now with it: one trace line per field
// that moved; NotVerified, with why, without a read. A block found changed
// stays so whatever its upload gives. A code hash that moved is uploaded
// once more: a change only when both uploads agree.
FingerprintFinding CheckFingerprint(Controller& plc, Report& report, const BlockInventory& inventory,
                                    const BlockInformation& recorded, const Result<BlockInformation>& now,
                                    const UnreadText& unread) {
    if (!now) return {FingerprintCheck::NotVerified, now.Reason(), {}};
    const auto number = static_cast<std::uint16_t>(recorded.Number);
    std::vector<FieldChange> changes = FingerprintChanges(recorded, now.Value());
    std::string unverified;
    if (const auto hash = inventory.CodeHashes.find(number); hash != inventory.CodeHashes.end()) {
        const auto ask = [&] { return AskCodeHash(plc, report, inventory.Type, number, now.Value(), unread); };
        Result<UploadHashes> code = ask();
        if (code && CodeHashChange(hash->second, code.Value()))
            code = BothUploadsAgree(report, inventory.Type, number, code.Value(), ask());
        if (!code) unverified = code.Reason();
        else if (std::optional<FieldChange> change = CodeHashChange(hash->second, code.Value()))
            changes.push_back(std::move(*change));
    }
    const std::string key = BlockKey(inventory.Type, number);
    std::string moved;
    std::string brief;
    for (const FieldChange& change : changes) {
        WriteTrace(report, "SPS Changed: " + key + " " + ChangeText(change));
        moved += (moved.empty() ? "" : ", ") + ChangeText(change);
        brief += (brief.empty() ? "" : ", ") + BriefChangeText(change);
    }
    if (!changes.empty()) return {FingerprintCheck::Changed, moved, brief};
    if (!unverified.empty()) return {FingerprintCheck::NotVerified, unverified, {}};
    return {FingerprintCheck::Same, {}, {}};
}

// A block whose information is not read: its status as the profile gives
// it, (Done) for every block with ,NoChk.
BlockFinding UnreadFinding(const BlockEntry& entry, bool noCheck) {
    return {IsDescribed(entry) || noCheck ? BlockStatus::Done : BlockStatus::Unnamed, {}};
}

}  // namespace

bool NeedsInformation(const BlockInventory& inventory, const BlockEntry& entry, InformationReads reads) {
    const bool describes = reads == InformationReads::DescribeAndCheck && !IsDescribed(entry);
    return describes || inventory.Fingerprints.contains(entry.Number);
}

BlockFinding ExamineEntry(Controller& plc, Report& report, BlockInventory& inventory, std::size_t at,
                          std::size_t readsAfterTable, InformationReads reads) {
    BlockEntry& entry = inventory.Table[at];
    const bool bare = !IsDescribed(entry);
    const UnreadText unread = [&] { return BlocksNotRead(ReadsFrom(inventory, at, reads) + readsAfterTable); };
    const Result<BlockInformation> information = AskInformation(plc, report, inventory.Type, entry.Number, unread);
    BlockFinding finding{bare ? BlockStatus::Unnamed : BlockStatus::Done, {}};
    if (bare && information && reads == InformationReads::DescribeAndCheck) {
        if (const std::string description = InformationDescription(information.Value()); !description.empty()) {
            entry.Text += " " + description;
            WriteTrace(report, "SPS Update: " + EntryText(inventory.Type, entry));
            finding.Status = BlockStatus::New;
        }
    }
    if (const auto recorded = inventory.Fingerprints.find(entry.Number); recorded != inventory.Fingerprints.end())
        finding.Fingerprint = CheckFingerprint(plc, report, inventory, recorded->second, information, unread);
    return finding;
}

std::vector<const BlockInformation*> FingerprintsBeyondTable(const BlockInventory& inventory) {
    std::vector<const BlockInformation*> recorded;
    for (const auto& [number, information] : inventory.Fingerprints) {
        if (inventory.BeyondTable.contains(number)) recorded.push_back(&information);
    }
    return recorded;
}

std::map<std::uint16_t, FingerprintFinding> CheckBeyondTable(Controller& plc, Report& report,
                                                             const BlockInventory& inventory,
                                                             const std::vector<const BlockInformation*>& recorded,
                                                             std::size_t readsAfter) {
    std::map<std::uint16_t, FingerprintFinding> checks;
    for (std::size_t at = 0; at < recorded.size(); ++at) {
        const auto number = static_cast<std::uint16_t>(recorded[at]->Number);
        const UnreadText unread = [&] { return BlocksNotRead(recorded.size() - at + readsAfter); };
        checks[number] = CheckFingerprint(plc, report, inventory, *recorded[at],
                                          AskInformation(plc, report, inventory.Type, number, unread), unread);
    }
    return checks;
}

std::size_t CheckReads(const BlockInventory& inventory) {
    return ReadsFrom(inventory, 0, InformationReads::CheckOnly) + FingerprintsBeyondTable(inventory).size();
}

ListedFindings CheckListedBlocks(Controller& plc, Report& report, BlockInventory& inventory, bool noCheck,
                                 std::size_t readsAfter) {
    ListedFindings findings;
    const std::vector<const BlockInformation*> beyond =
        noCheck ? std::vector<const BlockInformation*>() : FingerprintsBeyondTable(inventory);
    for (std::size_t at = 0; at < inventory.Table.size(); ++at) {
        const bool reads = !noCheck && NeedsInformation(inventory, inventory.Table[at], InformationReads::CheckOnly);
        findings.Table.push_back(
            reads ? ExamineEntry(plc, report, inventory, at, beyond.size() + readsAfter, InformationReads::CheckOnly)
                  : UnreadFinding(inventory.Table[at], noCheck));
    }
    findings.Beyond = CheckBeyondTable(plc, report, inventory, beyond, readsAfter);
    return findings;
}
