#pragma once
#include <span>
#include <string>

#include "blocks/block_inventory.h"

struct Report;

// The second pass over the profile at the path: each block reference line of
// the inventory's type sets the entry of its block, in the table or beyond
// it; the first line that describes each block is noted for the summary,
// and the first fingerprint line of each block gives its recorded information.
void MergeBlockReferences(Report& report, BlockInventory& inventory, const std::string& profilePath);
// The same for the inventories of several types, in one pass.
void MergeBlockReferences(Report& report, std::span<BlockInventory> inventories, const std::string& profilePath);

// One reference line (already known to carry the type's prefix "* DB.")
// merged into the entries (the table, or the capture's list): an entry of
// the block it names that nothing has set yet takes the reference's text.
void MergeReferenceLine(std::span<BlockEntry> entries, const BlockType& type, const std::string& line);

// A reference line's text: after its "* ", at most 99 characters.
std::string ReferenceText(const std::string& line);

// The start of the type's reference lines: "* DB.".
std::string ReferencePrefix(const BlockType& type);
