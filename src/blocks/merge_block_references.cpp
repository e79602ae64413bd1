#include "blocks/merge_block_references.h"

#include <set>
#include <string_view>

#include "blocks/block_entry.h"
#include "core/run_context.h"
#include "core/text.h"
#include "output/result_writers.h"

namespace {

// An entry that is still its block's bare key takes the reference text; once
// it has taken one with anything after the colon, no later line changes it.
void MergeIntoEntry(std::string& entry, const std::string& key, const std::string& text) {
    if (entry == key) entry = text;
}

// The listed blocks that have no entry in the table, each entry its bare key.
std::map<std::string, std::string> EntriesBeyondTable(const BlockTable& table, const std::set<std::string>& listed) {
    std::map<std::string, std::string> beyond;
    for (const std::string& key : listed) beyond.emplace(key, key);
    for (const std::string& entry : table) {
        if (entry.empty()) break;
        beyond.erase(ReferenceKey(entry));
    }
    return beyond;
}

}  // namespace

std::string ReferenceText(const std::string& line) { return CapCopy(std::string_view(line).substr(2)); }

void MergeReferenceLine(std::span<std::string> entries, const std::string& line) {
    const std::string text = ReferenceText(line);
    const std::string key = ReferenceKey(text);
    for (std::string& entry : entries) {
        if (entry.empty()) break;
        MergeIntoEntry(entry, key, text);
    }
}

void MergeBlockReferences(RunContext& ctx) {
    ctx.BlocksBeyondTable = EntriesBeyondTable(ctx.Blocks, ctx.ListedBlocks);
    const std::string prefix = "* " + ctx.BlockTypeWord + ".";
    std::set<std::string> described;
    const platform::TextFileLines profile = platform::ReadTextFile(ctx.ProfilePath);
    for (const std::string& line : profile.Lines) {
        if (!line.starts_with(prefix)) continue;
        MergeReferenceLine(ctx.Blocks, line);
        const std::string text = ReferenceText(line);
        const std::string key = ReferenceKey(text);
        if (const auto beyond = ctx.BlocksBeyondTable.find(key); beyond != ctx.BlocksBeyondTable.end()) {
            MergeIntoEntry(beyond->second, key, text);
        }
        if (IsDescribed(text) && described.insert(key).second) ctx.DescribingReferences.push_back(text);
    }
    ctx.ReferencesRead = profile.Read;
    if (!ctx.ReferencesRead) ReportError(ctx, "Profile " + ctx.ProfilePath + " cannot be read");
}
