#pragma once
// The records the Snap7 client fills, with the library's layouts.
#include <cstddef>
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

// The most block numbers one list of a type can hold.
constexpr int MaxListedBlocks = 8192;
using BlockNumbers = std::uint16_t[MaxListedBlocks];

// Byte-packed, as the library lays it out. A record may then lie at any
// address, and so may its int32 fields: read them by value, never bind a
// reference or pointer to them.
// Each text holds up to 8 characters and a NUL, which the library does not
// always write.
#pragma pack(push, 1)
struct BlockInfo {
    std::int32_t BlkType;
    std::int32_t BlkNumber;
    std::int32_t BlkLang;
    std::int32_t BlkFlags;
    std::int32_t MC7Size;
    std::int32_t LoadSize;
    std::int32_t LocalData;
    std::int32_t SBBLength;
    std::int32_t CheckSum;
    std::int32_t Version;
    char CodeDate[11];
    char IntfDate[11];
    char Author[9];
    char Family[9];
    char Header[9];
};
#pragma pack(pop)
static_assert(sizeof(BlockInfo) == 89);
static_assert(offsetof(BlockInfo, BlkNumber) == 4);
static_assert(offsetof(BlockInfo, CodeDate) == 40);
static_assert(offsetof(BlockInfo, IntfDate) == 51);
static_assert(offsetof(BlockInfo, Author) == 62);
static_assert(offsetof(BlockInfo, Family) == 71);
static_assert(offsetof(BlockInfo, Header) == 80);
