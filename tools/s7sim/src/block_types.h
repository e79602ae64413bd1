#pragma once
// The seven program block types of an S7 controller: their names in the
// configuration, their codes in the block directory telegrams and the
// sub-block code that the block information answers with.
#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string_view>

namespace s7sim {

struct BlockType {
    std::string_view Name;
    std::uint8_t Code;      // as in the list requests ('8' for OB, 'A' for DB, ...)
    std::uint8_t SubBlock;  // as in the block information answer
    std::uint8_t Language;  // the language a block of this type reports
};

// In ascending code order, the order in which the block counts are answered.
inline constexpr std::array<BlockType, 7> BlockTypes = {{
    {"OB", 0x38, 0x08, 0x01},
    {"DB", 0x41, 0x0A, 0x05},
    {"SDB", 0x42, 0x0B, 0x07},
    {"FC", 0x43, 0x0C, 0x01},
    {"SFC", 0x44, 0x0D, 0x01},
    {"FB", 0x45, 0x0E, 0x01},
    {"SFB", 0x46, 0x0F, 0x01},
}};

// Index into BlockTypes.
using BlockTypeIndex = std::size_t;

inline std::optional<BlockTypeIndex> BlockTypeByName(std::string_view name) {
    for (BlockTypeIndex i = 0; i < BlockTypes.size(); ++i)
        if (BlockTypes[i].Name == name) return i;
    return std::nullopt;
}

inline std::optional<BlockTypeIndex> BlockTypeByCode(std::uint8_t code) {
    for (BlockTypeIndex i = 0; i < BlockTypes.size(); ++i)
        if (BlockTypes[i].Code == code) return i;
    return std::nullopt;
}

}  // namespace s7sim
