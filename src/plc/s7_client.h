#pragma once
// The S7 client: one Snap7 client per run, its calls as plain methods that
// hand the library's result code back unexamined.
#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "core/block_types.h"
#include "core/calendar.h"
#include "plc/s7_records.h"

// The CPU's refusal of a function it does not have, such as the block
// counts of a controller that gives no block directory.
constexpr int FunctionNotAvailableResult = 0x01400000;

// Results that our patches add to the library's.
// The answer was not the one to the request just sent (a repeated or left-over answer).
constexpr int AnswerOutOfStepResult = 0x02800000;
// The list's time ran out before its last telegram; the numbers read so far are delivered.
constexpr int ListTimeUpResult = 0x02900000;
// The upload's time ran out before its last telegram; nothing is delivered.
constexpr int UploadTimeUpResult = 0x02A00000;
// The upload's answers contradict the upload (an upload id never handed out,
// another block, slices that do not add up to the length announced).
constexpr int BrokenUploadResult = 0x02B00000;
// The block announced is larger than the room given: the upload was ended, nothing is delivered.
constexpr int UploadTooLargeResult = 0x02F00000;
// The connection's time ran out in one of its steps: the TCP connect, the
// ISO connection request, the PDU negotiation.
constexpr int TcpConnectTimeUpResult = 0x03100000;
constexpr int IsoConnectTimeUpResult = 0x03200000;
constexpr int NegotiateTimeUpResult = 0x03300000;

// The number of blocks the controller lists, per type.
struct BlockCounts {
    std::array<int, BlockTypes.size()> PerType{};
    int Of(const BlockType& type) const { return PerType[static_cast<std::size_t>(type.Index)]; }
};

// A block's information record as the library decodes it: the number of the
// block it describes, its sizes, codes and dates, and its texts, each up to
// its NUL, trimmed, kept only when it begins with a letter A-Z/a-z.
struct BlockInformation {
    std::int32_t Number = 0;
    int Language = 0;  // the library's code: 1 STL, 2 LAD, 3 FBD, 4 SCL, 5 DB, 6 GRAPH, ...
    int Flags = 0;
    int Mc7Size = 0;
    int LoadSize = 0;
    int LocalData = 0;
    int SbbLength = 0;
    int Checksum = 0;
    int Version = 0;  // major in the high nibble, minor in the low one
    // Days only, as the library renders them; none when it rendered none.
    std::optional<CivilDate> CodeDate;
    std::optional<CivilDate> InterfaceDate;
    std::string Author;
    std::string Family;
    std::string HeaderName;
    bool operator==(const BlockInformation&) const = default;
};

// A system status list as the controller gives it: the length of one
// record, their count and the records, that many bytes each.
struct SystemStatusList {
    std::uint16_t RecordLength = 0;
    std::uint16_t RecordCount = 0;
    std::vector<std::uint8_t> Records;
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
    // The connection's steps (TCP connect, ISO connection, PDU negotiation)
    // together take at most timeLimitMs (0: each its own timeout); one cut
    // short gives the result of its step (TcpConnectTimeUpResult, ...).
    int ConnectTo(const std::string& address, int rack, int slot, int timeLimitMs);
    int SetConnectionParams(const std::string& address, std::uint16_t localTsap, std::uint16_t remoteTsap);
    int Connect(int timeLimitMs);
    int Disconnect();
    bool Connected();
    int PduRequested();
    int PduNegotiated();
    int ListBlocks(BlockCounts& counts);
    // At most capacity numbers (1 to MaxListedBlocks), in the controller's order.
    // After timeLimitMs (0: none) no further telegram is asked for: the result
    // is then ListTimeUpResult, with the numbers read so far.
    int ListBlocksOfType(const BlockType& type, int capacity, int timeLimitMs, std::vector<std::uint16_t>& numbers);
    // The information is filled only when the result is 0.
    int GetAgBlockInfo(const BlockType& type, std::uint16_t blockNumber, BlockInformation& information);
    // The whole block as it is read out of the controller's memory: its
    // header, its MC7 code and what follows (interface, trailer), in a room
    // of that many bytes: a block announced larger gives UploadTooLargeResult.
    // After timeLimitMs (0: none) no further telegram is asked for: the
    // result is then UploadTimeUpResult. The image is filled only when the
    // result is 0.
    int Upload(const BlockType& type, std::uint16_t blockNumber, int timeLimitMs, int room,
               std::vector<std::uint8_t>& image);
    // DateTime is written only when the result is 0.
    int GetPlcDateTime(double& dateTime);
    // The system status list of the id and index. After timeLimitMs (0:
    // none) no further telegram is asked for: the result is then
    // ListTimeUpResult. The list is filled only when the result is 0.
    int ReadSzl(std::uint16_t id, std::uint16_t index, int timeLimitMs, SystemStatusList& list);

  private:
    std::uintptr_t Handle;
};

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
