/*
 * Works in two passes: every loaded file is checked against what its controller serves before any
 * configuration is replaced, so one rejected file leaves every controller as it was.
 */
#include "reload_controllers.h"

#include "parse_controller_config.h"

namespace s7sim {

std::string ReloadControllers(const std::vector<std::string>& paths,
                              const std::vector<SimulatedController*>& controllers) {
    ConfigsResult loaded = LoadControllerConfigs(paths);
    if (!loaded.Error.empty()) return loaded.Error;
    // paths must hold one entry per controller, in the same order, since the loaded configurations
    // are indexed by the controller's position.
    for (std::size_t i = 0; i < controllers.size(); ++i) {
        const ControllerConfig& served = *controllers[i]->Config;
        if (loaded.Configs[i].Address != served.Address)
            return paths[i] + ": the address cannot change (" + served.Address + ")";
        if (loaded.Configs[i].Faults.FullAcceptQueue != served.Faults.FullAcceptQueue)
            return paths[i] + ": fault full-queue cannot change";
    }
    for (std::size_t i = 0; i < controllers.size(); ++i)
        controllers[i]->Config = std::make_shared<const ControllerConfig>(std::move(loaded.Configs[i]));
    return {};
}

}  // namespace s7sim
