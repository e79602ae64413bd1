// Snap7's own server as a second peer for data blocks: serves the given data
// blocks on a loopback address until it is told to stop.
//   snap7_server ADDRESS DB_NUMBER...
#include <signal.h>
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "snap7_server_calls.h"

namespace {
constexpr int DataBlockArea = 5;
constexpr int DataBlockSize = 16;
volatile sig_atomic_t stopRequested = 0;
void RequestStop(int) { stopRequested = 1; }
}  // namespace

int main(int argc, char** argv) {
    if (argc < 2) {
        std::fprintf(stderr, "usage: snap7_server ADDRESS DB_NUMBER...\n");
        return 2;
    }
    signal(SIGTERM, RequestStop);
    signal(SIGINT, RequestStop);
    S7Object server = Srv_Create();
    std::vector<std::vector<unsigned char>> blocks(static_cast<std::size_t>(argc - 2),
                                                   std::vector<unsigned char>(DataBlockSize));
    for (int i = 2; i < argc; ++i) {
        Srv_RegisterArea(server, DataBlockArea, static_cast<std::uint16_t>(std::atoi(argv[i])),
                         blocks[static_cast<std::size_t>(i - 2)].data(), DataBlockSize);
    }
    if (Srv_StartTo(server, argv[1]) != 0) {
        std::fprintf(stderr, "snap7_server: cannot listen on %s\n", argv[1]);
        Srv_Destroy(server);
        return 2;
    }
    std::printf("ready\n");
    std::fflush(stdout);
    while (!stopRequested) pause();
    Srv_Stop(server);
    Srv_Destroy(server);
    return 0;
}
