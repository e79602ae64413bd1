/*
 * Looks up configured blocks and rogue modes; FindBlock returns the first block of the type with
 * that number, as a pointer into the configuration, or null when there is none.
 */
#include "controller_config.h"

#include <algorithm>

namespace s7sim {

const Block* FindBlock(const ControllerConfig& config, BlockTypeIndex type, std::uint16_t number) {
    const auto& blocks = config.Blocks[type];
    const auto found = std::find_if(blocks.begin(), blocks.end(), [&](const Block& b) { return b.Number == number; });
    return found == blocks.end() ? nullptr : &*found;
}

bool IsRogue(const ControllerConfig& config, RogueMode mode) { return config.Faults.Rogue.count(mode) > 0; }

}  // namespace s7sim
