#include "e2e/peer_process.h"

#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <stdexcept>

#include "e2e/child_exec.h"

namespace e2e {

namespace {
constexpr int StartTimeoutMs = 10000;
}  // namespace

std::string SimulatorProgram() { return RequiredProgram("S7SIM_PROGRAM"); }
std::string Snap7ServerProgram() { return RequiredProgram("SNAP7_SERVER_PROGRAM"); }

PeerProcess::PeerProcess(const std::string& program, const std::vector<std::string>& arguments) {
    int pipeEnds[2];
    if (pipe(pipeEnds) != 0) throw std::runtime_error("pipe failed");
    std::vector<std::string> command = {program};
    command.insert(command.end(), arguments.begin(), arguments.end());
    Process = fork();
    if (Process == 0) {
        dup2(pipeEnds[1], STDOUT_FILENO);
        close(pipeEnds[0]);
        close(pipeEnds[1]);
        ExecInChild(command);
    }
    close(pipeEnds[1]);
    std::string said;
    pollfd wait{pipeEnds[0], POLLIN, 0};
    while (said.find("ready\n") == std::string::npos && poll(&wait, 1, StartTimeoutMs) > 0) {
        char buffer[64];
        const ssize_t got = read(pipeEnds[0], buffer, sizeof buffer);
        if (got <= 0) break;
        said.append(buffer, static_cast<std::size_t>(got));
    }
    close(pipeEnds[0]);
    if (said.find("ready\n") == std::string::npos) {
        Stop();
        throw std::runtime_error(program + " did not start: " + said);
    }
}

PeerProcess::~PeerProcess() { Stop(); }

void PeerProcess::Stop() {
    if (Process <= 0) return;
    kill(Process, SIGTERM);
    waitpid(Process, nullptr, 0);
    Process = -1;
}

}  // namespace e2e
