#pragma once
// The S7 client: one Snap7 client per run, its calls as plain methods that
// hand the library's result code back unexamined.
#include <cstdint>
#include <string>

#include "core/client_handle.h"
#include "plc/s7_records.h"

class TS7Client {
public:
    TS7Client();
    virtual ~TS7Client();
    TS7Client(const TS7Client&) = delete;
    TS7Client& operator=(const TS7Client&) = delete;

    int SetConnectionType(std::uint16_t connectionType);
    // One of the library's 32-bit parameters, such as a timeout in milliseconds.
    int SetParam(int paramNumber, std::int32_t value);
    int ConnectTo(const std::string& address, int rack, int slot);
    int SetConnectionParams(const std::string& address, std::uint16_t localTsap, std::uint16_t remoteTsap);
    int Connect();
    int Disconnect();
    bool Connected();
    int PduRequested();
    int PduNegotiated();
    int ListBlocks(BlocksList& list);
    int ListBlocksOfType(int blockType, BlockNumbers& numbers, int& count);
    int GetAgBlockInfo(int blockType, int blockNumber, BlockInfo& info);
    // DateTime is written only when the result is 0.
    int GetPlcDateTime(double& dateTime);

private:
    std::uintptr_t Handle;
};

// A new client, held as the run context holds it.
ClientHandle NewClient();

struct BrokenDownTime {
    int Second;
    int Minute;
    int Hour;
    int Day;
    int Month;          // 0 to 11
    int YearsSince1900;
};
// Days since 30 December 1899 plus the time of day as a fraction; 0 for a
// record that is no valid date or time.
double TmToDateTime(const BrokenDownTime& time);

// The library's message text for a result code, or "LIB : Error getting text".
std::string ErrorText(int code);
