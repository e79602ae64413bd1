#include "blocks/merge_block_references.h"

#include <algorithm>
#include <set>
#include <string_view>

#include "blocks/block_fingerprint.h"
#include "core/text.h"
#include "core/windows_1252.h"
#include "output/result_writers.h"
#include "output/trace_log.h"
#include "platform/platform.h"

namespace {

// An entry that is still its block's bare key takes the reference text; once
// it has taken one with anything after the colon, no later line changes it.
void MergeIntoEntry(BlockEntry& entry, const std::string& text) {
    if (entry.Text.empty()) entry.Text = text.substr(text.find(':') + 1);
}

// The listed blocks that have no entry in the table, each a bare entry.
std::map<std::uint16_t, BlockEntry> EntriesBeyondTable(const BlockInventory& inventory) {
    std::map<std::uint16_t, BlockEntry> beyond;
    for (const std::uint16_t number : inventory.Listed) beyond.emplace(number, BlockEntry{number, {}});
    for (const BlockEntry& entry : inventory.Table) beyond.erase(entry.Number);
    return beyond;
}

// The first fingerprint line of each block counts; a malformed one is
// reported and leaves its block without a fingerprint.
void MergeFingerprintLine(Report& report, BlockInventory& inventory, std::set<std::uint16_t>& seen,
                          const std::string& line) {
    inventory.Fingerprinted = true;
    const std::optional<std::uint16_t> number = FingerprintNumber(inventory.Type, line);
    if (number && !seen.insert(*number).second) return;
    const Result<Fingerprint> print = ReadFingerprintLine(inventory.Type, line);
    if (!print) {
        WriteTrace(report, "SNS Fingerprint ignored (" + print.Reason() + "): " + line);
        return;
    }
    inventory.Fingerprints.emplace(*number, print.Value().Recorded);
}

}  // namespace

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

void MergeBlockReferences(Report& report, BlockInventory& inventory, const std::string& profilePath) {
    inventory.BeyondTable = EntriesBeyondTable(inventory);
    const std::string prefix = ReferencePrefix(inventory.Type);
    const std::string fingerprintPrefix = FingerprintPrefix(inventory.Type);
    std::set<std::string> described;
    std::set<std::uint16_t> fingerprinted;
    bool utf8 = true;
    bool beyondAscii = false;
    const platform::TextFileRead profile = platform::ReadTextFile(profilePath, [&](const std::string& line) {
        utf8 = utf8 && IsUtf8(line);
        beyondAscii = beyondAscii || std::any_of(line.begin(), line.end(), [](char c) { return (c & 0x80) != 0; });
        if (line.starts_with(fingerprintPrefix)) MergeFingerprintLine(report, inventory, fingerprinted, line);
        if (!line.starts_with(prefix)) return;
        MergeReferenceLine(inventory.Table, inventory.Type, line);
        const std::string text = ReferenceText(line);
        const std::string key = ReferenceKey(text);
        if (const std::optional<std::uint16_t> number = KeyNumber(inventory.Type, key)) {
            if (const auto beyond = inventory.BeyondTable.find(*number); beyond != inventory.BeyondTable.end()) {
                MergeIntoEntry(beyond->second, text);
            }
        }
        if (IsDescribedReference(text) && described.insert(key).second) inventory.DescribingReferences.push_back(text);
    });
    inventory.ReferencesRead = profile.Read;
    // A UTF-8 or UTF-16 profile holds the header texts in UTF-8 (without a
    // byte order mark, UTF-8 as the capture decides which encoding its lines take).
    if (profile.Encoding != platform::TextEncoding::Bytes || (utf8 && beyondAscii)) {
        for (auto& [number, recorded] : inventory.Fingerprints) {
            for (std::string* text : {&recorded.HeaderName, &recorded.Family, &recorded.Author})
                *text = Windows1252FromUtf8(*text);
        }
    }
    if (!inventory.ReferencesRead) ReportError(report, "Profile " + profilePath + " cannot be read");
}
