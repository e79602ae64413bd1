#pragma once
// Whether a controller takes a connection request: the TSAPs decide, as they
// do on a real controller.
#include "controller_config.h"
#include "iso_frames.h"

namespace s7sim {

// S7: the called TSAP names a connection type (1 PG, 2 OP, 3 S7 Basic) in its
// high byte and rack * 32 + slot in its low byte; the calling TSAP is free.
// LOGO!: both TSAPs must be the configured pair.
bool AcceptsTsaps(const ControllerConfig& config, const ConnectionRequest& request);

}  // namespace s7sim
