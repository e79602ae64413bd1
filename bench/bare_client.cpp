// bare_client ADDRESS [upload]
// The Snap7 calls of one sensor run over an S7 controller's data blocks, in
// the same order, with nothing written: the floor that the sensor's own work
// is measured against. With "upload", those of a run over its functions
// (FC) whose code is hashed: each block's information, then its upload.
// Exits 1 when any call fails, so that a broken set-up is never timed as a
// fast one.
#include <cstring>
#include <ctime>
#include <vector>

#include "plc/snap7_api.h"

namespace {

constexpr std::uint16_t PgConnection = 1;
constexpr int Rack = 0;
constexpr int Slot = 2;
constexpr int DataBlockCode = 0x41;
constexpr int FunctionCode = 0x43;
constexpr int MaxBody = 65536;

}  // namespace

int main(int argc, char** argv) {
    const bool upload = argc == 3 && std::strcmp(argv[2], "upload") == 0;
    if (argc != 2 && !upload) return 2;
    const int type = upload ? FunctionCode : DataBlockCode;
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
    int count = upload ? counts.FCCount : counts.DBCount;
    failed |= Cli_ListBlocksOfType(client, type, &numbers, count) != 0;
    std::vector<unsigned char> body(MaxBody);
    for (int i = 0; i < count; ++i) {
        BlockInfo info{};
        failed |= Cli_GetAgBlockInfo(client, type, numbers[i], &info) != 0;
        int size = MaxBody;
        if (upload) failed |= Cli_Upload(client, type, numbers[i], body.data(), size) != 0;
    }
    failed |= Cli_Disconnect(client) != 0;
    Cli_Destroy(client);
    return failed ? 1 : 0;
}
