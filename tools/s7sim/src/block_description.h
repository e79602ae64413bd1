#pragma once
// The two halves of a block's description that both its information record
// and its upload carry: the 36-byte header (flags, language, type, number,
// sizes, time stamps) and the 36-byte trailer (the three texts, version and
// checksum). The values its block line sets, defaults for the others.
#include "block_types.h"
#include "bytes.h"
#include "controller_config.h"

namespace s7sim {

// The time stamps: a plausible day, or the last one they can hold.
enum class TimeStamps { Plausible, LastDay };

// Where the header goes: its third byte is 0 in the information record and 1
// at the head of an uploaded block.
enum class HeaderPlace { InformationRecord, UploadedBlock };

Bytes BlockHeader(BlockTypeIndex type, const Block& block, HeaderPlace place, TimeStamps stamps);
Bytes BlockTrailer(const Block& block);

// The MC7 code size the header announces.
std::uint16_t Mc7Length(const Block& block);

}  // namespace s7sim
