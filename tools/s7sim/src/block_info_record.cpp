#include "block_info_record.h"

namespace s7sim {

namespace {

// The sizes and time stamps are not configurable; plausible constants do.
constexpr std::uint16_t InfoLength = 74;  // the record after this length field
constexpr std::uint32_t LoadMemoryLength = 142;
constexpr std::uint16_t CodeLength = 38;
constexpr std::uint16_t LocalDataLength = 20;
constexpr std::uint16_t DaysSince1984 = 14610;  // 2024-01-01
constexpr std::uint16_t LastDay = 0xFFFF;       // 2163-06-06
constexpr std::uint32_t MillisecondsOfDay = 36000000;
constexpr std::uint8_t BlockFlags = 0x01;
constexpr std::uint8_t Version = 0x01;

void PutTimeStamp(Bytes& out, TimeStamps stamps) {
    PutLong(out, MillisecondsOfDay);
    PutWord(out, stamps == TimeStamps::LastDay ? LastDay : DaysSince1984);
}

}  // namespace

Bytes BlockInfoRecord(BlockTypeIndex type, const Block& block, TimeStamps stamps) {
    const BlockType& info = BlockTypes[type];
    const bool dataBlock = info.Name == "DB" || info.Name == "SDB";
    Bytes out;
    PutByte(out, '0');
    PutByte(out, info.Code);
    PutWord(out, InfoLength);
    PutWord(out, 0);
    PutByte(out, 'p');
    PutByte(out, 'p');
    PutByte(out, 0);
    PutByte(out, BlockFlags);
    PutByte(out, info.Language);
    PutByte(out, info.SubBlock);
    PutWord(out, block.Number);
    PutLong(out, LoadMemoryLength);
    PutLong(out, 0);            // no know-how protection
    PutTimeStamp(out, stamps);  // code
    PutTimeStamp(out, stamps);  // interface
    PutWord(out, 0);            // SBB length
    PutWord(out, 0);            // additional length
    PutWord(out, dataBlock ? 0 : LocalDataLength);
    PutWord(out, CodeLength);
    PutBytes(out, block.Author);
    PutBytes(out, block.Family);
    PutBytes(out, block.Header);
    PutByte(out, Version);
    PutByte(out, 0);
    PutWord(out, static_cast<unsigned>(block.Number ^ 0x5A5A));  // a checksum that differs per block
    PutLong(out, 0);
    PutLong(out, 0);
    return out;
}

}  // namespace s7sim
