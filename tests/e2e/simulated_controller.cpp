/*
 * Writes the files a run against the simulated controller needs into a sandbox, then starts the
 * simulator on controller.conf. The returned PeerProcess keeps it running.
 */
#include "e2e/simulated_controller.h"

#include <vector>

namespace e2e {

std::string ProfileSettingsFor(const std::string& address) {
    return "IP-Addr....: " + address + "\r\nSPS-Rack...: 0\r\nSPS-Slot...: 2\r\n";
}

std::unique_ptr<PeerProcess> StartSimulator(const Sandbox& box, const std::string& configuration) {
    box.WriteFile("controller.conf", configuration);
    return std::make_unique<PeerProcess>(SimulatorProgram(), std::vector<std::string>{box / "controller.conf"});
}

std::unique_ptr<PeerProcess> PrepareControllerRun(const Sandbox& box, const std::string& settings,
                                                  const std::string& profile, const std::string& configuration) {
    // The settings and the profile are written before StartSimulator, so both exist once the
    // controller is up.
    box.WriteFile("Morvaset.ini", settings);
    box.WriteFile("A.Prf", profile);
    return StartSimulator(box, configuration);
}

}  // namespace e2e
