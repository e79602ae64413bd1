#include "capture/capture_plan.h"

#include <algorithm>
#include <set>

#include "blocks/block_entry.h"
#include "core/block_table.h"
#include "blocks/merge_block_references.h"

TypeCapture PlanTypeCapture(const std::string& typeWord, const std::vector<std::string>& listedKeys,
                            const std::vector<std::string>& profileLines) {
    TypeCapture capture;
    capture.Word = typeWord;
    capture.Listed = listedKeys.size();
    BlockTable table;
    const std::size_t used = std::min(listedKeys.size(), table.size());
    capture.LeftOut = listedKeys.size() - used;
    std::copy_n(listedKeys.begin(), used, table.begin());

    const std::set<std::string> listed(listedKeys.begin(), listedKeys.end());
    const std::string prefix = "* " + typeWord + ".";
    for (const std::string& line : profileLines) {
        if (!line.starts_with(prefix)) continue;
        MergeReferenceLine(table, line);
        if (!listed.contains(ReferenceKey(ReferenceText(line)))) ++capture.UnknownReferences;
    }
    for (std::size_t at = 0; at < used; ++at) {
        const std::string& entry = table[at];
        if (entry == listedKeys[at]) capture.NewBlocks.push_back(NewBlock{entry, "", false});
        else if (!IsDescribed(entry)) capture.HandEdits.push_back(listedKeys[at]);
    }
    return capture;
}
