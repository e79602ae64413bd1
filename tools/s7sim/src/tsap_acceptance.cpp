/*
 * Accepts a request by its TSAPs. A LOGO! unit needs both configured TSAPs. An S7 needs a called
 * TSAP of type 1 to 3 that names rack * 32 + slot.
 */
#include "tsap_acceptance.h"

namespace s7sim {

bool AcceptsTsaps(const ControllerConfig& config, const ConnectionRequest& request) {
    if (config.Kind == ControllerKind::Logo)
        return request.CallingTsap == config.LocalTsap && request.CalledTsap == config.RemoteTsap;
    const unsigned connectionType = request.CalledTsap >> 8;
    const unsigned rackSlot = request.CalledTsap & 0xFF;
    return connectionType >= 1 && connectionType <= 3 &&
           rackSlot == static_cast<unsigned>(config.Rack * 32 + config.Slot);
}

}  // namespace s7sim
