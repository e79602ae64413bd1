#pragma once
// Listens on port 102 of every simulated controller's loopback address and
// hands each accepted connection to its own thread.
#include <netinet/in.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "pcap_file.h"
#include "request_log.h"
#include "serve_connection.h"
#include "session_threads.h"

namespace s7sim {

inline constexpr std::uint16_t IsoTcpPort = 102;

// What the signal handlers write to the pipe Run watches, a byte a signal.
inline constexpr char StopRequest = 'S';
inline constexpr char ReloadRequest = 'R';

class Server {
  public:
    // pcap and log may be null: nothing is captured, or logged.
    Server(std::vector<std::unique_ptr<SimulatedController>> controllers, PcapFile* pcap, RequestLog* log);
    ~Server();
    Server(const Server&) = delete;
    Server& operator=(const Server&) = delete;

    // Binds all listeners; the reason when one cannot be bound.
    std::string Listen();

    // Serves until signals carries StopRequest (or cannot be read), then
    // ends all connections; calls reload for each ReloadRequest.
    void Run(int signals, const std::function<void()>& reload);

    // The controllers served, whose configurations reload replaces.
    std::vector<SimulatedController*> Served() const;

  private:
    struct Listener {
        int Socket = -1;
        SimulatedController* Controller = nullptr;
    };
    void Accept(const Listener& listener);
    // Queues one connection of its own that is never accepted.
    std::string FillAcceptQueue(const sockaddr_in& address);

    std::vector<std::unique_ptr<SimulatedController>> Controllers;
    PcapFile* Pcap;
    RequestLog* Log;
    std::vector<Listener> Listeners;
    std::vector<int> QueueFillers;
    SessionThreads Sessions;
};

}  // namespace s7sim
