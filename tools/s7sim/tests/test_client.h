#pragma once
// One Snap7 client, as the sensor uses it, with the results in a shape a
// test can compare.
#include <cstdint>
#include <ctime>
#include <string>
#include <vector>

#include "snap7_codes.h"

struct BlockNumbersResult {
    int Result = -1;
    std::vector<std::uint16_t> Numbers;
};

struct BlockInfoResult {
    int Result = -1;
    BlockInfo Info{};
    // The 8 bytes of each text field, NULs included.
    std::string Header() const { return std::string(Info.Header, 8); }
    std::string Family() const { return std::string(Info.Family, 8); }
    std::string Author() const { return std::string(Info.Author, 8); }
};

struct ClockResult {
    int Result = -1;
    std::tm Time{};
};

class TestClient {
  public:
    TestClient();
    ~TestClient();
    TestClient(const TestClient&) = delete;
    TestClient& operator=(const TestClient&) = delete;

    void SetReceiveTimeout(int milliseconds);
    void SetConnectTimeout(int milliseconds);
    // What the whole connection may take, its steps together.
    void SetConnectTime(int milliseconds);
    void SetPduRequest(int bytes);
    void SetListTime(int milliseconds);

    int ConnectTo(const std::string& address, int rack, int slot, std::uint16_t connectionType = 1);
    int ConnectLogo(const std::string& address, std::uint16_t localTsap, std::uint16_t remoteTsap);
    int Disconnect();
    bool Connected();
    int NegotiatedPdu();

    int ListBlocks(BlocksList& list);
    BlockNumbersResult ListBlocksOfType(int blockType, int capacity = MaxListedBlocks);
    BlockInfoResult BlockInfo(int blockType, int number);
    ClockResult ReadClock();
    // A raw S7 telegram out, its answer in (the result code, the answer's
    // bytes), through the connection: for what the client calls do not ask.
    int Exchange(const std::vector<std::uint8_t>& telegram, std::vector<std::uint8_t>& answer);

  private:
    S7Object Handle;
};

// Snap7's text for a result code, for readable failures.
std::string Snap7ErrorText(int code);
