#pragma once
// A block as a full upload delivers it (its 36-byte header, the MC7 code,
// then what follows the code: interface and trailer), taken only where its
// header agrees with the block information read just before: the same
// block, the same sizes. A header that contradicts it is a damaged answer,
// and a damaged size would have another range of bytes hashed as the code.
#include <cstdint>
#include <span>
#include <vector>

#include "core/block_types.h"
#include "core/result.h"
#include "plc/s7_client.h"

// The bytes of the header.
inline constexpr std::size_t UploadHeaderSize = 36;

// The room an upload of the block is given: what its load size says the
// block takes in load memory, 64 KiB at least (what the client always had),
// 4 MiB at most (far beyond any one block of an S7 controller).
int UploadRoom(const BlockInformation& information);

// The code (MC7 body) of the image, or what contradicts the information
// ("the upload's header gives mc7 201, the block information 200").
Result<std::span<const std::uint8_t>> UploadedBody(const std::vector<std::uint8_t>& image, const BlockType& type,
                                                   std::uint16_t number, const BlockInformation& information);
