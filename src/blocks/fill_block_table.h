#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "blocks/block_inventory.h"
#include "core/result.h"

struct Controller;
struct Report;

// Asks the controller for its block counts and the numbers of the
// inventory's type: the table takes the first of them, Listed all. When the
// list was not read whole, why (as ListTypeBlocks, or the counts' failure
// as reported).
Result<> FillBlockTable(Controller& plc, Report& report, BlockInventory& inventory);

// The step of a type's list in the reports of a run of every type, which
// names the type ("List Blocks of Type SFB"); a run of one type leaves it
// out.
std::string ListTypeStep(const BlockType& type);

// The block counts of every type, asked once per run; when the run may ask
// nothing more or the controller refuses them (reported), why.
Result<BlockCounts> ReadBlockCounts(Controller& plc, Report& report);

// The numbers of the inventory's type as counts gives them: the table takes
// the first of them, Listed all. A type without blocks is not asked for.
// Reported under the step's name; when the list was not read whole, why
// (the failure as reported, or why nothing more was asked).
Result<> ListTypeBlocks(Controller& plc, Report& report, BlockInventory& inventory, const BlockCounts& counts,
                        const std::string& step);

// What makes a delivered list contradict itself, such as "DB32 listed twice"
// or "226 numbers listed, 300 counted" (the count only when the list is
// complete); empty for a sound list. Such a list is a broken answer, not the
// controller's blocks.
std::string ListContradiction(const BlockType& type, const std::vector<std::uint16_t>& numbers,
                              std::optional<std::size_t> counted);
