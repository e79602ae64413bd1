/*
 * Wraps one Snap7 client handle, which is created with the object and disconnected then destroyed
 * with it, so copies are forbidden. The setters pass values to the library through Cli_SetParam.
 * The query calls gather the library's out-parameters into small result structs whose Result field
 * holds the Snap7 code. Exchange sends a raw telegram through the same handle and connection.
 */
#include "test_client.h"

// Snap7's raw exchange, which the sensor never calls.
extern "C" int S7API Cli_IsoExchangeBuffer(S7Object client, void* data, int& size);

TestClient::TestClient() : Handle(Cli_Create()) {}

TestClient::~TestClient() {
    Cli_Disconnect(Handle);
    Cli_Destroy(Handle);
}

void TestClient::SetListTime(int milliseconds) {
    // The list-time parameter is passed as a 32-bit integer, so the int is first copied into an
    // exact-width value.
    std::int32_t value = milliseconds;
    Cli_SetParam(Handle, ListTimeParam, &value);
}

void TestClient::SetReceiveTimeout(int milliseconds) { Cli_SetParam(Handle, Snap7ParamRecvTimeout, &milliseconds); }

void TestClient::SetConnectTimeout(int milliseconds) { Cli_SetParam(Handle, Snap7ParamConnectTimeout, &milliseconds); }

void TestClient::SetConnectTime(int milliseconds) { Cli_SetParam(Handle, ConnectTimeParam, &milliseconds); }

void TestClient::SetPduRequest(int bytes) { Cli_SetParam(Handle, Snap7ParamPduRequest, &bytes); }

int TestClient::ConnectTo(const std::string& address, int rack, int slot, std::uint16_t connectionType) {
    Cli_SetConnectionType(Handle, connectionType);
    return Cli_ConnectTo(Handle, address.c_str(), rack, slot);
}

int TestClient::ConnectLogo(const std::string& address, std::uint16_t localTsap, std::uint16_t remoteTsap) {
    Cli_SetConnectionParams(Handle, address.c_str(), localTsap, remoteTsap);
    return Cli_Connect(Handle);
}

int TestClient::Disconnect() { return Cli_Disconnect(Handle); }

bool TestClient::Connected() {
    // This stays 0 if the query fails, which then reads as not connected.
    int connected = 0;
    Cli_GetConnected(Handle, connected);
    return connected != 0;
}

int TestClient::NegotiatedPdu() {
    int requested = 0, negotiated = 0;
    // Only the negotiated length is returned; the requested one is dropped.
    Cli_GetPduLength(Handle, requested, negotiated);
    return negotiated;
}

int TestClient::ListBlocks(BlocksList& list) { return Cli_ListBlocks(Handle, &list); }

BlockNumbersResult TestClient::ListBlocksOfType(int blockType, int capacity) {
    BlockNumbers buffer{};
    // This goes in as the room offered and comes back as the count found, so only that many
    // entries are copied into Numbers.
    int count = capacity;
    BlockNumbersResult result;
    result.Result = Cli_ListBlocksOfType(Handle, blockType, &buffer, count);
    result.Numbers.assign(buffer, buffer + count);
    return result;
}

BlockInfoResult TestClient::BlockInfo(int blockType, int number) {
    BlockInfoResult result;
    result.Result = Cli_GetAgBlockInfo(Handle, blockType, number, &result.Info);
    return result;
}

ClockResult TestClient::ReadClock() {
    ClockResult result;
    result.Result = Cli_GetPlcDateTime(Handle, result.Time);
    return result;
}

int TestClient::Exchange(const std::vector<std::uint8_t>& telegram, std::vector<std::uint8_t>& answer) {
    // Room for an answer as long as any PDU.
    std::vector<std::uint8_t> buffer(telegram);
    buffer.resize(4096);
    // The size goes in as the telegram's length and comes back as the answer's length, with the
    // answer written over the buffer from its start.
    int size = static_cast<int>(telegram.size());
    const int result = Cli_IsoExchangeBuffer(Handle, buffer.data(), size);
    // A failed exchange leaves the answer empty.
    answer.assign(buffer.begin(), buffer.begin() + (result == 0 ? size : 0));
    return result;
}

std::string Snap7ErrorText(int code) {
    char text[256] = {};
    // The buffer starts zeroed and one byte is held back, so the text stays NUL-terminated even at
    // full length.
    Cli_ErrorText(code, text, sizeof text - 1);
    return text;
}
