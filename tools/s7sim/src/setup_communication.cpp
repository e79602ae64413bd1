/*
 * Answers the setup job. A well-formed request gets its parallel jobs capped at 1 and its PDU size
 * capped at maxPdu. Anything else is refused, with the request's own parameters echoed back.
 */
#include "setup_communication.h"

#include <algorithm>

namespace s7sim {

namespace {

constexpr std::uint8_t FunctionSetup = 0xF0;
constexpr unsigned MaxParallelJobs = 1;

}  // namespace

Bytes RefuseSetupCommunication(const S7Request& request) {
    return AckDataTelegram(request.Reference, ErrorFunctionNotAvailable, request.Params, {});
}

SetupAnswer AnswerSetupCommunication(const S7Request& request, int maxPdu, std::optional<std::uint16_t> announcedPdu) {
    const ByteView p = request.Params;
    // Function, reserved, parallel jobs calling and called, PDU size.
    const bool wellFormed = p.size() == 8 && p[0] == FunctionSetup && p[1] == 0 && request.Data.empty() &&
                            WordAt(p, 2) != 0 && WordAt(p, 4) != 0 && WordAt(p, 6) >= MinimumPdu;
    if (!wellFormed) return {RefuseSetupCommunication(request), std::nullopt};
    // A request for 960 with maxPdu 480 negotiates 480. With announcedPdu 240, the answer shows
    // 240 while NegotiatedPdu stays 480. A request for 100 is below MinimumPdu and is refused
    // above.
    const int pdu = std::min<int>(WordAt(p, 6), maxPdu);
    Bytes params;
    PutByte(params, FunctionSetup);
    PutByte(params, 0);
    PutWord(params, std::min<unsigned>(WordAt(p, 2), MaxParallelJobs));
    PutWord(params, std::min<unsigned>(WordAt(p, 4), MaxParallelJobs));
    PutWord(params, announcedPdu.value_or(static_cast<std::uint16_t>(pdu)));
    return {AckDataTelegram(request.Reference, 0, params, {}), pdu};
}

}  // namespace s7sim
