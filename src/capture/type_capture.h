#pragma once
// What the capture found for one block type.
#include <cstddef>
#include <string>
#include <vector>

// A listed block that the profile does not describe: its key ("DB.10:") and
// the description read for it (empty: the controller gave no text).
struct NewBlock {
    std::string Key;
    std::string Description;
    bool Refused = false;  // the controller refused its block information
};

struct TypeCapture {
    std::string Word;
    std::size_t Listed = 0;  // blocks the controller listed
    std::vector<NewBlock> NewBlocks;
    // Blocks that a reference line with a single character after the colon
    // sets: no later line can describe them.
    std::vector<std::string> HandEdits;
    std::size_t UnknownReferences = 0;  // reference lines of blocks not listed
};
