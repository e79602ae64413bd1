#pragma once
// Byte buffers and the big-endian words that every S7 and ISO field uses.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <iterator>
#include <span>
#include <vector>

namespace s7sim {

using Bytes = std::vector<std::uint8_t>;
using ByteView = std::span<const std::uint8_t>;

inline void PutByte(Bytes& out, unsigned value) { out.push_back(static_cast<std::uint8_t>(value)); }

inline void PutWord(Bytes& out, unsigned value) {
    PutByte(out, (value >> 8) & 0xFF);
    PutByte(out, value & 0xFF);
}

inline void PutLong(Bytes& out, std::uint32_t value) {
    PutWord(out, value >> 16);
    PutWord(out, value & 0xFFFF);
}

// Appended through a back inserter into reserved room: g++ 12 warns falsely
// about a range insert (at -O2) and a resize (at -O3) of a vector that was
// just grown byte by byte.
inline void PutBytes(Bytes& out, ByteView bytes) {
    out.reserve(out.size() + bytes.size());
    std::copy(bytes.begin(), bytes.end(), std::back_inserter(out));
}

inline void SetWordAt(Bytes& out, std::size_t at, unsigned value) {
    out[at] = static_cast<std::uint8_t>((value >> 8) & 0xFF);
    out[at + 1] = static_cast<std::uint8_t>(value & 0xFF);
}

inline std::uint16_t WordAt(ByteView in, std::size_t at) {
    return static_cast<std::uint16_t>((in[at] << 8) | in[at + 1]);
}

}  // namespace s7sim
