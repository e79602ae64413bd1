#pragma once
// What a simulated controller does with one accepted connection, faults
// included: the ISO connection, then one answer per S7 request.
#include <atomic>
#include <memory>

#include "connection.h"
#include "controller_config.h"
#include "request_log.h"

namespace s7sim {

struct SimulatedController {
    explicit SimulatedController(ControllerConfig config)
        : Config(std::make_shared<const ControllerConfig>(std::move(config))) {}

    // The configuration the next connection is served with. Read and replaced
    // on the server's thread only; a connection holds on to the one it was
    // accepted with.
    std::shared_ptr<const ControllerConfig> Config;
    // Set by the first connection attempt, for the refuse-first-connect fault.
    std::atomic<bool> FirstAttemptSeen{false};
    // The connections accepted so far, which numbers them in the request log.
    std::atomic<unsigned> Accepted{0};
};

// config: the one the connection was accepted with; log (may be null) takes
// each request served, under the connection's number.
void ServeConnection(SimulatedController& controller, const ControllerConfig& config, Connection& connection,
                     RequestLog* log, unsigned connectionNumber);

}  // namespace s7sim
