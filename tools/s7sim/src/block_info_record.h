#pragma once
// The 78-byte block information record of one block, as the controller
// answers it: type and length, then the block's header and trailer (see
// block_description.h).
#include "block_description.h"

namespace s7sim {

Bytes BlockInfoRecord(BlockTypeIndex type, const Block& block, TimeStamps stamps = TimeStamps::Plausible);

// The record with the lowest bit of its checksum flipped, as one damaged
// byte on the line would give it; a record cut before its checksum stays.
void DamageChecksum(Bytes& record);

}  // namespace s7sim
