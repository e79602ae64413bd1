/*
 * Builds one type's TypeCapture from the listed block numbers and the profile's lines. Each
 * reference line of the type is merged into the listed entries, and each fingerprint line is read
 * in order through one FingerprintLines. The block numbers taken from both kinds of line are
 * checked against the listed set. Lines of unlisted numbers are noted as Missing. Then each listed
 * block becomes a CapturedBlock carrying its recorded fingerprint.
 */
#include "capture/capture_plan.h"

#include <map>

#include "blocks/block_inventory.h"
#include "blocks/merge_block_references.h"
#include "plc/s7_records.h"

TypeCapture PlanTypeCapture(const BlockType& type, const std::vector<std::uint16_t>& listed,
                            const std::vector<std::string>& profileLines, platform::TextEncoding mark) {
    TypeCapture capture{type, {}, {}, 0};
    // Every listed block, those beyond the sensor's 400 channels too: the
    // sensor's summary counts each block that no line describes.
    std::vector<BlockEntry> entries;
    entries.reserve(listed.size());
    for (const std::uint16_t number : listed) entries.push_back(BlockEntry{number, {}});

    std::map<std::uint16_t, std::optional<RecordedFingerprint>> fingerprints;
    // Each listed number starts without a recorded fingerprint, so contains() tells listed blocks
    // from unlisted ones and at() below finds each entry.
    for (const std::uint16_t number : listed) fingerprints.emplace(number, std::nullopt);
    const std::string referencePrefix = ReferencePrefix(type);
    const std::string fingerprintPrefix = FingerprintPrefix(type);
    FingerprintLines fingerprintLines(type);
    // A list that fills the library's whole room may have left blocks out:
    // no line is taken for one of a block that is gone.
    const bool wholeList = listed.size() < static_cast<std::size_t>(MaxListedBlocks);
    const auto missing = [&](std::size_t at, std::uint16_t number, const std::string& line, bool reference) {
        if (wholeList) capture.Missing.push_back(MissingLine{at, number, line, reference});
    };
    for (std::size_t at = 0; at < profileLines.size(); ++at) {
        const std::string& line = profileLines[at];
        if (line.starts_with(referencePrefix)) {
            MergeReferenceLine(entries, type, line);
            const std::optional<std::uint16_t> number = KeyNumber(type, ReferenceKey(ReferenceText(line)));
            // Both references without a readable number and references to unlisted blocks are
            // counted; only the second kind can be recorded as missing.
            if (!number || !fingerprints.contains(*number)) ++capture.UnknownReferences;
            if (number && !fingerprints.contains(*number)) missing(at, *number, line, true);
        } else if (line.starts_with(fingerprintPrefix)) {
            const FingerprintLineRead read = fingerprintLines.Take(line, mark);
            // A fingerprint line without a number is passed over entirely.
            if (!read.Number) continue;
            // A hash in any readable line of the type sets this, even one of an unlisted block.
            if (read.Read && read.Read.Value().Hash) capture.ProfileHashes = true;
            const auto block = fingerprints.find(*read.Number);
            if (block == fingerprints.end()) missing(at, *read.Number, line, false);
            else if (read.Counts) block->second = RecordedFingerprint{at, read.Read};
        }
    }
    capture.Blocks.reserve(entries.size());
    for (const BlockEntry& entry : entries) {
        CapturedBlock block;
        block.Number = entry.Number;
        // New when no reference line merged a text into the entry.
        block.New = entry.Text.empty();
        block.Recorded = fingerprints.at(entry.Number);
        // A described block whose text IsDescribed does not accept is listed for editing by hand.
        if (!block.New && !IsDescribed(entry)) capture.HandEdits.push_back(entry.Number);
        capture.Blocks.push_back(std::move(block));
    }
    return capture;
}
