#pragma once
// A change of the simulated controllers while the simulator runs: their
// configuration files read again.
#include <string>
#include <vector>

#include "serve_connection.h"

namespace s7sim {

// Reads the files again (one per controller, in the same order). When every
// one is valid and keeps the address and the full-queue fault the listener
// was bound with, each controller serves its new configuration to the next
// connection; otherwise nothing changes and the reason is answered.
std::string ReloadControllers(const std::vector<std::string>& paths,
                              const std::vector<SimulatedController*>& controllers);

}  // namespace s7sim
