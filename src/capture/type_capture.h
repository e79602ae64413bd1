#pragma once
// What the capture found for one block type.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "core/block_types.h"

// A listed block that the profile does not describe, and the description
// read for it (empty: the controller gave no text).
struct NewBlock {
    std::uint16_t Number = 0;
    std::string Description;
    bool Refused = false;  // the controller refused its block information
};

struct TypeCapture {
    BlockType Type;
    std::size_t Listed = 0;  // blocks the controller listed
    std::vector<NewBlock> NewBlocks;
    // Blocks that a reference line with a single character after the colon
    // sets: no later line can describe them.
    std::vector<std::uint16_t> HandEdits;
    std::size_t UnknownReferences = 0;  // reference lines of blocks not listed
};
