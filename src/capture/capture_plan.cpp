#include "capture/capture_plan.h"

#include <set>

#include "blocks/block_entry.h"
#include "blocks/merge_block_references.h"

TypeCapture PlanTypeCapture(const std::string& typeWord, const std::vector<std::string>& listedKeys,
                            const std::vector<std::string>& profileLines) {
    TypeCapture capture;
    capture.Word = typeWord;
    capture.Listed = listedKeys.size();
    // Every listed block, those beyond the sensor's 400 channels too: the
    // sensor's summary counts each block that no line describes.
    std::vector<std::string> entries = listedKeys;

    const std::set<std::string> listed(listedKeys.begin(), listedKeys.end());
    const std::string prefix = "* " + typeWord + ".";
    for (const std::string& line : profileLines) {
        if (!line.starts_with(prefix)) continue;
        MergeReferenceLine(entries, line);
        if (!listed.contains(ReferenceKey(ReferenceText(line)))) ++capture.UnknownReferences;
    }
    for (std::size_t at = 0; at < entries.size(); ++at) {
        const std::string& entry = entries[at];
        if (entry == listedKeys[at]) capture.NewBlocks.push_back(NewBlock{entry, "", false});
        else if (!IsDescribed(entry)) capture.HandEdits.push_back(listedKeys[at]);
    }
    return capture;
}
