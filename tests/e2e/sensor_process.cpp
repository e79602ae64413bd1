#include "e2e/sensor_process.h"

#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <stdexcept>

namespace e2e {

namespace {

std::string EnvironmentValue(const char* name) {
    const char* value = std::getenv(name);
    return value ? std::string(value) : std::string();
}

bool UnderWine() { return !EnvironmentValue("MORVASET_LAUNCHER").empty(); }

}  // namespace

SensorResult RunSensorIn(const std::string& directory, const std::vector<std::string>& arguments,
                         const Environment& environment) {
    std::vector<std::string> command;
    if (UnderWine()) command.push_back(EnvironmentValue("MORVASET_LAUNCHER"));
    command.push_back(EnvironmentValue("MORVASET_PROGRAM"));
    if (command.back().empty()) throw std::runtime_error("MORVASET_PROGRAM is not set");
    command.insert(command.end(), arguments.begin(), arguments.end());

    int pipeEnds[2];
    if (pipe(pipeEnds) != 0) throw std::runtime_error("pipe failed");
    const auto started = std::chrono::steady_clock::now();
    const pid_t child = fork();
    if (child == 0) {
        dup2(pipeEnds[1], STDOUT_FILENO);
        close(pipeEnds[0]);
        close(pipeEnds[1]);
        if (chdir(directory.c_str()) != 0) _exit(126);
        for (const auto& [name, value] : environment) setenv(name.c_str(), value.c_str(), 1);
        std::vector<char*> argv;
        for (std::string& word : command) argv.push_back(word.data());
        argv.push_back(nullptr);
        execvp(argv[0], argv.data());
        _exit(127);
    }
    close(pipeEnds[1]);
    SensorResult result;
    char buffer[4096];
    for (ssize_t got; (got = read(pipeEnds[0], buffer, sizeof buffer)) > 0;) result.Output.append(buffer, got);
    close(pipeEnds[0]);
    int status = 0;
    waitpid(child, &status, 0);
    result.Seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
    result.ExitStatus = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
    return result;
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
