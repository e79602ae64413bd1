/*
 * Serves one connection in order. The ISO connection request is read and either refused with a
 * disconnect or confirmed. After that, each S7 telegram gets one answer from a ControllerSession,
 * which is logged, framed and sent. Rogue modes reshape the frames, and counts, stalls and sleeps
 * from the fault settings decide when the loop stops or slows down.
 */
#include "serve_connection.h"

#include <chrono>
#include <thread>

#include "controller_session.h"
#include "iso_frames.h"
#include "replayed_answers.h"
#include "rogue_frames.h"
#include "tsap_acceptance.h"

namespace s7sim {

namespace {

constexpr std::uint16_t OwnReference = 0x0001;

}  // namespace

void ServeConnection(SimulatedController& controller, const ControllerConfig& config, Connection& connection,
                     RequestLog* log, unsigned connectionNumber) {
    const FaultSettings& faults = config.Faults;
    // A silent controller reads and discards everything, and never confirms even the ISO
    // connection.
    if (faults.Silent) {
        connection.DrainUntilClosed();
        return;
    }
    const auto frame = connection.ReadFrame();
    if (!frame) return;
    const auto request = ParseConnectionRequest(ByteView(*frame).subspan(TpktHeaderSize));
    if (!request) return;
    // The flag lives in the controller, so only the first connection ever attempted there sees
    // false, even across configuration reloads.
    const bool firstAttempt = !controller.FirstAttemptSeen.exchange(true);
    if ((faults.RefuseFirstConnect && firstAttempt) || !AcceptsTsaps(config, *request)) {
        connection.Send({DisconnectRequestFrame(*request)});
        return;
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(faults.SlowConfirmMs));
    if (!connection.Send({RogueConfirmFrame(faults, ConnectionConfirmFrame(*request, OwnReference))})) return;

    ControllerSession session(config);
    AnswerReplays replays;
    const std::size_t tpduSize = AgreedTpduSize(*request);
    // answered counts the telegrams answered so far. With CloseAfterRequests at 2, the connection
    // ends after the second answer is sent; with 0, it ends before any request is read.
    for (unsigned answered = 0;; ++answered) {
        if (answered == faults.CloseAfterRequests) return;
        // A controller that stops answering: the connection stays open, every request goes unanswered.
        if (answered == faults.StallAfterRequests) {
            connection.DrainUntilClosed();
            return;
        }
        const auto telegram = connection.ReadTelegram();
        if (!telegram) return;
        // The setup itself is answered soundly, so that the client connects at all.
        const bool rogue = !faults.Rogue.empty() && session.NegotiatedPdu() != 0;
        const auto answer = session.Answer(*telegram);
        if (!answer) return;
        if (log != nullptr) log->Write(config.Address, connectionNumber, session.Served());
        auto frames =
            rogue ? RogueFrames(faults, *answer, tpduSize, session.DescribedBlock()) : DataFrames(*answer, tpduSize);
        if (rogue) replays.Add(faults, session.Answered(), frames);
        if (rogue && IsRogue(config, RogueMode::SlowList) && session.Answered() == AnsweredFunction::ListFollowUp)
            std::this_thread::sleep_for(std::chrono::milliseconds(faults.SlowListMs));
        // This delay applies whether or not the controller is rogue, after the frames are built
        // and before they are sent.
        if (session.Answered() == AnsweredFunction::Setup)
            std::this_thread::sleep_for(std::chrono::milliseconds(faults.SlowSetupMs));
        const unsigned gapMs = rogue && IsRogue(config, RogueMode::Dribble) ? faults.DribbleGapMs : 0;
        if (!connection.Send(frames, gapMs)) return;
    }
}

}  // namespace s7sim
