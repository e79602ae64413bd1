#pragma once
// The protocol values that tests build frames, answers and scripts from:
// ISO on TCP's framing, the S7 upload's functions, a block type's code and
// results of the client library.
#include <cstddef>
#include <cstdint>

namespace s7 {

// A TPKT header (version 3, a reserved byte, the frame's length in two
// bytes), then COTP's data header (its length 2, 0xF0, the last-fragment
// bit and the number) before an S7 telegram.
constexpr std::size_t TpktHeaderSize = 4;
constexpr std::size_t IsoHeaderSize = 7;
constexpr std::uint8_t CotpData = 0xF0;
constexpr std::uint8_t CotpLastFragment = 0x80;

// The functions of a block's upload.
constexpr std::uint8_t StartUploadFunction = 0x1D;
constexpr std::uint8_t UploadFunction = 0x1E;
constexpr std::uint8_t EndUploadFunction = 0x1F;

constexpr int DataBlockCode = 0x41;

// Results of the client library.
constexpr int ItemNotAvailable = 0x00C00000;  // the controller has no such item
constexpr int PartialDataRead = 0x02100000;   // an upload that delivered only part of the block
constexpr int HostUnreachable = 0x00002751;   // a TCP error (10065): the connection is gone

}  // namespace s7
