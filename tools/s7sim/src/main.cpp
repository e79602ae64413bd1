// s7sim [--pcap FILE] [--request-log FILE] CONFIG [CONFIG...]
// Simulated S7 controllers and LOGO! units on loopback addresses, port 102,
// for the sensor's end-to-end tests and its demo. Prints "ready" once every
// listener is bound; on SIGHUP reads its configuration files again and prints
// "reloaded" (or "not reloaded", the reason on standard error); ends cleanly
// on SIGTERM or SIGINT. --request-log writes a line per request served.
#include <unistd.h>

#include <csignal>
#include <cstdio>
#include <iostream>
#include <memory>
#include <string>
#include <vector>

#include "parse_controller_config.h"
#include "pcap_file.h"
#include "reload_controllers.h"
#include "request_log.h"
#include "server.h"

namespace {

constexpr int ExitUsage = 1;
constexpr int ExitBind = 2;

int SignalPipe[2] = {-1, -1};

void OnSignal(int signal) {
    const char request = signal == SIGHUP ? s7sim::ReloadRequest : s7sim::StopRequest;
    [[maybe_unused]] const ssize_t written = write(SignalPipe[1], &request, 1);
}

bool InstallSignalHandlers() {
    if (pipe(SignalPipe) != 0) return false;
    struct sigaction action {};
    action.sa_handler = OnSignal;
    action.sa_flags = SA_RESTART;
    sigemptyset(&action.sa_mask);
    // A test that stopped reading after "ready" must not end the simulator
    // by a later line.
    std::signal(SIGPIPE, SIG_IGN);
    return sigaction(SIGTERM, &action, nullptr) == 0 && sigaction(SIGINT, &action, nullptr) == 0 &&
           sigaction(SIGHUP, &action, nullptr) == 0;
}

// The file of an option, when the option names one; false, said on
// standard error, when it cannot be created.
template <typename File>
bool CreateAsked(const std::string& path, std::unique_ptr<File>& file) {
    if (path.empty()) return true;
    std::string error;
    file = File::Create(path, error);
    if (!file) std::cerr << "s7sim: " << error << "\n";
    return file != nullptr;
}

int Usage() {
    std::cerr << "usage: s7sim [--pcap FILE] [--request-log FILE] CONFIG [CONFIG...]\n";
    return ExitUsage;
}

}  // namespace

int main(int argc, char** argv) {
    std::string pcapPath;
    std::string logPath;
    std::vector<std::string> configPaths;
    for (int i = 1; i < argc; ++i) {
        const std::string argument = argv[i];
        if (argument == "--pcap" && i + 1 < argc) {
            pcapPath = argv[++i];
        } else if (argument == "--request-log" && i + 1 < argc) {
            logPath = argv[++i];
        } else if (argument.starts_with("-")) {
            return Usage();
        } else {
            configPaths.push_back(argument);
        }
    }
    if (configPaths.empty()) return Usage();

    s7sim::ConfigsResult loaded = s7sim::LoadControllerConfigs(configPaths);
    if (!loaded.Error.empty()) {
        std::cerr << "s7sim: " << loaded.Error << "\n";
        return ExitUsage;
    }
    std::vector<std::unique_ptr<s7sim::SimulatedController>> controllers;
    for (s7sim::ControllerConfig& config : loaded.Configs)
        controllers.push_back(std::make_unique<s7sim::SimulatedController>(std::move(config)));
    std::unique_ptr<s7sim::PcapFile> pcap;
    std::unique_ptr<s7sim::RequestLog> log;
    if (!CreateAsked(pcapPath, pcap) || !CreateAsked(logPath, log)) return ExitUsage;
    if (!InstallSignalHandlers()) {
        std::cerr << "s7sim: cannot install the signal handlers\n";
        return ExitUsage;
    }

    s7sim::Server server(std::move(controllers), pcap.get(), log.get());
    if (const std::string error = server.Listen(); !error.empty()) {
        std::cerr << "s7sim: " << error << "\n";
        return ExitBind;
    }
    std::cout << "ready" << std::endl;
    server.Run(SignalPipe[0], [&] {
        const std::string error = s7sim::ReloadControllers(configPaths, server.Served());
        if (!error.empty()) std::cerr << "s7sim: not reloaded: " << error << "\n";
        std::cout << (error.empty() ? "reloaded" : "not reloaded") << std::endl;
    });
    return 0;
}
