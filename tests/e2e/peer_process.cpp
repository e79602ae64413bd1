/*
 * Runs a test peer as a child process whose standard output and error share one pipe, and reads
 * that pipe to learn when the peer is ready or has reloaded. The constructor forks, runs the
 * program and waits for "ready". Reload writes files, sends SIGHUP and waits for "reloaded" or
 * "not reloaded". Stop ends and reaps the child and closes the pipe. Said collects everything
 * read, so a failure can quote it.
 */
#include "e2e/peer_process.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <stdexcept>

#include "e2e/child_exec.h"
#include "e2e/sandbox.h"

namespace e2e {

namespace {
constexpr int StartTimeoutMs = 10000;
constexpr int ReloadTimeoutMs = 5000;
}  // namespace

std::string SimulatorProgram() { return RequiredProgram("S7SIM_PROGRAM"); }
std::string Snap7ServerProgram() { return RequiredProgram("SNAP7_SERVER_PROGRAM"); }

PeerProcess::PeerProcess(const std::string& program, const std::vector<std::string>& arguments) {
    // Close-on-exec: the sensors a test starts later hold no end of it.
    int pipeEnds[2];
    if (pipe2(pipeEnds, O_CLOEXEC) != 0) throw std::runtime_error("pipe failed");
    std::vector<std::string> command = {program};
    command.insert(command.end(), arguments.begin(), arguments.end());
    Process = fork();
    if (Process == 0) {
        // Standard error too: a peer says there why it did not start or reload.
        dup2(pipeEnds[1], STDOUT_FILENO);
        dup2(pipeEnds[1], STDERR_FILENO);
        ExecInChild(command);
    }
    // The parent drops its write end so that read returns 0 once the peer exits, and AwaitLine
    // returns at once instead of waiting out the deadline.
    close(pipeEnds[1]);
    Speech = pipeEnds[0];
    if (AwaitLine({"ready"}, StartTimeoutMs).empty()) {
        Stop();
        throw std::runtime_error(program + " did not start: " + Said);
    }
}

PeerProcess::~PeerProcess() { Stop(); }

testing::AssertionResult PeerProcess::Reload(const std::map<std::string, std::string>& files) {
    for (const auto& [path, text] : files) WriteWholeFile(path, text);
    // Clearing Said keeps the earlier "ready" from matching again, and limits the failure message
    // to what the reload produced.
    Said.clear();
    if (kill(Process, SIGHUP) != 0) return testing::AssertionFailure() << "the peer has ended";
    const std::string answer = AwaitLine({"reloaded", "not reloaded"}, ReloadTimeoutMs);
    if (answer == "reloaded") return testing::AssertionSuccess();
    return testing::AssertionFailure() << (answer.empty() ? "the peer ended or did not answer in time" : answer)
                                       << "; it said: \"" << Said << "\"";
}

std::string PeerProcess::AwaitLine(const std::vector<std::string>& lines, int timeoutMs) {
    using Clock = std::chrono::steady_clock;
    const Clock::time_point deadline = Clock::now() + std::chrono::milliseconds(timeoutMs);
    for (;;) {
        // Only complete LF-ended lines are compared, rescanned from the start each pass: reads of
        // "read" then "y\n" match "ready" only after the second.
        for (std::size_t start = 0, end; (end = Said.find('\n', start)) != std::string::npos; start = end + 1) {
            const std::string line = Said.substr(start, end - start);
            if (std::ranges::find(lines, line) != lines.end()) return line;
        }
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now()).count();
        pollfd wait{Speech, POLLIN, 0};
        // The time left is recomputed on every pass, so a stream of partial reads still ends at
        // the deadline.
        if (left <= 0 || poll(&wait, 1, static_cast<int>(left)) <= 0) return "";
        char buffer[256];
        const ssize_t got = read(Speech, buffer, sizeof buffer);
        if (got <= 0) return "";
        Said.append(buffer, static_cast<std::size_t>(got));
    }
}

void PeerProcess::Stop() {
    if (Process > 0) {
        kill(Process, SIGTERM);
        waitpid(Process, nullptr, 0);
        // Marking the peer as gone makes a second Stop, as from the destructor, skip the kill and
        // wait.
        Process = -1;
    }
    if (Speech >= 0) close(Speech);
    Speech = -1;
}

}  // namespace e2e
