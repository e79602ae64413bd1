#pragma once
// A channel's texts as every dialect writes them: its name, its value and
// its unit. Pure text rules.
#include <string>

#include "core/block_finding.h"
#include "core/run_result.h"

// A block channel's unit: "Changed!" for a changed block, whatever its
// status; else its status: "(Done)", "New...", "(None)".
std::string BlockUnitText(const BlockFinding& finding);

const std::string& ChannelNameOf(const ResultChannel& channel);
// The block's number, or the count.
std::string ChannelValueText(const ResultChannel& channel);
// A block channel's unit (BlockUnitText); empty for a count.
std::string ChannelUnitText(const ResultChannel& channel);
