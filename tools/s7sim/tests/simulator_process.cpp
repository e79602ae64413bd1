/*
 * Runs s7sim as a child process for the tests. The constructor forks and execs the simulator with
 * stdout and stderr sent to two pipes, then waits up to AnswerTimeoutMs for its first line to be
 * "ready\n". Reload sends SIGHUP and reads one reply line from stdout. Stop sends SIGTERM, reaps
 * the child and only then drains stderr, so the test gets every diagnostic line at once.
 * TemporaryFolder holds the configuration files SimulatedControllers writes and removes them with
 * the folder when it is destroyed.
 */
#include "simulator_process.h"

#include <poll.h>
#include <signal.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>

namespace {

// Generous: the simulator binds and reloads at once; this only ends a test
// that hangs.
constexpr int AnswerTimeoutMs = 10000;

std::string ReadAll(int fd) {
    std::string text;
    char buffer[512];
    // Loops until read returns 0 at end of file or -1 on error; Stop calls it after the child has
    // exited, when no writer is left.
    for (ssize_t got; (got = read(fd, buffer, sizeof buffer)) > 0;) text.append(buffer, static_cast<std::size_t>(got));
    return text;
}

// Reads stdout until a full line arrives or the time is up.
std::string ReadLine(int fd, int timeoutMs) {
    std::string line;
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMs);
    // One byte per read, so nothing past the newline is taken from the pipe and a later line stays
    // there for the next Reload.
    while (line.find('\n') == std::string::npos) {
        const auto left =
            std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now());
        pollfd watched{fd, POLLIN, 0};
        // The time left is recomputed on each pass, so all bytes share one deadline; a timeout, a
        // poll error or end of file returns the partial line.
        if (left.count() <= 0 || poll(&watched, 1, static_cast<int>(left.count())) <= 0) break;
        char c = 0;
        if (read(fd, &c, 1) != 1) break;
        line += c;
    }
    return line;
}

int WaitForExit(pid_t pid) {
    int status = 0;
    // -1 when waitpid fails or the child was ended by a signal instead of exiting.
    if (waitpid(pid, &status, 0) != pid || !WIFEXITED(status)) return -1;
    return WEXITSTATUS(status);
}

}  // namespace

TemporaryFolder::TemporaryFolder() {
    std::string pattern = (std::filesystem::temp_directory_path() / "s7sim-test-XXXXXX").string();
    // mkdtemp fills in the XXXXXX of pattern in place and creates the folder under that unique
    // name.
    Folder = mkdtemp(pattern.data());
}

TemporaryFolder::~TemporaryFolder() {
    std::error_code ignored;
    // The error_code overload keeps a failed removal from throwing out of the destructor.
    std::filesystem::remove_all(Folder, ignored);
}

std::string TemporaryFolder::Write(const std::string& name, const std::string& text) const {
    std::string path = Folder + "/" + name;
    std::ofstream(path, std::ios::binary) << text;
    return path;
}

SimulatorProcess::SimulatorProcess(const std::vector<std::string>& arguments) {
    int out[2], err[2];
    // A failed pipe leaves Pid at -1, so Ready() is false and Reload and Stop do nothing.
    if (pipe(out) != 0 || pipe(err) != 0) return;
    Pid = fork();
    if (Pid == 0) {
        // A test program that ends without stopping it (a hang ended by abort) ends it too.
        prctl(PR_SET_PDEATHSIG, SIGTERM);
        dup2(out[1], STDOUT_FILENO);
        dup2(err[1], STDERR_FILENO);
        // Only the test reads: once it stops, a line written breaks the pipe.
        close(out[0]);
        close(err[0]);
        std::vector<char*> argv{const_cast<char*>(S7SIM_EXECUTABLE)};
        for (const std::string& argument : arguments) argv.push_back(const_cast<char*>(argument.c_str()));
        argv.push_back(nullptr);
        execv(S7SIM_EXECUTABLE, argv.data());
        // _exit skips the atexit handlers and buffers copied from the test program; 127 is the
        // status of a failed exec.
        _exit(127);
    }
    // Closing the parent's write ends lets reads see end of file once the child exits.
    close(out[1]);
    close(err[1]);
    Stdout = out[0];
    Stderr = err[0];
    SaidReady = ReadLine(Stdout, AnswerTimeoutMs) == "ready\n";
}

std::string SimulatorProcess::Reload() {
    // Pid is at most 0 after a failed fork or after Stop.
    if (Pid <= 0) return {};
    kill(Pid, SIGHUP);
    return Stdout < 0 ? std::string() : ReadLine(Stdout, AnswerTimeoutMs);
}

void SimulatorProcess::StopReading() {
    close(Stdout);
    Stdout = -1;
}

SimulatorProcess::~SimulatorProcess() { Stop(); }

ProcessOutcome SimulatorProcess::Stop() {
    ProcessOutcome outcome;
    // A second Stop, including the one from the destructor, returns the default outcome with
    // ExitStatus -1.
    if (Pid <= 0) return outcome;
    kill(Pid, SIGTERM);
    outcome.ExitStatus = WaitForExit(Pid);
    outcome.Stderr = ReadAll(Stderr);
    if (Stdout >= 0) close(Stdout);
    close(Stderr);
    Pid = -1;
    return outcome;
}

SimulatedControllers::SimulatedControllers(const std::vector<std::string>& configTexts, const std::string& pcapPath)
    : Process(Arguments(Folder, configTexts, pcapPath)) {}

std::vector<std::string> SimulatedControllers::Arguments(const TemporaryFolder& folder,
                                                         const std::vector<std::string>& texts,
                                                         const std::string& pcapPath) {
    std::vector<std::string> arguments;
    // The pcap option and its path come before the configuration paths, which follow as
    // controller0.conf, controller1.conf and on in the order of the texts.
    if (!pcapPath.empty()) arguments = {"--pcap", pcapPath};
    for (std::size_t i = 0; i < texts.size(); ++i) arguments.push_back(folder.Write(FileName(i), texts[i]));
    return arguments;
}
