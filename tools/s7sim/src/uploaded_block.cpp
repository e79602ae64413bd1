#include "uploaded_block.h"

namespace s7sim {

namespace {

// SplitMix64: a generator whose every state is valid, the same on every
// platform, and whose neighbouring seeds give unrelated sequences.
class CodeSequence {
  public:
    explicit CodeSequence(std::uint64_t seed) : State(seed) {}

    std::uint64_t Next() {
        std::uint64_t z = (State += 0x9E3779B97F4A7C15u);
        z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9u;
        z = (z ^ (z >> 27)) * 0x94D049BB133111EBu;
        return z ^ (z >> 31);
    }

  private:
    std::uint64_t State;
};

// The interface part's seeds have the top bit set: no code seed gives them.
constexpr std::uint64_t InterfaceSeedBit = std::uint64_t{1} << 63;

// The first length bytes of the sequence, each number's bytes big-endian.
Bytes SequenceBytes(std::uint64_t seed, std::size_t length) {
    CodeSequence sequence(seed);
    Bytes bytes;
    bytes.reserve(length);
    while (bytes.size() < length) {
        const std::uint64_t bits = sequence.Next();
        for (int shift = 56; shift >= 0 && bytes.size() < length; shift -= 8) PutByte(bytes, (bits >> shift) & 0xFF);
    }
    return bytes;
}

std::uint64_t BlockSeed(BlockTypeIndex type, const Block& block, std::uint32_t seed) {
    return std::uint64_t{BlockTypes[type].Code} << 48 | std::uint64_t{block.Number} << 32 | seed;
}

}  // namespace

Bytes BlockCode(BlockTypeIndex type, const Block& block) {
    return SequenceBytes(BlockSeed(type, block, block.Info.CodeSeed.value_or(0)), Mc7Length(block));
}

Bytes BlockInterface(BlockTypeIndex type, const Block& block) {
    return SequenceBytes(InterfaceSeedBit | BlockSeed(type, block, block.Info.InterfaceSeed.value_or(0)),
                         block.Info.InterfaceBytes.value_or(0));
}

Bytes UploadedBlock(BlockTypeIndex type, const Block& block, TimeStamps stamps) {
    Bytes out = BlockHeader(type, block, HeaderPlace::UploadedBlock, stamps);
    PutBytes(out, BlockCode(type, block));
    PutBytes(out, BlockInterface(type, block));
    PutBytes(out, BlockTrailer(block));
    return out;
}

}  // namespace s7sim
