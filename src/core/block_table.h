#pragma once
#include <array>
#include <string>

// 400 run-wide entries; an empty text marks a free entry. A used entry is
// the block type, ".", the block number and ":", optionally followed by a
// blank and the block's description.
constexpr std::size_t BlockTableSize = 400;
using BlockTable = std::array<std::string, BlockTableSize>;
