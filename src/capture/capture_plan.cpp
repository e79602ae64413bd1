#include "capture/capture_plan.h"

#include <set>

#include "blocks/block_inventory.h"
#include "blocks/merge_block_references.h"

TypeCapture PlanTypeCapture(const BlockType& type, const std::vector<std::uint16_t>& listed,
                            const std::vector<std::string>& profileLines) {
    TypeCapture capture{type, listed.size(), {}, {}, 0};
    // Every listed block, those beyond the sensor's 400 channels too: the
    // sensor's summary counts each block that no line describes.
    std::vector<BlockEntry> entries;
    entries.reserve(listed.size());
    for (const std::uint16_t number : listed) entries.push_back(BlockEntry{number, {}});

    const std::set<std::uint16_t> listedSet(listed.begin(), listed.end());
    const std::string prefix = ReferencePrefix(type);
    for (const std::string& line : profileLines) {
        if (!line.starts_with(prefix)) continue;
        MergeReferenceLine(entries, type, line);
        const std::optional<std::uint16_t> number = KeyNumber(type, ReferenceKey(ReferenceText(line)));
        if (!number || !listedSet.contains(*number)) ++capture.UnknownReferences;
    }
    for (const BlockEntry& entry : entries) {
        if (entry.Text.empty()) capture.NewBlocks.push_back(NewBlock{entry.Number, "", false});
        else if (!IsDescribed(entry)) capture.HandEdits.push_back(entry.Number);
    }
    return capture;
}
