#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "blocks/block_inventory.h"

struct Controller;
struct Report;

// Asks the controller for its block counts and the numbers of the
// inventory's type: the table takes the first of them, Listed all.
void FillBlockTable(Controller& plc, Report& report, BlockInventory& inventory);

// What makes a delivered list contradict itself, such as "DB32 listed twice"
// or "226 numbers listed, 300 counted" (the count only when the list is
// complete); empty for a sound list. Such a list is a broken answer, not the
// controller's blocks.
std::string ListContradiction(const BlockType& type, const std::vector<std::uint16_t>& numbers,
                              std::optional<std::size_t> counted);
