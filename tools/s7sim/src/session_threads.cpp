/*
 * Runs each connection's work on its own thread, with a finished flag shared between the thread
 * and the registry. The thread shuts its socket down and sets the flag. ReapFinished joins the
 * flagged threads and closes their sockets. StopAll shuts every socket down before joining the
 * threads.
 */
#include "session_threads.h"

#include <sys/socket.h>
#include <unistd.h>

namespace s7sim {

SessionThreads::~SessionThreads() { StopAll(); }

void SessionThreads::Start(int socket, std::function<void()> work) {
    auto finished = std::make_shared<std::atomic<bool>>(false);
    std::thread thread([socket, finished, work = std::move(work)] {
        work();
        shutdown(socket, SHUT_RDWR);
        finished->store(true);
    });
    Sessions.push_back(Session{socket, finished, std::move(thread)});
}

void SessionThreads::ReapFinished() {
    for (auto it = Sessions.begin(); it != Sessions.end();) {
        if (!it->Finished->load()) {
            ++it;
            continue;
        }
        it->Thread.join();
        close(it->Socket);
        it = Sessions.erase(it);
    }
}

void SessionThreads::StopAll() {
    // Shutting every socket down first lets threads waiting on their sockets end together, rather
    // than one join at a time.
    for (Session& session : Sessions) shutdown(session.Socket, SHUT_RDWR);
    for (Session& session : Sessions) {
        session.Thread.join();
        close(session.Socket);
    }
    Sessions.clear();
}

}  // namespace s7sim
