#pragma once
// The two summary channels of the Xml document (Summary=On): counts of the
// blocks the profile does not describe and of the described blocks the
// controller does not list, with limits that put the sensor into Warning and
// Error, so that the monitor alerts on a changed program.
#include <array>
#include <cstddef>
#include <map>
#include <set>
#include <string>

#include "core/block_table.h"

struct RunContext;

// Whether the run writes the summary: asked for, the Xml dialect, the block
// list and the profile's references read without error, and no answer out
// of step or broken (otherwise the counts would be wrong).
bool SummaryWanted(const RunContext& ctx);

// The blocks whose status (one per used table entry, null for a free one) is
// New... or (None).
std::size_t NotInProfileCount(const std::array<const char*, BlockTableSize>& statuses);

// The entries beyond the table (by key, as in ctx.BlocksBeyondTable) that
// no reference describes: their status would be New... or (None).
std::size_t UndescribedCount(const std::map<std::string, std::string>& entries);

// The described blocks (keys such as "DB.10:") that are not listed.
std::size_t MissingCount(const std::set<std::string>& described, const std::set<std::string>& listed);

// The two channels, "Blocks not in profile" and "Profile blocks missing".
void WriteSummaryChannels(RunContext& ctx, std::size_t notInProfile);
