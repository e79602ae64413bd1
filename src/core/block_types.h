#pragma once
// The seven block types a run can inventory: the word that names a type on
// the command line and in the profile, the code by which Snap7 asks for it,
// and its index, the position in this table.
#include <algorithm>
#include <array>
#include <optional>
#include <span>
#include <string_view>

struct BlockType {
    std::string_view Word;
    int Code;
    int Index;
};

constexpr std::array<BlockType, 7> BlockTypes = {{
    {"OB", 0x38, 0},
    {"FB", 0x45, 1},
    {"FC", 0x43, 2},
    {"DB", 0x41, 3},
    {"SFB", 0x46, 4},
    {"SFC", 0x44, 5},
    {"SDB", 0x42, 6},
}};

// The type whose word equals the given word exactly; none for any other word.
constexpr std::optional<BlockType> BlockTypeNamed(std::string_view word) {
    for (const BlockType& type : BlockTypes) {
        if (word == type.Word) return type;
    }
    return std::nullopt;
}

// Whether the type is one of the types.
inline bool IsAmong(std::span<const BlockType> types, const BlockType& type) {
    return std::ranges::find(types, type.Index, &BlockType::Index) != types.end();
}
