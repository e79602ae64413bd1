#pragma once
// How a rogue controller puts an answer on the wire: the sound answer
// telegram in, the frames it sends out, malformed as its mode asks. The modes
// that malform what particular answers carry are not shaped here.
#include <set>
#include <vector>

#include "bytes.h"
#include "controller_config.h"

namespace s7sim {

std::vector<Bytes> RogueFrames(const std::set<RogueMode>& modes, Bytes telegram, std::size_t tpduSize);

}  // namespace s7sim
