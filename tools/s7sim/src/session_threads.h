#pragma once
// One thread per accepted connection. The registry owns each socket, so a
// socket is closed only after its thread has ended and can be shut down
// safely at any time to end its thread.
#include <atomic>
#include <functional>
#include <list>
#include <memory>
#include <thread>

namespace s7sim {

class SessionThreads {
  public:
    SessionThreads() = default;
    SessionThreads(const SessionThreads&) = delete;
    SessionThreads& operator=(const SessionThreads&) = delete;
    ~SessionThreads();

    // Runs work on its own thread; when it returns, the socket is shut down
    // so that the peer sees the connection end at once.
    void Start(int socket, std::function<void()> work);

    // Joins the threads that have ended and closes their sockets.
    void ReapFinished();

    // Ends every connection and waits for its thread.
    void StopAll();

  private:
    struct Session {
        int Socket = -1;
        std::shared_ptr<std::atomic<bool>> Finished;
        std::thread Thread;
    };
    std::list<Session> Sessions;
};

}  // namespace s7sim
