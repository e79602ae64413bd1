#include "e2e/sensor_process.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <csignal>
#include <cstdlib>
#include <fstream>
#include <iostream>
#include <iterator>
#include <sstream>
#include <stdexcept>

#include "e2e/child_exec.h"

namespace e2e {

namespace {

std::string EnvironmentValue(const char* name) {
    const char* value = std::getenv(name);
    return value ? std::string(value) : std::string();
}

// A run that has not ended by then hangs: it is killed, so that its test
// fails rather than holding all the others. Far beyond any run under
// valgrind or wine.
constexpr auto HangingRunLimit = std::chrono::seconds(300);

// Runs the program that the environment variable names; standard error is
// kept in ErrorOutput when asked, else it is the tests' own.
SensorResult RunProgramIn(const char* programVariable, const std::string& directory,
                          const std::vector<std::string>& arguments, const Environment& environment,
                          StandardOutput output, std::optional<std::size_t> fileSizeLimit, bool keepErrors,
                          const std::optional<Interruption>& interruption = std::nullopt);

}  // namespace

bool UnderWine() { return EnvironmentValue("MORVASET_WINE") == "1"; }

SensorResult RunSensorIn(const std::string& directory, const std::vector<std::string>& arguments,
                         const Environment& environment, StandardOutput output,
                         std::optional<std::size_t> fileSizeLimit) {
    return RunProgramIn("MORVASET_PROGRAM", directory, arguments, environment, output, fileSizeLimit, false);
}

SensorResult RunCaptureIn(const std::string& directory, const std::vector<std::string>& arguments,
                          const Environment& environment, const std::optional<Interruption>& interruption) {
    return RunProgramIn("MORVASET_CAPTURE_PROGRAM", directory, arguments, environment, StandardOutput::Captured,
                        std::nullopt, true, interruption);
}

namespace {

// The unprivileged user, as Debian numbers it.
constexpr const char* Nobody = "65534";

SensorResult LaunchOnce(const std::vector<std::string>& command, const std::string& directory,
                        const Environment& environment, StandardOutput output, std::optional<std::size_t> fileSizeLimit,
                        const std::string& errorFile, const std::optional<Interruption>& interruption);

SensorResult RunProgramIn(const char* programVariable, const std::string& directory,
                          const std::vector<std::string>& arguments, const Environment& environment,
                          StandardOutput output, std::optional<std::size_t> fileSizeLimit, bool keepErrors,
                          const std::optional<Interruption>& interruption) {
    std::vector<std::string> command;
    std::istringstream launcher(EnvironmentValue("MORVASET_LAUNCHER"));
    for (std::string word; launcher >> word;) command.push_back(word);
    command.push_back(RequiredProgram(programVariable));
    command.insert(command.end(), arguments.begin(), arguments.end());

    char errorFile[] = "/tmp/morvaset-stderr-XXXXXX";
    if (keepErrors) {
        const int descriptor = mkstemp(errorFile);
        if (descriptor == -1) throw std::runtime_error("mkstemp failed");
        close(descriptor);
    }
    const std::string errorPath = keepErrors ? errorFile : "";
    SensorResult result = LaunchOnce(command, directory, environment, output, fileSizeLimit, errorPath, interruption);
    // Both programs write something on every run whose standard output is
    // read, so a silent status 1 there is wine failing to start the program
    // (seen once in a CI run): that launch alone is repeated, and said so.
    if (UnderWine() && output == StandardOutput::Captured && result.ExitStatus == 1 && result.Output.empty() &&
        result.ErrorOutput.empty()) {
        std::cerr << "wine ended a launch with status 1 and no output; launching it again\n";
        result = LaunchOnce(command, directory, environment, output, fileSizeLimit, errorPath, interruption);
    }
    if (keepErrors) unlink(errorFile);
    return result;
}

SensorResult LaunchOnce(const std::vector<std::string>& command, const std::string& directory,
                        const Environment& environment, StandardOutput output, std::optional<std::size_t> fileSizeLimit,
                        const std::string& errorFile, const std::optional<Interruption>& interruption) {
    int pipeEnds[2];
    if (pipe(pipeEnds) != 0) throw std::runtime_error("pipe failed");
    // The smallest pipe: a writer that goes on after the early reader has
    // closed surely meets the closed pipe, however little it writes.
    if (output == StandardOutput::ReaderClosesEarly) fcntl(pipeEnds[1], F_SETPIPE_SZ, 4096);
    const auto started = std::chrono::steady_clock::now();
    const pid_t child = fork();
    if (child == 0) {
        if (output == StandardOutput::Closed) close(STDOUT_FILENO);
        else dup2(pipeEnds[1], STDOUT_FILENO);
        close(pipeEnds[0]);
        close(pipeEnds[1]);
        if (!errorFile.empty()) {
            const int errors = open(errorFile.c_str(), O_WRONLY | O_TRUNC);
            if (errors == -1 || dup2(errors, STDERR_FILENO) == -1) _exit(126);
            close(errors);
        }
        if (chdir(directory.c_str()) != 0) _exit(126);
        // The machine's own settings must not decide where the programs under test look or how they answer.
        unsetenv("MORVASET_HOME");
        unsetenv("MORVASET_DIALECT");
        for (const auto& [name, value] : environment) setenv(name.c_str(), value.c_str(), 1);
        if (fileSizeLimit) {
            // The program must ignore the signal itself: it starts with the
            // default action, which ends the process at the limit. Wine, which
            // runs a Windows program that knows no such signal, is given the
            // failed write that a full disk gives on Windows.
            std::signal(SIGXFSZ, std::getenv("MORVASET_WINE") ? SIG_IGN : SIG_DFL);
            const rlimit limit{*fileSizeLimit, *fileSizeLimit};
            setrlimit(RLIMIT_FSIZE, &limit);
        }
        ExecInChild(command);
    }
    close(pipeEnds[1]);
    SensorResult result;
    char buffer[4096];
    const auto killAt = started + HangingRunLimit;
    bool interrupting = interruption.has_value();
    while (true) {
        const auto left =
            std::chrono::duration_cast<std::chrono::milliseconds>(killAt - std::chrono::steady_clock::now());
        if (interrupting && interruption->When()) {
            kill(child, interruption->Signal);
            interrupting = false;
        }
        const long long wait = interrupting ? std::min<long long>(left.count(), 20) : left.count();
        pollfd readable{pipeEnds[0], POLLIN, 0};
        const int ready = wait > 0 ? poll(&readable, 1, static_cast<int>(wait)) : 0;
        if (ready < 0 && errno == EINTR) continue;
        if (ready == 0 && interrupting && left.count() > 0) continue;
        if (ready == 0) {
            kill(child, SIGKILL);
            break;
        }
        const ssize_t got = read(pipeEnds[0], buffer, sizeof buffer);
        if (got <= 0) break;
        result.Output.append(buffer, got);
        if (output == StandardOutput::ReaderClosesEarly && result.Output.size() >= EarlyReaderBytes) break;
    }
    close(pipeEnds[0]);
    int status = 0;
    waitpid(child, &status, 0);
    result.Seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
    result.ExitStatus = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
    if (!errorFile.empty()) {
        std::ifstream errors(errorFile, std::ios::binary);
        result.ErrorOutput.assign(std::istreambuf_iterator<char>(errors), std::istreambuf_iterator<char>());
    }
    return result;
}

}  // namespace

SensorResult RunAsMonitorIn(const std::string& directory, const std::vector<std::string>& command,
                            const Environment& environment) {
    // As root every file could be read, whatever its mode: the user is
    // changed on the way (setpriv, of util-linux, a Debian essential).
    std::vector<std::string> asMonitor;
    if (geteuid() == 0) {
        asMonitor = {"setpriv", std::string("--reuid=") + Nobody, std::string("--regid=") + Nobody, "--clear-groups"};
    }
    asMonitor.insert(asMonitor.end(), command.begin(), command.end());
    return LaunchOnce(asMonitor, directory, environment, StandardOutput::Captured, std::nullopt, "", std::nullopt);
}

std::string WindowsFormOf(const std::string& directory) {
    if (!UnderWine()) return directory;
    std::string text = "Z:" + directory;
    for (char& c : text) {
        if (c == '/') c = '\\';
    }
    return text;
}

std::string DriveCDirectory(const std::string& sandbox) {
    if (UnderWine()) return EnvironmentValue("WINEPREFIX") + "/drive_c";
    return sandbox + "/drive_c";
}

Environment DriveCEnvironment(const std::string& sandbox) {
    if (UnderWine()) return {};
    return {{"MORVASET_DRIVE_C", DriveCDirectory(sandbox)}};
}

}  // namespace e2e
