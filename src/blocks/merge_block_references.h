#pragma once
#include <span>
#include <string>

struct RunContext;

// The second pass over the profile: each block reference line of the run's
// type replaces the entry of its block, in the table or, for a listed block
// beyond the table, in ctx.BlocksBeyondTable; the first line that describes
// each block is noted for the summary.
void MergeBlockReferences(RunContext& ctx);

// One reference line (already known to carry the run's prefix) merged into
// the entries (the table, or the capture's list): every entry before the
// first empty one that equals its key becomes the reference text.
void MergeReferenceLine(std::span<std::string> entries, const std::string& line);

// A reference line's text: after its "* ", at most 99 characters.
std::string ReferenceText(const std::string& line);
