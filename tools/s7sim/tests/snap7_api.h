/*
 * The records match the library's memory layout because they are passed by pointer to its C
 * functions: TS7BlocksList as seven 32-bit counts, TS7BlockInfo packed to 89 bytes. S7Object is a
 * handle from Cli_Create or Srv_Create, released through a pointer to it; the parameter, result
 * and block type codes are those the tests pass or compare against.
 */
#pragma once
// The Snap7 client and server calls the tests make, declared with the
// library's C linkage (its own header clashes with std::byte).
#include <cstdint>
#include <ctime>

using S7Object = std::uintptr_t;

// Seven counts in this fixed order; Cli_ListBlocks fills the record the caller passes.
struct TS7BlocksList {
    std::int32_t OBCount, FBCount, FCCount, SFBCount, SFCCount, DBCount, SDBCount;
};

#pragma pack(push, 1)
// Packed to one-byte alignment, so the text arrays follow the ten 32-bit fields with no padding.
struct TS7BlockInfo {
    std::int32_t BlkType, BlkNumber, BlkLang, BlkFlags, MC7Size, LoadSize, LocalData, SBBLength, CheckSum, Version;
    char CodeDate[11];
    char IntfDate[11];
    char Author[9];
    char Family[9];
    char Header[9];
};
#pragma pack(pop)
// 10 × 4 + 11 + 11 + 9 + 9 + 9 = 89; a compiler that pads or sizes the fields differently fails
// the build here.
static_assert(sizeof(TS7BlockInfo) == 89);

inline constexpr int Snap7BlockListCapacity = 0x2000;
inline constexpr int Snap7ParamConnectTimeout = 3;  // the ping timeout, which bounds the connect
inline constexpr int Snap7ParamRecvTimeout = 5;
inline constexpr int Snap7ParamPduRequest = 10;
inline constexpr int Snap7ServerAreaDB = 5;

extern "C" {
// Each handle created here goes to Cli_Destroy, which takes a pointer to the handle.
S7Object Cli_Create();
void Cli_Destroy(S7Object* client);
int Cli_SetConnectionType(S7Object client, std::uint16_t connectionType);
int Cli_ConnectTo(S7Object client, const char* address, int rack, int slot);
int Cli_SetConnectionParams(S7Object client, const char* address, std::uint16_t localTsap, std::uint16_t remoteTsap);
int Cli_Connect(S7Object client);
int Cli_Disconnect(S7Object client);
int Cli_SetParam(S7Object client, int param, void* value);
int Cli_GetConnected(S7Object client, int* connected);
int Cli_GetPduLength(S7Object client, int* requested, int* negotiated);
int Cli_ListBlocks(S7Object client, TS7BlocksList* list);
int Cli_ListBlocksOfType(S7Object client, int blockType, std::uint16_t* numbers, int* count);
int Cli_GetAgBlockInfo(S7Object client, int blockType, int blockNumber, TS7BlockInfo* info);
// The controller's clock is written into the std::tm the caller passes.
int Cli_GetPlcDateTime(S7Object client, std::tm* dateTime);
int Cli_ErrorText(int code, char* text, int textLength);

// Server handles are released with Srv_Destroy, which likewise takes a pointer to the handle.
S7Object Srv_Create();
void Srv_Destroy(S7Object* server);
int Srv_RegisterArea(S7Object server, int areaCode, std::uint16_t index, void* data, int size);
int Srv_StartTo(S7Object server, const char* address);
int Srv_Stop(S7Object server);
}

// Result codes the tests expect.
inline constexpr int Snap7ConnectionRefusedByPeer = 0x00030000;  // ISO: a disconnect request instead of a confirm
inline constexpr int Snap7ItemNotAvailable = 0x00C00000;
inline constexpr int Snap7FunctionNotAvailable = 0x01400000;
inline constexpr int Snap7FunctionRefused = 0x02300000;
inline constexpr int Snap7PartialDataRead = 0x02100000;
inline constexpr int Snap7NegotiatingPdu = 0x00100000;

// Block type codes of the list and information calls.
inline constexpr int Snap7BlockOB = 0x38;
inline constexpr int Snap7BlockDB = 0x41;
inline constexpr int Snap7BlockSDB = 0x42;
inline constexpr int Snap7BlockFC = 0x43;
inline constexpr int Snap7BlockSFC = 0x44;
inline constexpr int Snap7BlockFB = 0x45;
inline constexpr int Snap7BlockSFB = 0x46;
