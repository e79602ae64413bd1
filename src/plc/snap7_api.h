#pragma once
// The sensor's door to the Snap7 library: the client calls it makes,
// declared here with the library's C linkage and calling convention (S7API,
// as in Snap7's own platform header, since the library is built from the same
// sources).
// Snap7's own headers are not included anywhere, since they clash with
// std::byte from C++17 on.
#include <cstdint>
#include <ctime>

#include "platform/library_calling_convention.h"
#include "plc/s7_records.h"

using S7Object = std::uintptr_t;

// The library's own parameter numbers (Cli_SetParam): the peer's port, and
// the waits for a connection, a send and an answer, in milliseconds.
constexpr int RemotePortParam = 2;
constexpr int ConnectTimeoutParam = 3;
constexpr int SendTimeoutParam = 4;
constexpr int ReceiveTimeoutParam = 5;
// Added by our patches (third_party/snap7/patches): the milliseconds after
// which a block list or a system status list asks for no further telegram
// (0: no limit).
constexpr int ListTimeParam = 32;
// The milliseconds after which an upload asks for no further telegram (0: no limit).
constexpr int UploadTimeParam = 33;
// The milliseconds a connection may take in all, its three steps together (0: no limit).
constexpr int ConnectTimeParam = 34;

extern "C" {
S7Object S7API Cli_Create();
void S7API Cli_Destroy(S7Object& client);
int S7API Cli_SetConnectionType(S7Object client, std::uint16_t connectionType);
int S7API Cli_SetParam(S7Object client, int paramNumber, void* value);
int S7API Cli_ConnectTo(S7Object client, const char* address, int rack, int slot);
int S7API Cli_SetConnectionParams(S7Object client, const char* address, std::uint16_t localTsap,
                                  std::uint16_t remoteTsap);
int S7API Cli_Connect(S7Object client);
int S7API Cli_Disconnect(S7Object client);
int S7API Cli_GetConnected(S7Object client, int& connected);
int S7API Cli_GetPduLength(S7Object client, int& requested, int& negotiated);
int S7API Cli_ListBlocks(S7Object client, BlocksList* list);
int S7API Cli_ListBlocksOfType(S7Object client, int blockType, BlockNumbers* numbers, int& count);
int S7API Cli_GetAgBlockInfo(S7Object client, int blockType, int blockNumber, BlockInfo* info);
int S7API Cli_Upload(S7Object client, int blockType, int blockNumber, void* data, int& size);
int S7API Cli_FullUpload(S7Object client, int blockType, int blockNumber, void* data, int& size);
int S7API Cli_GetPlcDateTime(S7Object client, std::tm& dateTime);
int S7API Cli_ReadSZL(S7Object client, int id, int index, void* list, int& size);
int S7API Cli_ErrorText(int code, char* text, int textLength);
}
