#include "e2e/simulated_controller.h"

#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <stdexcept>

#include "e2e/sandbox.h"

namespace e2e {

namespace {
constexpr int StartTimeoutMs = 10000;

std::string SimulatorProgram() {
    const char* program = std::getenv("S7SIM_PROGRAM");
    return program ? program : "";
}
}  // namespace

bool SimulatorAvailable() { return !SimulatorProgram().empty(); }

SimulatedController::SimulatedController(const std::string& directory, const std::string& configuration) {
    const std::string configPath = directory + "/controller.conf";
    WriteWholeFile(configPath, configuration);
    int pipeEnds[2];
    if (pipe(pipeEnds) != 0) throw std::runtime_error("pipe failed");
    Process = fork();
    if (Process == 0) {
        dup2(pipeEnds[1], STDOUT_FILENO);
        close(pipeEnds[0]);
        close(pipeEnds[1]);
        const std::string program = SimulatorProgram();
        execl(program.c_str(), program.c_str(), configPath.c_str(), static_cast<char*>(nullptr));
        _exit(127);
    }
    close(pipeEnds[1]);
    // Wait for its "ready" line.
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
        throw std::runtime_error("the simulated controller did not start: " + said);
    }
}

SimulatedController::~SimulatedController() { Stop(); }

void SimulatedController::Stop() {
    if (Process <= 0) return;
    kill(Process, SIGTERM);
    waitpid(Process, nullptr, 0);
    Process = -1;
}

}  // namespace e2e
