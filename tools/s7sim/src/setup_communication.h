#pragma once
// The S7 communication setup job: the PDU size the connection will use.
#include <optional>

#include "bytes.h"
#include "s7_telegrams.h"

namespace s7sim {

// Requests below this size could not carry a block information answer.
inline constexpr int MinimumPdu = 128;

struct SetupAnswer {
    Bytes Telegram;
    std::optional<int> NegotiatedPdu;  // nothing when the setup was refused
};

// announcedPdu: what a rogue controller announces in place of the negotiated size.
SetupAnswer AnswerSetupCommunication(const S7Request& request, int maxPdu,
                                     std::optional<std::uint16_t> announcedPdu = std::nullopt);

// The same job sent again on a connection that is already set up.
Bytes RefuseSetupCommunication(const S7Request& request);

}  // namespace s7sim
