#pragma once
// The summary channels: counts of the blocks the profile does not describe
// and of the described blocks the controller does not list and, for a
// profile with fingerprint lines, of the changed blocks and of those that
// could not be verified, with limits that put the sensor into Warning and
// Error, so that the monitor alerts on a changed program. A channel's limit
// message is fixed when the monitor creates the channel, so the blocks
// behind the counts are named in the header text.
#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "blocks/block_inventory.h"
#include "core/run_summary.h"

struct Controller;
struct Report;

// Whether the inventory can be summed up: the block list and the profile's
// references read without error, and no answer out of step or broken
// (otherwise the counts would be wrong).
bool InventoryCounted(const Controller& plc, const BlockInventory& inventory);

// The blocks behind the counts, from the findings of the table's entries,
// the blocks beyond the table (and the checks of those with a fingerprint)
// and the references. With noCheck nothing is read of the blocks beyond the
// table either.
SummaryBlocks SummaryBlocksOf(const BlockInventory& inventory, const std::vector<BlockFinding>& findings,
                              const std::map<std::uint16_t, FingerprintFinding>& beyondChecks, bool noCheck);

// The header text's end that names them, such as " | new: DB20, DB21 |
// missing: DB5 | changed: DB7": a part per count above 0, at most ten names
// each, then "and N more".
std::string SummaryNamesText(const SummaryBlocks& blocks);

// The summary channels, in every dialect (WriteCountChannel): "Blocks not
// in profile" and "Profile blocks missing", and "Blocks changed" and "Blocks
// not verified" for a fingerprinted profile or when fingerprintCounts asks
// for them; the reference line of each missing block in the trace.
void WriteSummaryCounts(Report& report, const SummaryBlocks& blocks, bool fingerprintCounts);
