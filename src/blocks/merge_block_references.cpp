#include "blocks/merge_block_references.h"

#include <string_view>

#include "blocks/block_entry.h"
#include "output/result_writers.h"
#include "core/run_context.h"
#include "core/text.h"

std::string ReferenceText(const std::string& line) { return CapCopy(std::string_view(line).substr(2)); }

void MergeReferenceLine(BlockTable& table, const std::string& line) {
    const std::string text = ReferenceText(line);
    const std::string key = ReferenceKey(text);
    for (std::string& entry : table) {
        if (entry.empty()) break;
        if (entry == key) entry = text;
    }
}

void MergeBlockReferences(RunContext& ctx) {
    const std::string prefix = "* " + ctx.BlockTypeWord + ".";
    platform::TextFileReader profile = platform::OpenTextFile(ctx.ProfilePath);
    for (std::string line; platform::ReadLine(profile, line);) {
        if (!line.starts_with(prefix)) continue;
        MergeReferenceLine(ctx.Blocks, line);
        const std::string text = ReferenceText(line);
        if (IsDescribed(text)) ctx.DescribedBlocks.insert(ReferenceKey(text));
    }
    ctx.ReferencesRead = profile.File && !profile.Failed;
    if (!ctx.ReferencesRead) ReportError(ctx, "Profile " + ctx.ProfilePath + " cannot be read");
}
