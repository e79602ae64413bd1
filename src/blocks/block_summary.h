#pragma once
// The summary channels of the Xml document (Summary=On): counts of the
// blocks the profile does not describe and of the described blocks the
// controller does not list and, for a profile with fingerprint lines, of the
// changed blocks and of those that could not be verified, with limits that
// put the sensor into Warning and Error, so that the monitor alerts on a
// changed program. A channel's limit
// message is fixed when the monitor creates the channel, so the blocks
// behind the counts are named in the header text.
#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "blocks/block_inventory.h"

struct Controller;
struct Report;

// Whether the run writes the summary: asked for, a dialect with limit
// channels, the block list and the profile's references read without
// error, and no answer out of step or broken (otherwise the counts would be
// wrong).
bool SummaryWanted(bool asked, const Report& report, const Controller& plc, const BlockInventory& inventory);

// The blocks behind the two counts.
struct SummaryBlocks {
    // The names (such as "DB20") of the blocks the profile does not describe:
    // those whose status is New... or (None) in table order, then those
    // beyond the table that no reference describes, by number.
    std::vector<std::string> NotInProfile;
    // The reference texts (such as "DB.5: Valves") of the described blocks
    // that the controller does not list, in the profile's order.
    std::vector<std::string> Missing;
    // Whether the profile has fingerprint lines of the type, and the names
    // of the blocks whose check found a change or could not be made: those
    // of the table in table order, then those beyond it by number.
    bool Fingerprinted = false;
    std::vector<std::string> Changed;
    std::vector<std::string> NotVerified;
};

// The blocks behind the counts, from the findings of the table's entries,
// the blocks beyond the table (and the checks of those with a fingerprint)
// and the references. With noCheck nothing is read of the blocks beyond the
// table either.
SummaryBlocks SummaryBlocksOf(const BlockInventory& inventory, const std::vector<BlockFinding>& findings,
                              const std::map<std::uint16_t, FingerprintCheck>& beyondChecks, bool noCheck);

// The header text's end that names them, such as " | new: DB20, DB21 |
// missing: DB5 | changed: DB7": a part per count above 0, at most ten names
// each, then "and N more".
std::string SummaryNamesText(const SummaryBlocks& blocks);

// The channels "Blocks not in profile" and "Profile blocks missing", and
// for a fingerprinted profile "Blocks changed" and "Blocks not verified";
// the reference line of each missing block in the trace.
void WriteSummaryChannels(Report& report, const SummaryBlocks& blocks);
