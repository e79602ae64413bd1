#pragma once
#include <cstddef>
#include <cstdint>
#include <string>

#include "blocks/block_table.h"

struct RunContext;

// Asks the controller for its block counts and the numbers of the requested
// type, and writes one entry per block from position 1 on.
void FillBlockTable(RunContext& ctx);

// The entries for the delivered numbers, in their order, at most the table's
// size; answers how many numbers were left out.
std::size_t WriteBlockEntries(BlockTable& table, const std::string& typeWord, const std::uint16_t* numbers,
                              std::size_t count);
