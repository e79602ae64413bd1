#pragma once
// What a simulated controller does with one accepted connection, faults
// included: the ISO connection, then one answer per S7 request.
#include <atomic>

#include "connection.h"
#include "controller_config.h"

namespace s7sim {

struct SimulatedController {
    explicit SimulatedController(ControllerConfig config) : Config(std::move(config)) {}

    const ControllerConfig Config;
    // Set by the first connection attempt, for the refuse-first-connect fault.
    std::atomic<bool> FirstAttemptSeen{false};
};

void ServeConnection(SimulatedController& controller, Connection& connection);

}  // namespace s7sim
