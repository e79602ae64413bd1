#pragma once
#include <array>
#include <optional>
#include <string>

#include "plc/s7_records.h"

// The seven block types a run can inventory, in the order of their index,
// with the S7 block type code that the client expects.
struct BlockType {
    const char* Name;
    int Code;
};
constexpr std::array<BlockType, 7> BlockTypes = {{
    {"OB", 0x38}, {"FB", 0x45}, {"FC", 0x43}, {"DB", 0x41}, {"SFB", 0x46}, {"SFC", 0x44}, {"SDB", 0x42},
}};

// The code of the type whose name equals the word exactly.
std::optional<int> BlockTypeCodeOf(const std::string& word);

// The listed count of the type whose name equals the word; 0 for any other word.
int CountOfType(const BlocksList& list, const std::string& word);
