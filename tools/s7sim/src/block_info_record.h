#pragma once
// The 78-byte block information record of one block, as the controller
// answers it: type and number, load and code sizes, time stamps and the three
// 8-byte texts (author, family, header name).
#include "block_types.h"
#include "bytes.h"
#include "controller_config.h"

namespace s7sim {

Bytes BlockInfoRecord(BlockTypeIndex type, const Block& block);

}  // namespace s7sim
