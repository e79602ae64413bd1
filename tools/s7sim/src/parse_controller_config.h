#pragma once
// Reads a controller's configuration text (see sample/controllers/demo.conf).
#include <string>
#include <string_view>

#include "controller_config.h"

namespace s7sim {

struct ConfigResult {
    ControllerConfig Config;
    std::string Error;  // "line N: ..." when the text is not a valid configuration
};

ConfigResult ParseControllerConfig(std::string_view text);

// The file's errors are prefixed with its path.
ConfigResult LoadControllerConfig(const std::string& path);

}  // namespace s7sim
