// Snap7's system status list read (our patch of it) against a loopback peer
// that sends raw answers: a sound list in one and in several telegrams, and
// each fault an answer can have, with the result the client gives and what
// it delivers.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <thread>
#include <vector>

#include "plc/s7_client.h"
#include "plc/snap7_api.h"
#include "support/answering_peer.h"
#include "support/s7_answer_frames.h"
#include "support/s7_protocol.h"

namespace {

constexpr int RecvTimeoutMs = 1000;
constexpr int Room = 65536;
constexpr std::uint16_t AskedId = 0x0232;
constexpr std::uint16_t AskedIndex = 4;

constexpr int InvalidPlcAnswer = 0x00800000;
constexpr int BufferTooSmall = 0x02200000;

constexpr bool More = true;
constexpr bool Last = false;
// The sequence number the controller hands out for the follow-ups.
constexpr std::uint8_t Sequence = 5;
// The function group of the lists, as an answer names it.
constexpr std::uint8_t SzlAnswerGroup = 0x84;

// A user data answer of the list function in its frame: the PDU reference
// (in the client's byte order, as the request carried it), the sequence
// number, whether more follows, the error of the params and the data.
std::string UserData(std::uint16_t reference, std::uint8_t sequence, bool more, const std::string& data,
                     std::uint16_t error = 0, std::uint8_t group = SzlAnswerGroup) {
    const std::string params = std::string("\x00\x01\x12\x08\x12", 5) + static_cast<char>(group) + '\x01' +
                               static_cast<char>(sequence) + '\x00' + static_cast<char>(more ? 1 : 0) + Word(error);
    std::string header("\x32\x07\x00\x00\x00\x00", 6);
    std::memcpy(&header[4], &reference, sizeof reference);
    return IsoFrame(header + Word(params.size()) + Word(data.size()) + params + data);
}

// The data part: return code, transport size, length (the bytes' own
// unless given), the bytes.
std::string Data(const std::string& bytes, std::size_t length = std::string::npos, char transport = '\x09') {
    return std::string("\xff", 1) + transport + Word(length == std::string::npos ? bytes.size() : length) + bytes;
}

// The first answer's bytes: the list's id and index, its header (record
// length and count), then the records given.
std::string ListBytes(const std::string& records, std::size_t recordLength = 40, std::size_t count = 1,
                      std::uint16_t id = AskedId, std::uint16_t index = AskedIndex) {
    return Word(id) + Word(index) + Word(recordLength) + Word(count) + records;
}

std::string First(const std::string& bytes, bool more = Last) { return UserData(1, Sequence, more, Data(bytes)); }

std::string Next(std::uint16_t reference, const std::string& bytes, bool more = Last,
                 std::uint8_t sequence = Sequence) {
    return UserData(reference, sequence, more, Data(bytes));
}

// One record of 40 bytes.
const std::string Record = [] {
    std::string record;
    for (int i = 0; i < 40; ++i) record += static_cast<char>(i + 1);
    return record;
}();

// What the library delivers of a sound list: the header in the host's byte
// order, then the records.
std::string Delivered(std::uint16_t recordLength, std::uint16_t count, const std::string& records) {
    std::string header(4, '\0');
    std::memcpy(&header[0], &recordLength, 2);
    std::memcpy(&header[2], &count, 2);
    return header + records;
}

struct SzlCase {
    const char* Name;
    std::vector<std::string> Answers;  // after the setup
    int Result;
    std::string List;  // what is delivered
    int RoomSize = Room;
    int ListTimeMs = 0;
    int PauseMs = 0;
};

// One read of list 0x0232 index 4 against the case's answers; the requests
// the peer read come back through requests.
int ReadAgainst(const SzlCase& c, std::string& list, std::vector<std::string>& requests) {
    const AnsweringPeer peer;
    std::vector<std::string> pieces{ConnectionConfirm, SetupAnswer};
    pieces.insert(pieces.end(), c.Answers.begin(), c.Answers.end());
    std::thread serving([&] { requests = peer.Serve(pieces, c.PauseMs); });
    S7Object client = Cli_Create();
    int listTime = c.ListTimeMs;
    Cli_SetParam(client, ListTimeParam, &listTime);
    int result = peer.Connect(client, RecvTimeoutMs);
    if (result == 0) {
        std::vector<char> room(static_cast<std::size_t>(c.RoomSize));
        int size = c.RoomSize;
        result = Cli_ReadSZL(client, AskedId, AskedIndex, room.data(), size);
        if (result == 0 || result == BufferTooSmall) list.assign(room.data(), static_cast<std::size_t>(size));
    }
    Cli_Disconnect(client);
    Cli_Destroy(client);
    serving.join();
    return result;
}

// A list that never says "last telegram", one byte a telegram: the 512
// follow-ups allowed, then one more.
std::vector<std::string> EndlessList() {
    std::vector<std::string> answers = {First(ListBytes("", 600), More)};
    for (std::uint16_t reference = 2; reference <= 514; ++reference) answers.push_back(Next(reference, "x", More));
    return answers;
}

TEST(Snap7Szl, AnswersGiveTheirResultAndList) {
    const std::string head = Record.substr(0, 10), middle = Record.substr(10, 20), tail = Record.substr(30);
    const SzlCase cases[] = {
        {"one telegram", {First(ListBytes(Record))}, 0, Delivered(40, 1, Record)},
        {"three telegrams",
         {First(ListBytes(head), More), Next(2, middle, More), Next(3, tail)},
         0,
         Delivered(40, 1, Record)},
        {"an empty list", {First(ListBytes("", 40, 0))}, 0, Delivered(40, 0, "")},
        {"room below the list", {First(ListBytes(Record))}, BufferTooSmall, Delivered(40, 1, Record).substr(0, 20), 20},
        // A refusal keeps its S7 error
        {"refused", {UserData(1, 0, Last, std::string("\x0a\x00\x00\x00", 4), 0xD401)}, s7::ItemNotAvailable, ""},
        {"refused by the return code",
         {UserData(1, 0, Last, std::string("\x0a\x00\x00\x00", 4))},
         s7::ItemNotAvailable,
         ""},
        {"refused with a code that names no error",
         {UserData(1, 0, Last, std::string("\x00\x09\x00\x00", 4))},
         InvalidPlcAnswer,
         ""},
        // Answers to another request
        {"answer of another reference",
         {UserData(7, Sequence, Last, Data(ListBytes(Record)))},
         AnswerOutOfStepResult,
         ""},
        {"answer of another function group",
         {UserData(1, Sequence, Last, Data(ListBytes(Record)), 0, 0x83)},
         AnswerOutOfStepResult,
         ""},
        {"answer of another list", {First(ListBytes(Record, 40, 1, 0x0132))}, AnswerOutOfStepResult, ""},
        {"answer of another index", {First(ListBytes(Record, 40, 1, AskedId, 5))}, AnswerOutOfStepResult, ""},
        {"follow-up of another sequence",
         {First(ListBytes(head), More), Next(2, Record.substr(10), Last, Sequence + 1)},
         AnswerOutOfStepResult,
         ""},
        // Answers that contradict themselves or the list
        {"data length below the list's id and index",
         {UserData(1, Sequence, Last, Data("\x02\x32", 2))},
         InvalidPlcAnswer,
         ""},
        {"data length without the list's header",
         {UserData(1, Sequence, Last, Data(ListBytes("").substr(0, 6)))},
         InvalidPlcAnswer,
         ""},
        {"data length beyond the telegram",
         {UserData(1, Sequence, Last, Data(ListBytes(Record), 48 + 20))},
         InvalidPlcAnswer,
         ""},
        {"no data header", {UserData(1, Sequence, Last, "")}, InvalidPlcAnswer, ""},
        {"data not in octets",
         {UserData(1, Sequence, Last, Data(ListBytes(Record), std::string::npos, '\x04'))},
         InvalidPlcAnswer,
         ""},
        {"fewer records than the header counts", {First(ListBytes(Record, 40, 2))}, InvalidPlcAnswer, ""},
        {"more bytes than the header counts", {First(ListBytes(Record + "x"))}, InvalidPlcAnswer, ""},
        {"a list beyond the buffer", {First(ListBytes(Record, 0xFFFF, 0xFFFF))}, InvalidPlcAnswer, ""},
        {"more follows after the whole list", {First(ListBytes(Record), More), Next(2, "x")}, InvalidPlcAnswer, ""},
        {"a follow-up without bytes that says more follows",
         {First(ListBytes(head), More), Next(2, "", More)},
         InvalidPlcAnswer,
         ""},
        {"a list that never ends", EndlessList(), InvalidPlcAnswer, ""},
        // A slow list within the list time
        {"list time up",
         {First(ListBytes(head), More), Next(2, middle, More), Next(3, tail)},
         ListTimeUpResult,
         "",
         Room,
         30,
         20},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        std::string list;
        std::vector<std::string> requests;
        EXPECT_EQ(ReadAgainst(c, list, requests), c.Result);
        EXPECT_EQ(list, c.List);
    }
}

}  // namespace
