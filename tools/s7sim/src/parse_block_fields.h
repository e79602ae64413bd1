#pragma once
// The FIELD=VALUE words after a block line's texts: the values its block
// information answer carries instead of the defaults.
#include <span>
#include <string>

#include "config_tokens.h"
#include "controller_config.h"

namespace s7sim {

// The reason when a word is no field or its value is malformed.
std::string ParseBlockFields(std::span<const ConfigToken> words, BlockInfoSettings& into);

}  // namespace s7sim
