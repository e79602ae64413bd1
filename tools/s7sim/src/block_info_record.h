#pragma once
// The 78-byte block information record of one block, as the controller
// answers it: type and number, load and code sizes, time stamps and the three
// 8-byte texts (author, family, header name). The values its block line sets,
// defaults for the others.
#include "block_types.h"
#include "bytes.h"
#include "controller_config.h"

namespace s7sim {

// The record's time stamps: a plausible day, or the last one they can hold.
enum class TimeStamps { Plausible, LastDay };

Bytes BlockInfoRecord(BlockTypeIndex type, const Block& block, TimeStamps stamps = TimeStamps::Plausible);

}  // namespace s7sim
