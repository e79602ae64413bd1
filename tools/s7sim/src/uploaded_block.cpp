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

}  // namespace

Bytes BlockCode(BlockTypeIndex type, const Block& block) {
    const std::uint64_t seed = std::uint64_t{BlockTypes[type].Code} << 48 | std::uint64_t{block.Number} << 32 |
                               block.Info.CodeSeed.value_or(0);
    CodeSequence sequence(seed);
    Bytes code;
    const std::size_t length = Mc7Length(block);
    code.reserve(length);
    while (code.size() < length) {
        const std::uint64_t bits = sequence.Next();
        for (int shift = 56; shift >= 0 && code.size() < length; shift -= 8) PutByte(code, (bits >> shift) & 0xFF);
    }
    return code;
}

Bytes UploadedBlock(BlockTypeIndex type, const Block& block, TimeStamps stamps) {
    Bytes out = BlockHeader(type, block, HeaderPlace::UploadedBlock, stamps);
    PutBytes(out, BlockCode(type, block));
    PutBytes(out, BlockTrailer(block));
    return out;
}

}  // namespace s7sim
