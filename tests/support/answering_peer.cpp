/*
 * Runs a loopback TCP peer for client tests. The constructor binds a listener to a port the system
 * picks, Connect points a Snap7 client at it, and Serve accepts one connection and answers each
 * TPKT-framed request with the next given piece. Every read waits at most PeerWaitMs, so a silent
 * client ends Serve instead of blocking it. Serve returns each whole request it read, including
 * one sent after the pieces ran out.
 */
#include "support/answering_peer.h"

#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>
#include <stdexcept>
#include <thread>

#include "support/s7_protocol.h"

namespace {

// The peer's wait for the next request; the client sends it at once.
constexpr int PeerWaitMs = 5000;

// True when data or a hang-up is pending within the wait; a timeout or a poll error gives false.
bool WaitReadable(int fd) {
    pollfd readable{fd, POLLIN, 0};
    return poll(&readable, 1, PeerWaitMs) == 1;
}

// Loops because recv may give fewer bytes than asked; a timeout, a closed peer (0) or an error
// gives false with the buffer partly filled.
bool ReadExactly(int fd, std::uint8_t* into, std::size_t count) {
    while (count > 0) {
        if (!WaitReadable(fd)) return false;
        const ssize_t got = recv(fd, into, count, 0);
        if (got <= 0) return false;
        into += got;
        count -= static_cast<std::size_t>(got);
    }
    return true;
}

// One TPKT frame of the client's into request; false when it closed.
bool ReadRequest(int fd, std::string& request) {
    std::uint8_t header[s7::TpktHeaderSize];
    if (!ReadExactly(fd, header, sizeof header)) return false;
    // Bytes 2 and 3 of the TPKT header hold the big-endian length of the whole frame, header
    // included; for example 0x00 0x16 is a 22-byte frame.
    const std::size_t length = (header[2] << 8) | header[3];
    // A length below the header size is no frame and would make the size of rest wrap around.
    if (length < s7::TpktHeaderSize) return false;
    std::vector<std::uint8_t> rest(length - s7::TpktHeaderSize);
    if (!ReadExactly(fd, rest.data(), rest.size())) return false;
    request.assign(reinterpret_cast<const char*>(header), sizeof header);
    request.append(rest.begin(), rest.end());
    return true;
}

}  // namespace

AnsweringPeer::AnsweringPeer() {
    Listener = socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    // Port 0 in the zeroed address lets the system choose a free port, which getsockname then
    // reads back.
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t length = sizeof address;
    if (Listener < 0 || bind(Listener, reinterpret_cast<sockaddr*>(&address), length) != 0 ||
        listen(Listener, 1) != 0 || getsockname(Listener, reinterpret_cast<sockaddr*>(&address), &length) != 0)
        throw std::runtime_error("the peer cannot listen on a loopback port");
    // ntohs converts the chosen port from network byte order.
    ListeningPort = ntohs(address.sin_port);
}

int AnsweringPeer::Connect(S7Object client, int recvTimeoutMs) const {
    std::uint16_t port = ListeningPort;
    // The port and the receive timeout are set on the client before connecting; rack 0 and slot 2
    // are fixed.
    Cli_SetParam(client, RemotePortParam, &port);
    Cli_SetParam(client, ReceiveTimeoutParam, &recvTimeoutMs);
    return Cli_ConnectTo(client, "127.0.0.1", 0, 2);
}

AnsweringPeer::~AnsweringPeer() {
    if (Listener >= 0) close(Listener);
}

std::vector<std::string> AnsweringPeer::Serve(const std::vector<std::string>& pieces, int pauseMs) const {
    std::vector<std::string> requests;
    // With no connection pending within the wait, an empty list is returned.
    if (!WaitReadable(Listener)) return requests;
    const int connection = accept(Listener, nullptr, nullptr);
    if (connection < 0) return requests;
    std::string request;
    for (const std::string& piece : pieces) {
        if (!ReadRequest(connection, request)) break;
        requests.push_back(request);
        if (pauseMs > 0) std::this_thread::sleep_for(std::chrono::milliseconds(pauseMs));
        // MSG_NOSIGNAL keeps a send to a closed client from raising SIGPIPE; a short or failed
        // send stops serving.
        if (send(connection, piece.data(), piece.size(), MSG_NOSIGNAL) != static_cast<ssize_t>(piece.size())) break;
    }
    // No piece left: the client finds the connection closed at once.
    if (ReadRequest(connection, request)) requests.push_back(request);
    close(connection);
    return requests;
}
