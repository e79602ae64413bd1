// s7sim [--pcap FILE] CONFIG [CONFIG...]
// Simulated S7 controllers and LOGO! units on loopback addresses, port 102,
// for the sensor's end-to-end tests and its demo. Prints "ready" once every
// listener is bound; ends cleanly on SIGTERM or SIGINT.
#include <unistd.h>

#include <csignal>
#include <cstdio>
#include <iostream>
#include <memory>
#include <string>
#include <vector>

#include "parse_controller_config.h"
#include "pcap_file.h"
#include "server.h"

namespace {

constexpr int ExitUsage = 1;
constexpr int ExitBind = 2;

int StopPipe[2] = {-1, -1};

void OnStopSignal(int) {
    const char byte = 0;
    [[maybe_unused]] const ssize_t written = write(StopPipe[1], &byte, 1);
}

bool InstallStopHandlers() {
    if (pipe(StopPipe) != 0) return false;
    struct sigaction action {};
    action.sa_handler = OnStopSignal;
    action.sa_flags = SA_RESTART;
    sigemptyset(&action.sa_mask);
    return sigaction(SIGTERM, &action, nullptr) == 0 && sigaction(SIGINT, &action, nullptr) == 0;
}

int Usage() {
    std::cerr << "usage: s7sim [--pcap FILE] CONFIG [CONFIG...]\n";
    return ExitUsage;
}

}  // namespace

int main(int argc, char** argv) {
    std::string pcapPath;
    std::vector<std::string> configPaths;
    for (int i = 1; i < argc; ++i) {
        const std::string argument = argv[i];
        if (argument == "--pcap" && i + 1 < argc) {
            pcapPath = argv[++i];
        } else if (argument.starts_with("-")) {
            return Usage();
        } else {
            configPaths.push_back(argument);
        }
    }
    if (configPaths.empty()) return Usage();

    std::vector<std::unique_ptr<s7sim::SimulatedController>> controllers;
    for (const std::string& path : configPaths) {
        s7sim::ConfigResult loaded = s7sim::LoadControllerConfig(path);
        if (!loaded.Error.empty()) {
            std::cerr << "s7sim: " << loaded.Error << "\n";
            return ExitUsage;
        }
        controllers.push_back(std::make_unique<s7sim::SimulatedController>(std::move(loaded.Config)));
    }
    std::unique_ptr<s7sim::PcapFile> pcap;
    if (!pcapPath.empty()) {
        std::string error;
        pcap = s7sim::PcapFile::Create(pcapPath, error);
        if (!pcap) {
            std::cerr << "s7sim: " << error << "\n";
            return ExitUsage;
        }
    }
    if (!InstallStopHandlers()) {
        std::cerr << "s7sim: cannot install the stop signal handlers\n";
        return ExitUsage;
    }

    s7sim::Server server(std::move(controllers), pcap.get());
    if (const std::string error = server.Listen(); !error.empty()) {
        std::cerr << "s7sim: " << error << "\n";
        return ExitBind;
    }
    std::cout << "ready" << std::endl;
    server.Run(StopPipe[0]);
    return 0;
}
