#pragma once
// The records the Snap7 client fills, with the library's layouts.
#include <cstdint>

struct BlocksList {
    std::int32_t OBCount;
    std::int32_t FBCount;
    std::int32_t FCCount;
    std::int32_t SFBCount;
    std::int32_t SFCCount;
    std::int32_t DBCount;
    std::int32_t SDBCount;
};
static_assert(sizeof(BlocksList) == 28);

constexpr int BlockNumbersCapacity = 8192;
using BlockNumbers = std::uint16_t[BlockNumbersCapacity];

constexpr int BlockInfoSize = 89;
constexpr int BlockInfoNumberOffset = 4;  // the number of the block described, a native int32
constexpr int BlockInfoAuthorOffset = 62;
constexpr int BlockInfoFamilyOffset = 71;
constexpr int BlockInfoHeaderOffset = 80;
constexpr int BlockInfoTextWidth = 9;
struct BlockInfo {
    unsigned char Bytes[BlockInfoSize];
};
static_assert(sizeof(BlockInfo) == BlockInfoSize);
