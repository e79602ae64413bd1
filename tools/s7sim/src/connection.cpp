/*
 * Moves ISO-on-TCP frames between one socket and the S7 session. ReadExactly fills a buffer from
 * recv; ReadFrame reads a TPKT header and then the rest of the frame its length names;
 * ReadTelegram joins the payloads of COTP data units until one carries the end-of-telegram mark.
 * Every frame read or sent goes through the TcpRecorder in wire order. Send writes a group of
 * frames after the configured delay, pausing between frames.
 */
#include "connection.h"

#include <sys/socket.h>

#include <cerrno>
#include <chrono>
#include <thread>

#include "iso_frames.h"

namespace s7sim {

namespace {

// Larger than any telegram within the largest PDU a controller negotiates.
constexpr std::size_t MaxTelegramSize = 8192;

}  // namespace

Connection::Connection(int socket, TcpRecorder& recorder, unsigned delayMicroseconds)
    : Socket(socket), Recorder(recorder), DelayMicroseconds(delayMicroseconds) {}

bool Connection::ReadExactly(std::uint8_t* into, std::size_t count) {
    while (count > 0) {
        const ssize_t got = recv(Socket, into, count, 0);
        // A signal interrupting recv is no failure: the read is retried.
        if (got < 0 && errno == EINTR) continue;
        if (got <= 0) {
            // recv returning 0 is an orderly close by the peer; a negative result is an error and
            // leaves PeerClosed false.
            ClosedByPeer = got == 0;
            return false;
        }
        into += got;
        count -= static_cast<std::size_t>(got);
    }
    return true;
}

std::optional<Bytes> Connection::ReadFrame() {
    Bytes frame(TpktHeaderSize);
    if (!ReadExactly(frame.data(), frame.size())) return std::nullopt;
    const auto length = TpktFrameLength(frame);
    if (!length) return std::nullopt;
    // TpktFrameLength has checked that the length covers at least the TPKT header and a COTP data
    // header, so the subtraction below cannot wrap.
    frame.resize(*length);
    if (!ReadExactly(frame.data() + TpktHeaderSize, *length - TpktHeaderSize)) return std::nullopt;
    // Only complete frames are recorded; a frame cut short by a close is not.
    Recorder.FromClient(frame);
    return frame;
}

std::optional<Bytes> Connection::ReadTelegram() {
    Bytes telegram;
    while (true) {
        const auto frame = ReadFrame();
        if (!frame) return std::nullopt;
        const auto unit = ParseDataUnit(ByteView(*frame).subspan(TpktHeaderSize));
        // Any frame that is no data unit ends the telegram with nothing, and so does growing past
        // MaxTelegramSize, which bounds what the reader holds for one telegram.
        if (!unit || telegram.size() + unit->Payload.size() > MaxTelegramSize) return std::nullopt;
        PutBytes(telegram, unit->Payload);
        if (unit->Last) return telegram;
    }
}

bool Connection::Send(const std::vector<Bytes>& frames, unsigned gapMs) {
    if (DelayMicroseconds > 0) std::this_thread::sleep_for(std::chrono::microseconds(DelayMicroseconds));
    for (const Bytes& frame : frames) {
        // No gap before the first frame; the delay above is paid once per call, not once per
        // frame.
        if (&frame != &frames.front()) std::this_thread::sleep_for(std::chrono::milliseconds(gapMs));
        std::size_t sent = 0;
        while (sent < frame.size()) {
            // MSG_NOSIGNAL keeps a write to a closed socket from raising SIGPIPE, so it comes back
            // as a failed send.
            const ssize_t done = send(Socket, frame.data() + sent, frame.size() - sent, MSG_NOSIGNAL);
            if (done < 0 && errno == EINTR) continue;
            if (done <= 0) return false;
            sent += static_cast<std::size_t>(done);
        }
        Recorder.FromServer(frame);
    }
    return true;
}

void Connection::DrainUntilClosed() {
    // Stops at the first failure of ReadFrame: a close, a read error or a frame without a valid
    // TPKT header.
    while (ReadFrame()) {
    }
}

}  // namespace s7sim
