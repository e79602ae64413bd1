// bare_client ADDRESS
// The Snap7 calls of one sensor run over an S7 controller's data blocks, in
// the same order, with nothing written: the floor that the sensor's own work
// is measured against. Exits 1 when any call fails, so that a broken set-up
// is never timed as a fast one.
#include <ctime>

#include "plc/snap7_api.h"

namespace {

constexpr std::uint16_t PgConnection = 1;
constexpr int Rack = 0;
constexpr int Slot = 2;
constexpr int DataBlockCode = 0x41;

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) return 2;
    S7Object client = Cli_Create();
    bool failed = Cli_SetConnectionType(client, PgConnection) != 0;
    failed |= Cli_ConnectTo(client, argv[1], Rack, Slot) != 0;
    int connected = 0;
    failed |= Cli_GetConnected(client, connected) != 0 || connected == 0;
    int requested = 0;
    int negotiated = 0;
    failed |= Cli_GetPduLength(client, requested, negotiated) != 0;
    failed |= Cli_GetPduLength(client, requested, negotiated) != 0;
    std::tm clock{};
    failed |= Cli_GetPlcDateTime(client, clock) != 0;
    BlocksList counts{};
    failed |= Cli_ListBlocks(client, &counts) != 0;
    BlockNumbers numbers{};
    int count = counts.DBCount;
    failed |= Cli_ListBlocksOfType(client, DataBlockCode, &numbers, count) != 0;
    for (int i = 0; i < count; ++i) {
        BlockInfo info{};
        failed |= Cli_GetAgBlockInfo(client, DataBlockCode, numbers[i], &info) != 0;
    }
    failed |= Cli_Disconnect(client) != 0;
    Cli_Destroy(client);
    return failed ? 1 : 0;
}
