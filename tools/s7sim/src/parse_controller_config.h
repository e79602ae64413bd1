#pragma once
// Reads a controller's configuration text (see sample/controllers/demo.conf).
#include <string>
#include <string_view>
#include <vector>

#include "controller_config.h"

namespace s7sim {

struct ConfigResult {
    ControllerConfig Config;
    std::string Error;  // "line N: ..." when the text is not a valid configuration
};

ConfigResult ParseControllerConfig(std::string_view text);

// The file's errors are prefixed with its path.
ConfigResult LoadControllerConfig(const std::string& path);

struct ConfigsResult {
    std::vector<ControllerConfig> Configs;  // one a path, in their order
    std::string Error;                      // the first file's error
};

ConfigsResult LoadControllerConfigs(const std::vector<std::string>& paths);

}  // namespace s7sim
