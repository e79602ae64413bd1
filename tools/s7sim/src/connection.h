#pragma once
// The socket side of one accepted connection: whole ISO frames in and out,
// each one recorded for the capture.
#include <optional>
#include <vector>

#include "bytes.h"
#include "tcp_recorder.h"

namespace s7sim {

class Connection {
  public:
    Connection(int socket, TcpRecorder& recorder, unsigned delayMicroseconds);

    // One TPKT frame; nothing when the peer closed or sent no TPKT frame.
    std::optional<Bytes> ReadFrame();

    // One S7 telegram, joined from data transfer frames up to the one that
    // ends it; nothing on any other frame.
    std::optional<Bytes> ReadTelegram();

    // After the configured delay, as a network round trip would add it;
    // gapMs apart.
    bool Send(const std::vector<Bytes>& frames, unsigned gapMs = 0);

    // Reads and records whatever comes until the peer closes.
    void DrainUntilClosed();

    bool PeerClosed() const { return ClosedByPeer; }

  private:
    bool ReadExactly(std::uint8_t* into, std::size_t count);

    int Socket;
    TcpRecorder& Recorder;
    unsigned DelayMicroseconds;
    bool ClosedByPeer = false;
};

}  // namespace s7sim
