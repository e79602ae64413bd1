#pragma once
// The 78-byte block information record of one block, as the controller
// answers it: type and length, then the block's header and trailer (see
// block_description.h).
#include "block_description.h"

namespace s7sim {

Bytes BlockInfoRecord(BlockTypeIndex type, const Block& block, TimeStamps stamps = TimeStamps::Plausible);

}  // namespace s7sim
