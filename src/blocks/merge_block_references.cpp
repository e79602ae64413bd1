/*
 * Reads the profile once and feeds each line to one ReferenceMerge per inventory. Each merge sets
 * the texts of table entries and of listed blocks beyond the table, notes the first describing
 * reference per key, and records the first fingerprint line of each block. An entry keeps the
 * first text that has anything after the colon, so the order of lines in the profile decides.
 * ReferencesRead reflects only whether the whole file was read, and the summary counts nothing
 * without it.
 */
#include "blocks/merge_block_references.h"

#include <set>
#include <string_view>
#include <vector>

#include "blocks/block_fingerprint.h"
#include "core/text.h"
#include "output/result_writers.h"
#include "output/trace_log.h"
#include "platform/platform.h"

namespace {

// An entry that is still its block's bare key takes the reference text; once
// it has taken one with anything after the colon, no later line changes it.
void MergeIntoEntry(BlockEntry& entry, const std::string& text) {
    // The colon is always found, because KeyNumber accepted a key ending in one. A bare "DB.10:"
    // leaves the text empty, so a later line may still set it.
    if (entry.Text.empty()) entry.Text = text.substr(text.find(':') + 1);
}

// The listed blocks that have no entry in the table, each a bare entry.
std::map<std::uint16_t, BlockEntry> EntriesBeyondTable(const BlockInventory& inventory) {
    std::map<std::uint16_t, BlockEntry> beyond;
    for (const std::uint16_t number : inventory.Listed) beyond.emplace(number, BlockEntry{number, {}});
    for (const BlockEntry& entry : inventory.Table) beyond.erase(entry.Number);
    return beyond;
}

// A malformed first line of a block is reported and leaves its block not
// verified; a later line of a block is passed by.
void MergeFingerprintLine(Report& report, BlockInventory& inventory, FingerprintLines& lines, const std::string& line,
                          platform::TextEncoding mark) {
    inventory.Fingerprinted = true;
    const FingerprintLineRead print = lines.Take(line, mark);
    // A line naming a block whose Counts is false is dropped without any trace or record.
    if (print.Number && !print.Counts) return;
    if (!print.Read) {
        WriteTrace(report, "SNS Fingerprint ignored (" + print.Read.Reason() + "): " + line);
        // A line whose block number cannot be read is traced, but it marks no block as malformed.
        if (print.Number) inventory.MalformedFingerprints.emplace(*print.Number, print.Read.Reason());
        return;
    }
    // emplace keeps the first record if the same number comes again.
    inventory.Fingerprints.emplace(*print.Number, print.Read.Value().Recorded);
    if (print.Read.Value().Hash) inventory.CodeHashes.emplace(*print.Number, *print.Read.Value().Hash);
}

}  // namespace

// Called only on lines that start with a reference prefix, so the two characters of "* " are there
// to skip.
std::string ReferenceText(const std::string& line) { return CapCopy(std::string_view(line).substr(2)); }

std::string ReferencePrefix(const BlockType& type) { return "* " + std::string(type.Word) + "."; }

void MergeReferenceLine(std::span<BlockEntry> entries, const BlockType& type, const std::string& line) {
    const std::string text = ReferenceText(line);
    const std::optional<std::uint16_t> number = KeyNumber(type, ReferenceKey(text));
    if (!number) return;
    for (BlockEntry& entry : entries) {
        if (entry.Number == *number) MergeIntoEntry(entry, text);
    }
}

namespace {

// The merge into one type's inventory, a line at a time.
class ReferenceMerge {
  public:
    explicit ReferenceMerge(BlockInventory& inventory)
        : Inventory(inventory),
          Prefix(ReferencePrefix(inventory.Type)),
          FingerprintStart(FingerprintPrefix(inventory.Type)),
          Fingerprinted(inventory.Type) {
        // BeyondTable is derived from Listed and Table, so the table must be filled before the
        // merge is constructed.
        Inventory.BeyondTable = EntriesBeyondTable(Inventory);
    }

    void Take(Report& report, const std::string& line, platform::TextEncoding mark) {
        // A fingerprint line is merged here and then falls through; it is taken as a reference too
        // only if it also starts with Prefix.
        if (line.starts_with(FingerprintStart)) MergeFingerprintLine(report, Inventory, Fingerprinted, line, mark);
        if (!line.starts_with(Prefix)) return;
        MergeReferenceLine(Inventory.Table, Inventory.Type, line);
        const std::string text = ReferenceText(line);
        const std::string key = ReferenceKey(text);
        if (const std::optional<std::uint16_t> number = KeyNumber(Inventory.Type, key)) {
            if (const auto beyond = Inventory.BeyondTable.find(*number); beyond != Inventory.BeyondTable.end()) {
                MergeIntoEntry(beyond->second, text);
            }
        }
        // Described is keyed by the key text, so a second describing line for "DB.10:" is not
        // noted. A key that KeyNumber refuses is still noted, and the summary then reports it
        // missing.
        if (IsDescribedReference(text) && Described.insert(key).second) Inventory.DescribingReferences.push_back(text);
    }

  private:
    BlockInventory& Inventory;
    const std::string Prefix;
    const std::string FingerprintStart;
    std::set<std::string> Described;
    FingerprintLines Fingerprinted;
};

}  // namespace

void MergeBlockReferences(Report& report, BlockInventory& inventory, const std::string& profilePath) {
    MergeBlockReferences(report, std::span<BlockInventory>(&inventory, 1), profilePath);
}

void MergeBlockReferences(Report& report, std::span<BlockInventory> inventories, const std::string& profilePath) {
    std::vector<ReferenceMerge> merges;
    // Each merge holds a reference to its inventory, so the span's inventories must outlive the
    // pass.
    for (BlockInventory& inventory : inventories) merges.emplace_back(inventory);
    const platform::TextFileRead profile =
        platform::ReadMarkedTextFile(profilePath, [&](const std::string& line, platform::TextEncoding mark) {
            for (ReferenceMerge& merge : merges) merge.Take(report, line, mark);
        });
    // A profile read only in part sets ReferencesRead to false for every inventory, which keeps
    // them all from being counted.
    for (BlockInventory& inventory : inventories) inventory.ReferencesRead = profile.Read;
    if (!profile.Read) ReportError(report, "Profile " + profilePath + " cannot be read");
}
