#include "blocks/block_examination.h"

#include <algorithm>
#include <string>

#include "blocks/block_code_hash.h"
#include "blocks/block_fingerprint.h"
#include "blocks/block_info_texts.h"
#include "blocks/confirmed_change.h"
#include "core/text.h"
#include "output/trace_log.h"
#include "plc/controller.h"
#include "plc/run_budget.h"

namespace {

// Why a block is not verified when two reads of its information differ.
const char* const InformationReadsDiffer = "two reads of its block information differ";

// A malformed line's reason as the documents show it: ASCII (the line's
// bytes may be in any encoding), cut as every copied text.
std::string LineProblem(const std::string& reason) {
    std::string text = CapCopy(reason);
    for (char& c : text) {
        if (static_cast<unsigned char>(c) < 0x20 || static_cast<unsigned char>(c) >= 0x7F) c = '?';
    }
    return text;
}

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

// The fields that moved against the recorded information, each confirmed by
// a second read (ConfirmedChange); why the block is not verified when the
// second read fails or gives other information (the trace names the fields
// in which the two reads differ).
Result<std::vector<FieldChange>> ConfirmedFieldChanges(Controller& plc, Report& report, const BlockType& type,
                                                       const BlockInformation& recorded, const BlockInformation& now,
                                                       const UnreadText& unread) {
    const std::vector<FieldChange> changes = FingerprintChanges(recorded, now);
    if (changes.empty()) return changes;
    const auto number = static_cast<std::uint16_t>(recorded.Number);
    const Result<BlockInformation> again = ConfirmedChange<BlockInformation>(
        now, [&] { return AskInformation(plc, report, type, number, unread); },
        [&](const BlockInformation& second) {
            std::string fields;
            for (const FieldChange& change : FingerprintChanges(now, second))
                fields += (fields.empty() ? "" : ", ") + ChangeText(change);
            WriteTrace(report,
                       "SPS Not verified: " + BlockKey(type, number) + " " + InformationReadsDiffer + ": " + fields);
            return std::string(InformationReadsDiffer);
        });
    if (!again) return Failure{again.Reason()};
    return changes;
}

// The information read now compared with the recorded one and, where a code
// hash is recorded, the code's hash now with it: one trace line per field
// that moved; NotVerified, with why, without a read or when two reads of the
// information differ. A block found changed stays so whatever its upload
// gives. A code hash that moved is uploaded once more: a change only when
// both uploads agree.
FingerprintFinding CheckFingerprint(Controller& plc, Report& report, const BlockInventory& inventory,
                                    const BlockInformation& recorded, const Result<BlockInformation>& now,
                                    const UnreadText& unread) {
    if (!now) return {FingerprintCheck::NotVerified, now.Reason(), {}};
    const auto number = static_cast<std::uint16_t>(recorded.Number);
    const Result<std::vector<FieldChange>> confirmed =
        ConfirmedFieldChanges(plc, report, inventory.Type, recorded, now.Value(), unread);
    if (!confirmed) {
        // A failed read's error names it; nothing but the text names two reads that differ.
        const bool differ = confirmed.Reason() == InformationReadsDiffer;
        return {FingerprintCheck::NotVerified, confirmed.Reason(), differ ? confirmed.Reason() : std::string()};
    }
    std::vector<FieldChange> changes = confirmed.Value();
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

// A block whose first fingerprint line cannot be read: not verified, with
// the line's problem, without a read; nothing for another block.
FingerprintFinding MalformedLineFinding(const BlockInventory& inventory, std::uint16_t number) {
    const auto malformed = inventory.MalformedFingerprints.find(number);
    if (malformed == inventory.MalformedFingerprints.end()) return {};
    const std::string why = "fingerprint line malformed (" + LineProblem(malformed->second) + ")";
    return {FingerprintCheck::NotVerified, why, why};
}

}  // namespace

BlockFinding UnreadFinding(const BlockInventory& inventory, const BlockEntry& entry, bool noCheck) {
    return {IsDescribed(entry) || noCheck ? BlockStatus::Done : BlockStatus::Unnamed,
            noCheck ? FingerprintFinding{} : MalformedLineFinding(inventory, entry.Number)};
}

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
    else finding.Fingerprint = MalformedLineFinding(inventory, entry.Number);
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
    for (const auto& [number, entry] : inventory.BeyondTable) {
        if (const FingerprintFinding malformed = MalformedLineFinding(inventory, number);
            malformed.Check != FingerprintCheck::None)
            checks[number] = malformed;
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
                  : UnreadFinding(inventory, inventory.Table[at], noCheck));
    }
    if (!noCheck) findings.Beyond = CheckBeyondTable(plc, report, inventory, beyond, readsAfter);
    return findings;
}
