#pragma once
// How a rogue controller puts an answer on the wire: the sound answer
// telegram in, the frames it sends out, malformed as its modes ask. The modes
// that malform what particular answers carry are not shaped here.
#include <optional>
#include <vector>

#include "bytes.h"
#include "controller_config.h"

namespace s7sim {

// described: the block whose information the answer carries, if any.
std::vector<Bytes> RogueFrames(const FaultSettings& faults, Bytes telegram, std::size_t tpduSize,
                               std::optional<BlockKey> described = std::nullopt);

// The connection confirm frame as the controller sends it.
Bytes RogueConfirmFrame(const FaultSettings& faults, Bytes confirm);

}  // namespace s7sim
