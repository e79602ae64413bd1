#pragma once
// What most runs against the simulated controller set up first: the
// profile's setting lines, the installation's files and the controller,
// each in the sandbox.
#include <memory>
#include <string>

#include "e2e/peer_process.h"
#include "e2e/sandbox.h"

namespace e2e {

// The three setting lines that every profile needs, for the controller at
// the address by rack 0 and slot 2.
std::string ProfileSettingsFor(const std::string& address);

// Writes the configuration as controller.conf into the sandbox and starts
// the simulated controller with it; it runs while the answer lives.
std::unique_ptr<PeerProcess> StartSimulator(const Sandbox& box, const std::string& configuration);

// Morvaset.ini with the settings given and the profile as A.Prf, then
// StartSimulator.
std::unique_ptr<PeerProcess> PrepareControllerRun(const Sandbox& box, const std::string& settings,
                                                  const std::string& profile, const std::string& configuration);

}  // namespace e2e
