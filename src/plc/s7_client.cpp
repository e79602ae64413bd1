#include "plc/s7_client.h"

#include <algorithm>
#include <cstring>

#include "plc/block_info_record.h"
#include "plc/snap7_api.h"

TS7Client::TS7Client() : Handle(Cli_Create()) {}

TS7Client::~TS7Client() { Cli_Destroy(Handle); }

int TS7Client::SetConnectionType(std::uint16_t connectionType) { return Cli_SetConnectionType(Handle, connectionType); }

int TS7Client::SetParam(int paramNumber, std::int32_t value) { return Cli_SetParam(Handle, paramNumber, &value); }

int TS7Client::ConnectTo(const std::string& address, int rack, int slot, int timeLimitMs) {
    // Set on every call, as the list's limit is.
    SetParam(ConnectTimeParam, timeLimitMs);
    return Cli_ConnectTo(Handle, address.c_str(), rack, slot);
}

int TS7Client::SetConnectionParams(const std::string& address, std::uint16_t localTsap, std::uint16_t remoteTsap) {
    return Cli_SetConnectionParams(Handle, address.c_str(), localTsap, remoteTsap);
}

int TS7Client::Connect(int timeLimitMs) {
    SetParam(ConnectTimeParam, timeLimitMs);
    return Cli_Connect(Handle);
}

int TS7Client::Disconnect() { return Cli_Disconnect(Handle); }

bool TS7Client::Connected() {
    int connected = 0;
    if (Cli_GetConnected(Handle, connected) != 0) return false;
    return connected != 0;
}

namespace {
// Both sizes come from one call; 0 when the call fails.
struct PduLengths {
    int Requested = 0;
    int Negotiated = 0;
};
PduLengths ReadPduLengths(std::uintptr_t handle) {
    PduLengths lengths;
    if (Cli_GetPduLength(handle, lengths.Requested, lengths.Negotiated) != 0) return PduLengths{};
    return lengths;
}
}  // namespace

int TS7Client::PduRequested() { return ReadPduLengths(Handle).Requested; }

int TS7Client::PduNegotiated() { return ReadPduLengths(Handle).Negotiated; }

int TS7Client::ListBlocks(BlockCounts& counts) {
    BlocksList list{};
    const int result = Cli_ListBlocks(Handle, &list);
    // The record has an order of its own.
    counts.PerType = {list.OBCount,  list.FBCount,  list.FCCount, list.DBCount,
                      list.SFBCount, list.SFCCount, list.SDBCount};
    return result;
}

int TS7Client::ListBlocksOfType(const BlockType& type, int capacity, int timeLimitMs,
                                std::vector<std::uint16_t>& numbers) {
    numbers.clear();
    // Set on every call: a limit left from an earlier list must not cut this
    // one. A library without our patch refuses the parameter and lists
    // without a limit, as it always did (the benchmarks' stock build).
    SetParam(ListTimeParam, timeLimitMs);
    BlockNumbers buffer{};
    int delivered = capacity;
    const int result = Cli_ListBlocksOfType(Handle, type.Code, &buffer, delivered);
    numbers.assign(buffer, buffer + std::clamp(delivered, 0, capacity));
    return result;
}

int TS7Client::GetAgBlockInfo(const BlockType& type, std::uint16_t blockNumber, BlockInformation& information) {
    BlockInfo info{};
    const int result = Cli_GetAgBlockInfo(Handle, type.Code, blockNumber, &info);
    if (result == 0) information = DecodeBlockInfo(info);
    return result;
}

int TS7Client::Upload(const BlockType& type, std::uint16_t blockNumber, int timeLimitMs, int room,
                      std::vector<std::uint8_t>& image) {
    // Set on every call, as the list's limit is.
    SetParam(UploadTimeParam, timeLimitMs);
    std::vector<std::uint8_t> buffer(static_cast<std::size_t>(std::max(room, 1)));
    int size = static_cast<int>(buffer.size());
    const int result = Cli_FullUpload(Handle, type.Code, blockNumber, buffer.data(), size);
    if (result == 0)
        image.assign(buffer.begin(), buffer.begin() + std::clamp(size, 0, static_cast<int>(buffer.size())));
    return result;
}

int TS7Client::GetPlcDateTime(double& dateTime) {
    std::tm record{};
    const int result = Cli_GetPlcDateTime(Handle, record);
    if (result == 0) {
        dateTime = TmToDateTime(BrokenDownTime{record.tm_sec, record.tm_min, record.tm_hour, record.tm_mday,
                                               record.tm_mon, record.tm_year});
    }
    return result;
}

int TS7Client::ReadSzl(std::uint16_t id, std::uint16_t index, int timeLimitMs, SystemStatusList& list) {
    // Set on every call, as for the block list.
    SetParam(ListTimeParam, timeLimitMs);
    // The largest list the library gathers; the header's two words come first,
    // in the host's byte order.
    constexpr int Room = 65536;
    constexpr std::size_t HeaderSize = 4;
    std::vector<std::uint8_t> buffer(Room);
    int size = Room;
    const int result = Cli_ReadSZL(Handle, id, index, buffer.data(), size);
    if (result != 0 || size < static_cast<int>(HeaderSize)) return result;
    std::memcpy(&list.RecordLength, buffer.data(), sizeof list.RecordLength);
    std::memcpy(&list.RecordCount, buffer.data() + 2, sizeof list.RecordCount);
    list.Records.assign(buffer.begin() + HeaderSize, buffer.begin() + std::min(size, Room));
    return result;
}

std::string ErrorText(int code) {
    constexpr int BufferSize = 1024;
    char buffer[BufferSize]{};
    if (Cli_ErrorText(code, buffer, BufferSize) != 0) return "LIB : Error getting text";
    // The library may fill the buffer without a closing NUL.
    return std::string(buffer, strnlen(buffer, BufferSize));
}
