/*
 * Writes one type's summary: it checks the listed blocks, gathers the summary lists, then writes
 * the header text, the count channels and the summary record.
 */
#include "blocks/summary_result.h"

#include <optional>

#include "blocks/block_examination.h"
#include "blocks/block_summary.h"
#include "blocks/header_text.h"
#include "core/argument_line.h"
#include "core/run_summary.h"
#include "output/report.h"
#include "output/result_writers.h"

void WriteSummaryResult(Controller& plc, Report& report, BlockInventory& inventory, const RunRequest& request,
                        const std::string& description) {
    // The header start is taken before the checks, so a failure that they report does not take it
    // away.
    const std::optional<std::string> start = RunText(report.Result, request, description);
    RunSummary summary;
    if (InventoryCounted(plc, inventory)) {
        const ListedFindings findings = CheckListedBlocks(plc, report, inventory, request.NoCheck, 0);
        summary.Blocks = SummaryBlocksOf(inventory, findings.Table, findings.Beyond, request.NoCheck);
    }
    // An answer out of step among the reads leaves nothing to sum up.
    const bool counted = InventoryCounted(plc, inventory);
    if (!counted) return;
    WriteRunText(report, start, SummaryNamesText(summary.Blocks));
    WriteSummaryCounts(report, summary.Blocks, false);
    // Listed holds every listed block, those beyond the table included, and its slot is chosen by
    // the type's index.
    summary.Listed[static_cast<std::size_t>(inventory.Type.Index)] = inventory.Listed.size();
    ReportSummary(report, summary);
}
