/*
 * Builds a block's information record: '0', the type code, the length 74 and a zero word ahead of
 * the shared header and trailer. DamageChecksum flips one bit of that record's checksum.
 */
#include "block_info_record.h"

namespace s7sim {

namespace {

constexpr std::uint16_t InfoLength = 74;  // the record after this length field
constexpr std::size_t ChecksumLowByteAt = 69;

}  // namespace

Bytes BlockInfoRecord(BlockTypeIndex type, const Block& block, TimeStamps stamps) {
    Bytes out;
    PutByte(out, '0');
    PutByte(out, BlockTypes[type].Code);
    PutWord(out, InfoLength);
    PutWord(out, 0);
    PutBytes(out, BlockHeader(type, block, HeaderPlace::InformationRecord, stamps));
    PutBytes(out, BlockTrailer(block));
    return out;
}

void DamageChecksum(Bytes& record) {
    if (record.size() > ChecksumLowByteAt) record[ChecksumLowByteAt] ^= 0x01;
}

}  // namespace s7sim
