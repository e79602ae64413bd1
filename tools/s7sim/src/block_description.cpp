/*
 * Builds the two halves of a block's description from its block line, filling each field the line
 * leaves unset with a constant default. BlockHeader writes two 'p' bytes, the place byte, flags,
 * language, the type's sub-block code, the number, the load size, the code and interface time
 * stamps, and four sizes. BlockTrailer writes the author, family and header texts, then the
 * version, the checksum and zero padding. The information record and the uploaded block both call
 * these, so they agree field by field.
 */
#include "block_description.h"

namespace s7sim {

namespace {

// What a block line leaves out: plausible constants.
constexpr std::uint32_t LoadMemoryLength = 142;
constexpr std::uint16_t CodeLength = 38;
constexpr std::uint16_t LocalDataLength = 20;             // of a code block; a data block has none
constexpr BlockTimeStamp PlausibleDate{14610, 36000000};  // 2024-01-01 10:00:00
constexpr std::uint16_t LastDay = 0xFFFF;                 // 2163-06-06
constexpr std::uint8_t BlockFlags = 0x01;
constexpr std::uint8_t Version = 0x01;
constexpr std::uint16_t ChecksumPattern = 0x5A5A;  // with the number: a checksum that differs per block

// Six bytes: the milliseconds of the day as a long, then the day count as a word. LastDay replaces
// only the day, so the milliseconds still come from the configured stamp or the default.
void PutTimeStamp(Bytes& out, const std::optional<BlockTimeStamp>& configured, TimeStamps stamps) {
    const BlockTimeStamp stamp = configured.value_or(PlausibleDate);
    PutLong(out, stamp.MillisecondsOfDay);
    PutWord(out, stamps == TimeStamps::LastDay ? LastDay : stamp.DaysSince1984);
}

}  // namespace

// Without a configured MC7 size this is 38, and BlockHeader announces whichever value applies.
std::uint16_t Mc7Length(const Block& block) { return block.Info.Mc7Size.value_or(CodeLength); }

Bytes BlockHeader(BlockTypeIndex type, const Block& block, HeaderPlace place, TimeStamps stamps) {
    const BlockType& info = BlockTypes[type];
    const BlockInfoSettings& set = block.Info;
    // Only DB and SDB count as data blocks here, and they default to no local data instead of
    // LocalDataLength.
    const bool dataBlock = info.Name == "DB" || info.Name == "SDB";
    Bytes out;
    PutByte(out, 'p');
    PutByte(out, 'p');
    PutByte(out, place == HeaderPlace::UploadedBlock ? 1 : 0);
    PutByte(out, set.Flags.value_or(BlockFlags));
    PutByte(out, set.Language.value_or(info.Language));
    PutByte(out, info.SubBlock);
    PutWord(out, block.Number);
    PutLong(out, set.LoadSize.value_or(LoadMemoryLength));
    PutLong(out, 0);                               // no know-how protection
    PutTimeStamp(out, set.CodeDate, stamps);       // code
    PutTimeStamp(out, set.InterfaceDate, stamps);  // interface
    PutWord(out, set.SbbLength.value_or(0));       // SBB length
    PutWord(out, 0);                               // additional length
    PutWord(out, set.LocalData.value_or(dataBlock ? 0 : LocalDataLength));
    PutWord(out, Mc7Length(block));
    return out;
}

Bytes BlockTrailer(const Block& block) {
    const BlockInfoSettings& set = block.Info;
    Bytes out;
    PutBytes(out, block.Author);
    PutBytes(out, block.Family);
    PutBytes(out, block.Header);
    PutByte(out, set.Version.value_or(Version));
    PutByte(out, 0);
    // Without a configured checksum, the number XOR 0x5A5A: block 10 (0x000A) gives 0x5A50, so
    // each number gets its own checksum.
    PutWord(out, set.Checksum.value_or(static_cast<std::uint16_t>(block.Number ^ ChecksumPattern)));
    PutLong(out, 0);
    PutLong(out, 0);
    return out;
}

}  // namespace s7sim
