/*
 * Listen binds one listening socket per controller. Run then polls the accepting listeners
 * together with the signal pipe, and hands each accepted connection to its own thread along with
 * the configuration its controller held at that moment. A controller with the full-queue fault
 * gets a listener of backlog 0, filled by a connection of the server's own that is never accepted.
 */
#include "server.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace s7sim {

namespace {

// How often finished connection threads are collected while nothing happens.
constexpr int ReapIntervalMs = 200;
constexpr int Backlog = 16;
// The least a listener queues: one connection fills it.
constexpr int NoBacklog = 0;

Endpoint EndpointOf(const sockaddr_in& address) {
    return Endpoint{ntohl(address.sin_addr.s_addr), ntohs(address.sin_port)};
}

}  // namespace

Server::Server(std::vector<std::unique_ptr<SimulatedController>> controllers, PcapFile* pcap, RequestLog* log)
    : Controllers(std::move(controllers)), Pcap(pcap), Log(log) {}

// Connection threads are stopped and joined first, since each holds a reference to its controller;
// the Controllers member outlives this destructor body.
Server::~Server() {
    Sessions.StopAll();
    for (const Listener& listener : Listeners) close(listener.Socket);
    for (const int filler : QueueFillers) close(filler);
}

std::vector<SimulatedController*> Server::Served() const {
    std::vector<SimulatedController*> served;
    for (const auto& controller : Controllers) served.push_back(controller.get());
    return served;
}

// Each socket is recorded before bind and listen, so the destructor closes it even when Listen
// fails part way. SO_REUSEADDR lets port 102 be bound again while old connections linger.
std::string Server::Listen() {
    for (const auto& controller : Controllers) {
        const std::string where = controller->Config->Address + ":" + std::to_string(IsoTcpPort);
        const int fd = socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
        if (fd < 0) return "cannot open a socket for " + where + ": " + std::strerror(errno);
        Listeners.push_back(Listener{fd, controller.get()});
        const int on = 1;
        setsockopt(fd, SOL_SOCKET, SO_REUSEADDR, &on, sizeof on);
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_port = htons(IsoTcpPort);
        inet_pton(AF_INET, controller->Config->Address.c_str(), &address.sin_addr);
        const bool full = controller->Config->Faults.FullAcceptQueue;
        if (bind(fd, reinterpret_cast<const sockaddr*>(&address), sizeof address) != 0 ||
            listen(fd, full ? NoBacklog : Backlog) != 0)
            return "cannot listen on " + where + ": " + std::strerror(errno);
        if (full) {
            const std::string error = FillAcceptQueue(address);
            if (!error.empty()) return "cannot fill the accept queue of " + where + ": " + error;
        }
    }
    return {};
}

std::string Server::FillAcceptQueue(const sockaddr_in& address) {
    const int fd = socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (fd < 0) return std::strerror(errno);
    QueueFillers.push_back(fd);
    // The kernel completes this connection and keeps it in the listener's queue, since Run never
    // watches that listener.
    if (connect(fd, reinterpret_cast<const sockaddr*>(&address), sizeof address) != 0) return std::strerror(errno);
    return {};
}

void Server::Run(int signals, const std::function<void()>& reload) {
    // A listener with a full accept queue never accepts: its connections stay queued.
    std::vector<const Listener*> accepting;
    std::vector<pollfd> watched;
    for (const Listener& listener : Listeners) {
        if (listener.Controller->Config->Faults.FullAcceptQueue) continue;
        accepting.push_back(&listener);
        watched.push_back(pollfd{listener.Socket, POLLIN, 0});
    }
    watched.push_back(pollfd{signals, POLLIN, 0});
    while (true) {
        // The timeout lets finished threads be reaped at least every 200 ms, even while no
        // connection or signal arrives.
        const int ready = poll(watched.data(), watched.size(), ReapIntervalMs);
        Sessions.ReapFinished();
        if (ready < 0 && errno != EINTR) break;
        if (watched.back().revents != 0) {
            char request = StopRequest;
            // Any byte other than ReloadRequest stops the loop, and so does a failed read.
            if (read(signals, &request, 1) != 1 || request != ReloadRequest) break;
            reload();
        }
        for (std::size_t i = 0; i < accepting.size(); ++i)
            if (watched[i].revents & POLLIN) Accept(*accepting[i]);
    }
    Sessions.StopAll();
}

void Server::Accept(const Listener& listener) {
    sockaddr_in client{};
    socklen_t clientLength = sizeof client;
    const int fd = accept4(listener.Socket, reinterpret_cast<sockaddr*>(&client), &clientLength, SOCK_CLOEXEC);
    if (fd < 0) return;
    const int on = 1;
    // Small frames are sent as soon as they are written instead of being coalesced.
    setsockopt(fd, IPPROTO_TCP, TCP_NODELAY, &on, sizeof on);
    sockaddr_in local{};
    socklen_t localLength = sizeof local;
    // The local end is the controller's address and port 102; the capture records it together with
    // the client's end.
    getsockname(fd, reinterpret_cast<sockaddr*>(&local), &localLength);
    SimulatedController& controller = *listener.Controller;
    PcapFile* pcap = Pcap;
    RequestLog* log = Log;
    // Numbers start at 1 and rise in the order connections are accepted, separately for each
    // controller.
    const unsigned number = ++controller.Accepted;
    // The configuration pointer is copied into the thread, so a later reload does not change the
    // configuration this connection is served with.
    Sessions.Start(fd, [fd, &controller, config = controller.Config, pcap, log, number, clientEnd = EndpointOf(client),
                        serverEnd = EndpointOf(local)] {
        TcpRecorder recorder(pcap, clientEnd, serverEnd);
        recorder.Opened();
        Connection connection(fd, recorder, config->Faults.DelayMicroseconds);
        ServeConnection(controller, *config, connection, log, number);
        recorder.Closed(!connection.PeerClosed());
    });
}

}  // namespace s7sim
