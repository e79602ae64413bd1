#pragma once
// The simulated controller (s7sim) as a process serving one or more
// controller configurations on loopback, for the length of a test.
#include <string>
#include <sys/types.h>

namespace e2e {

class SimulatedController {
public:
    // Writes the configuration into the directory and starts the simulator;
    // returns once it is listening.
    SimulatedController(const std::string& directory, const std::string& configuration);
    ~SimulatedController();
    SimulatedController(const SimulatedController&) = delete;
    SimulatedController& operator=(const SimulatedController&) = delete;

private:
    void Stop();
    pid_t Process = -1;
};

// False when the simulator was not built (the tests that need it skip then).
bool SimulatorAvailable();

}  // namespace e2e
