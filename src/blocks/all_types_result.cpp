/*
 * Runs the check of every block type over one connection: it reads the block counts, lists each
 * type, merges the profile's references into the listed inventories, checks each listed block's
 * fingerprint, and writes the header text and the count channels. ListEveryType records a type
 * whose list fails in the summary and drops it, so no later step sees that type. CheckEveryType
 * walks the inventories in list order and tells each one how many reads the later types still
 * need. The controller's BrokenAnswer flag is tested before the checks and again after them, and
 * any failed condition returns before the header text and counts are written.
 */
#include "blocks/all_types_result.h"

#include <optional>
#include <vector>

#include "blocks/block_examination.h"
#include "blocks/block_inventory.h"
#include "blocks/block_summary.h"
#include "blocks/fill_block_table.h"
#include "blocks/header_text.h"
#include "blocks/merge_block_references.h"
#include "core/argument_line.h"
#include "core/run_summary.h"
#include "output/report.h"
#include "output/result_writers.h"
#include "plc/controller.h"

namespace {

void Append(std::vector<FoundBlock>& into, const std::vector<FoundBlock>& blocks) {
    into.insert(into.end(), blocks.begin(), blocks.end());
}

// One type's blocks after those of the types before it.
void AppendBlocks(SummaryBlocks& into, const SummaryBlocks& blocks) {
    Append(into.NotInProfile, blocks.NotInProfile);
    Append(into.Missing, blocks.Missing);
    // Block lists are joined in type order, and Fingerprinted stays true once any type had a
    // fingerprint.
    into.Fingerprinted = into.Fingerprinted || blocks.Fingerprinted;
    Append(into.Changed, blocks.Changed);
    Append(into.NotVerified, blocks.NotVerified);
}

// The inventories of the types whose list was read, those without blocks
// too (which are not asked for); each other type is noted as not listed.
std::vector<BlockInventory> ListEveryType(Controller& plc, Report& report, const BlockCounts& counts,
                                          RunSummary& summary) {
    std::vector<BlockInventory> listed;
    for (const BlockType& type : BlockTypes) {
        BlockInventory inventory(type);
        const Result<> read = ListTypeBlocks(plc, report, inventory, counts, ListTypeStep(type));
        // A type whose list read fails is recorded with its reason and left out of the returned
        // inventories.
        if (!read) {
            summary.NotListed.push_back({std::string(type.Word), read.Reason()});
            continue;
        }
        // Listed is indexed by the type's Index, and a type never listed keeps no value, which
        // WriteAllTypesCounts uses to skip its channel.
        summary.Listed[static_cast<std::size_t>(type.Index)] = inventory.Listed.size();
        listed.push_back(std::move(inventory));
    }
    return listed;
}

// No type that has blocks was listed: there is nothing to count.
bool NoTypeListed(const BlockCounts& counts, const RunSummary& summary) {
    std::size_t withBlocks = 0;
    for (const BlockType& type : BlockTypes) withBlocks += counts.Of(type) > 0 ? 1 : 0;
    // This compares only counts, for example 3 OB, 0 FC and 5 DB give withBlocks 2, and the result
    // is true once two types sit in NotListed; a controller without any blocks is never treated as
    // unlisted.
    return withBlocks > 0 && summary.NotListed.size() == withBlocks;
}

// This is false as soon as one inventory's profile references were not read, and true for an empty
// list.
bool ReferencesRead(const std::vector<BlockInventory>& inventories) {
    for (const BlockInventory& inventory : inventories) {
        if (!inventory.ReferencesRead) return false;
    }
    return true;
}

// Every listed block checked against its fingerprint line, type by type.
SummaryBlocks CheckEveryType(Controller& plc, Report& report, std::vector<BlockInventory>& inventories) {
    // Each inventory's reads are counted first so that readsAfter holds the reads the later types
    // still need, for example reads of 4, 2 and 3 give 5, 3 and 0 as each type is checked.
    std::vector<std::size_t> reads;
    std::size_t readsAfter = 0;
    for (const BlockInventory& inventory : inventories) {
        reads.push_back(CheckReads(inventory));
        readsAfter += reads.back();
    }
    SummaryBlocks blocks;
    for (std::size_t at = 0; at < inventories.size(); ++at) {
        readsAfter -= reads[at];
        // noCheck is passed as false because this path runs only when the comparison was asked
        // for.
        const ListedFindings findings = CheckListedBlocks(plc, report, inventories[at], false, readsAfter);
        AppendBlocks(blocks, SummaryBlocksOf(inventories[at], findings.Table, findings.Beyond, false));
    }
    return blocks;
}

void WriteAllTypesCounts(Report& report, const RunSummary& summary) {
    WriteCountChannel(report, "Blocks on controller", ListedBlocks(summary));
    // The alert counts are written only when blocks were compared, and the per-type channels
    // follow for the listed types only.
    if (summary.Compared) WriteSummaryCounts(report, summary.Blocks, true);
    for (const BlockType& type : BlockTypes) {
        if (const std::optional<std::size_t> listed = summary.Listed[static_cast<std::size_t>(type.Index)])
            WriteCountChannel(report, std::string(type.Word) + " blocks", *listed);
    }
}

}  // namespace

void WriteAllTypesResult(Controller& plc, Report& report, const RunRequest& request, const std::string& description,
                         const std::string& profilePath) {
    const std::optional<std::string> start = RunText(report.Result, request, description);
    RunSummary summary;
    summary.AllTypes = true;
    summary.Compared = !request.NoCheck;
    const Result<BlockCounts> counts = ReadBlockCounts(plc, report);
    std::vector<BlockInventory> inventories;
    if (counts) inventories = ListEveryType(plc, report, counts.Value(), summary);
    if (counts && summary.Compared) MergeBlockReferences(report, inventories, profilePath);
    // With NoChk no profile is merged, so the references count as read.
    const bool merged = !summary.Compared || ReferencesRead(inventories);
    // Counting needs the block counts, at least one listed type where some types have blocks, the
    // profile's references and no broken answer so far; otherwise the fingerprint checks are
    // skipped too.
    bool counted = counts && !NoTypeListed(counts.Value(), summary) && merged && !plc.BrokenAnswer;
    if (counted && summary.Compared) summary.Blocks = CheckEveryType(plc, report, inventories);
    // An answer out of step among the reads leaves nothing to sum up.
    counted = counted && !plc.BrokenAnswer;
    if (!counted) return;
    WriteRunText(report, start, SummaryNamesText(summary.Blocks));
    WriteAllTypesCounts(report, summary);
    ReportSummary(report, summary);
}
