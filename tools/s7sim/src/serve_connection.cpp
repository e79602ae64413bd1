#include "serve_connection.h"

#include "controller_session.h"
#include "iso_frames.h"
#include "tsap_acceptance.h"

namespace s7sim {

namespace {

constexpr std::uint16_t OwnReference = 0x0001;

}  // namespace

void ServeConnection(SimulatedController& controller, Connection& connection) {
    const ControllerConfig& config = controller.Config;
    const FaultSettings& faults = config.Faults;
    if (faults.Silent) {
        connection.DrainUntilClosed();
        return;
    }
    const auto frame = connection.ReadFrame();
    if (!frame) return;
    const auto request = ParseConnectionRequest(ByteView(*frame).subspan(TpktHeaderSize));
    if (!request) return;
    const bool firstAttempt = !controller.FirstAttemptSeen.exchange(true);
    if ((faults.RefuseFirstConnect && firstAttempt) || !AcceptsTsaps(config, *request)) {
        connection.Send({DisconnectRequestFrame(*request)});
        return;
    }
    if (!connection.Send({ConnectionConfirmFrame(*request, OwnReference)})) return;

    ControllerSession session(config);
    const std::size_t tpduSize = AgreedTpduSize(*request);
    for (unsigned answered = 0; !faults.CloseAfterRequests || answered < *faults.CloseAfterRequests; ++answered) {
        const auto telegram = connection.ReadTelegram();
        if (!telegram) return;
        const auto answer = session.Answer(*telegram);
        if (!answer || !connection.Send(DataFrames(*answer, tpduSize))) return;
    }
}

}  // namespace s7sim
