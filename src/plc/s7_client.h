#pragma once
// The S7 client: one Snap7 client per run, its calls as plain methods that
// hand the library's result code back unexamined.
#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "core/block_types.h"
#include "core/client_handle.h"
#include "plc/s7_records.h"

// The CPU's refusal of a function it does not have, such as the block
// counts of a controller that gives no block directory.
constexpr int FunctionNotAvailableResult = 0x01400000;

// Results that our patches add to the library's.
// The answer was not the one to the request just sent (a repeated or left-over answer).
constexpr int AnswerOutOfStepResult = 0x02800000;
// The list's time ran out before its last telegram; the numbers read so far are delivered.
constexpr int ListTimeUpResult = 0x02900000;

// The number of blocks the controller lists, per type.
struct BlockCounts {
    std::array<int, BlockTypes.size()> PerType{};
    int Of(const BlockType& type) const { return PerType[static_cast<std::size_t>(type.Index)]; }
};

// The texts of a block's information record, each up to its NUL, trimmed,
// kept only when it begins with a letter A-Z/a-z; and the number of the
// block that the record describes.
struct BlockRecordTexts {
    std::int32_t Number = 0;
    std::string Author;
    std::string Family;
    std::string HeaderName;
};

class TS7Client final {
  public:
    TS7Client();
    ~TS7Client();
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
    int ListBlocks(BlockCounts& counts);
    // At most capacity numbers (1 to MaxListedBlocks), in the controller's order.
    // After timeLimitMs (0: none) no further telegram is asked for: the result
    // is then ListTimeUpResult, with the numbers read so far.
    int ListBlocksOfType(const BlockType& type, int capacity, int timeLimitMs, std::vector<std::uint16_t>& numbers);
    // The texts are filled only when the result is 0.
    int GetAgBlockInfo(const BlockType& type, int blockNumber, BlockRecordTexts& texts);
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
    int Month;  // 0 to 11
    int YearsSince1900;
};
// Days since 30 December 1899 plus the time of day as a fraction; 0 for a
// record that is no valid date or time.
double TmToDateTime(const BrokenDownTime& time);

// The library's message text for a result code, or "LIB : Error getting text".
std::string ErrorText(int code);
