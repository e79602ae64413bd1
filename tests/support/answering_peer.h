#pragma once
// A controller stand-in for the real Snap7 client: it listens on a loopback
// port of its own, takes one connection and answers each request with the
// next of the pieces it is given, bytes as they are, right or wrong. When no
// piece is left it closes the connection as soon as the client sends again
// or closes.
#include <cstdint>
#include <string>
#include <vector>

#include "plc/snap7_api.h"

class AnsweringPeer {
  public:
    AnsweringPeer();
    ~AnsweringPeer();
    AnsweringPeer(const AnsweringPeer&) = delete;
    AnsweringPeer& operator=(const AnsweringPeer&) = delete;

    // Connects the client to this peer, each answer waited for at most
    // recvTimeoutMs; the client's connection result.
    int Connect(S7Object client, int recvTimeoutMs) const;

    // Answers one connection; each answer is sent pauseMs after its
    // request came. Gives the requests read, whole TPKT frames.
    std::vector<std::string> Serve(const std::vector<std::string>& pieces, int pauseMs = 0) const;

  private:
    int Listener = -1;
    std::uint16_t ListeningPort = 0;
};
