#pragma once
// The one door to the Snap7 library: the client calls the sensor makes,
// declared here with the library's C linkage. Snap7's own headers are not
// included anywhere, since they clash with std::byte from C++17 on.
#include <cstdint>
#include <ctime>

#include "plc/s7_records.h"

using S7Object = std::uintptr_t;

extern "C" {
S7Object Cli_Create();
void Cli_Destroy(S7Object& client);
int Cli_SetConnectionType(S7Object client, std::uint16_t connectionType);
int Cli_SetParam(S7Object client, int paramNumber, void* value);
int Cli_ConnectTo(S7Object client, const char* address, int rack, int slot);
int Cli_SetConnectionParams(S7Object client, const char* address, std::uint16_t localTsap, std::uint16_t remoteTsap);
int Cli_Connect(S7Object client);
int Cli_Disconnect(S7Object client);
int Cli_GetConnected(S7Object client, int& connected);
int Cli_GetPduLength(S7Object client, int& requested, int& negotiated);
int Cli_ListBlocks(S7Object client, BlocksList* list);
int Cli_ListBlocksOfType(S7Object client, int blockType, BlockNumbers* numbers, int& count);
int Cli_GetAgBlockInfo(S7Object client, int blockType, int blockNumber, BlockInfo* info);
int Cli_GetPlcDateTime(S7Object client, std::tm& dateTime);
int Cli_ErrorText(int code, char* text, int textLength);
}
