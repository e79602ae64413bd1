#pragma once
// A block as an upload delivers it: its header, its MC7 code, its interface
// part and its trailer (see block_description.h). The code is a
// pseudo-random sequence drawn from the block's type, number and code seed,
// so that a test changes a block's code with its seed alone, while its
// information stays the same; the interface part likewise from its own seed.
#include "block_description.h"

namespace s7sim {

// Mc7Length(block) bytes.
Bytes BlockCode(BlockTypeIndex type, const Block& block);
// InterfaceBytes bytes (none by default).
Bytes BlockInterface(BlockTypeIndex type, const Block& block);

Bytes UploadedBlock(BlockTypeIndex type, const Block& block, TimeStamps stamps);

}  // namespace s7sim
