// Snap7's block upload (our patch of it) against a loopback peer that sends
// raw answers: a sound upload in one and in several slices, and each fault
// an answer can have, with the result the client gives and the body it
// delivers.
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
constexpr int AskedNumber = 5;
constexpr int Room = 65536;

constexpr int UploadSequenceFailed = 0x01500000;
constexpr int AnswerOutOfStep = 0x02800000;

constexpr std::uint8_t Ack = 2;
constexpr std::uint8_t AckData = 3;
constexpr std::uint8_t UserData = 7;
constexpr bool More = true;
constexpr bool Last = false;

std::string Function(std::uint8_t function) { return std::string(1, static_cast<char>(function)); }

// An S7 answer in its TPKT frame. The client counts PDU references from 0
// (the setup) and writes them in its own byte order: the answer carries it
// back as it came.
std::string Answer(std::uint16_t reference, const std::string& params, const std::string& data, std::uint16_t error = 0,
                   std::uint8_t type = AckData, std::size_t dataLength = std::string::npos) {
    std::string header("\x32\x00\x00\x00\x00\x00", 6);
    header[1] = static_cast<char>(type);
    std::memcpy(&header[4], &reference, sizeof reference);
    header += Word(params.size()) + Word(dataLength == std::string::npos ? data.size() : dataLength) + Word(error);
    return IsoFrame(header + params + data);
}

const std::string UploadId("\x12\x34\x56\x78", 4);

std::string StartParams(const std::string& id, const std::string& digits) {
    return Function(s7::StartUploadFunction) + std::string("\x00\x01\x00", 3) + id + static_cast<char>(digits.size()) +
           digits;
}

std::string Start(const std::string& digits) { return Answer(1, StartParams(UploadId, digits), ""); }

// The frame without its last bytes, its header saying so; the S7 header still
// counts them.
std::string Cut(const std::string& frame, std::size_t bytes) {
    const std::size_t length = frame.size() - bytes;
    return frame.substr(0, 2) + Word(length) + frame.substr(4, length - 4);
}

std::string Slice(std::uint16_t reference, bool more, const std::string& bytes, std::size_t length) {
    return Answer(reference, Function(s7::UploadFunction) + static_cast<char>(more ? 1 : 0),
                  Word(length) + std::string("\x00\xfb", 2) + bytes);
}

std::string Slice(std::uint16_t reference, bool more, const std::string& bytes) {
    return Slice(reference, more, bytes, bytes.size());
}

std::string End(std::uint16_t reference) { return Answer(reference, Function(s7::EndUploadFunction), ""); }

const std::string Code = "code of the block...";        // 20 bytes
const std::string Rest = "interface and footer bytes";  // 26 bytes

// A block as uploaded: the 36-byte header, the code, the rest.
std::string Block(std::uint8_t subBlock = 0x0A, std::uint16_t number = AskedNumber,
                  std::size_t codeLength = Code.size()) {
    std::string header("\x70\x70\x01\x00\x05", 5);
    header += static_cast<char>(subBlock) + Word(number) + std::string(4, '\x00') + std::string(4, '\x00');
    header += std::string(12, '\x01') + std::string(6, '\x00') + Word(codeLength);
    return header + Code + Rest;
}

const std::string Sound = Block();
const std::string SoundLength = "0000082";  // 36 + 20 + 26

struct UploadCase {
    const char* Name;
    std::vector<std::string> Answers;  // after the setup
    int Result;
    std::string Body;
    int RoomSize = Room;
    int UploadTimeMs = 0;
    int PauseMs = 0;
};

// The run of one upload of DB 5 against the case's answers; the requests the
// peer read come back through requests.
int UploadAgainst(const UploadCase& c, std::string& body, std::vector<std::string>& requests) {
    const AnsweringPeer peer;
    std::vector<std::string> pieces{ConnectionConfirm, SetupAnswer};
    pieces.insert(pieces.end(), c.Answers.begin(), c.Answers.end());
    std::thread serving([&] { requests = peer.Serve(pieces, c.PauseMs); });
    S7Object client = Cli_Create();
    int uploadTime = c.UploadTimeMs;
    Cli_SetParam(client, UploadTimeParam, &uploadTime);
    int result = peer.Connect(client, RecvTimeoutMs);
    if (result == 0) {
        std::vector<char> room(static_cast<std::size_t>(c.RoomSize));
        int size = c.RoomSize;
        result = Cli_Upload(client, s7::DataBlockCode, AskedNumber, room.data(), size);
        body.assign(room.data(), static_cast<std::size_t>(size));
    }
    Cli_Disconnect(client);
    Cli_Destroy(client);
    serving.join();
    return result;
}

TEST(Snap7Upload, AnswersGiveTheirResultAndBody) {
    const std::string first = Sound.substr(0, 40), second = Sound.substr(40, 20), third = Sound.substr(60);
    const UploadCase cases[] = {
        {"one slice", {Start(SoundLength), Slice(2, Last, Sound), End(3)}, 0, Code},
        {"three slices",
         {Start(SoundLength), Slice(2, More, first), Slice(3, More, second), Slice(4, Last, third), End(5)},
         0,
         Code},
        {"ten length digits", {Start("0000000082"), Slice(2, Last, Sound), End(3)}, 0, Code},
        {"room below the code",
         {Start(SoundLength), Slice(2, Last, Sound), End(3)},
         s7::PartialDataRead,
         Code.substr(0, 8),
         8},
        // Refusals
        {"start refused", {Answer(1, "", "", 0xD209)}, s7::ItemNotAvailable, ""},
        {"start refused by a plain acknowledgement", {Answer(1, "", "", 0xD209, Ack)}, s7::ItemNotAvailable, ""},
        {"slice refused by a plain acknowledgement",
         {Start(SoundLength), Answer(2, "", "", 0xD20A, Ack)},
         UploadSequenceFailed,
         ""},
        {"slice refused", {Start(SoundLength), Answer(2, "", "", 0xD20A)}, UploadSequenceFailed, ""},
        {"end refused",
         {Start(SoundLength), Slice(2, Last, Sound), Answer(3, "", "", 0xD20A)},
         UploadSequenceFailed,
         ""},
        // Answers to another request
        {"start answer of another reference", {Answer(7, StartParams(UploadId, SoundLength), "")}, AnswerOutOfStep, ""},
        {"start answer as a plain acknowledgement without an error",
         {Answer(1, StartParams(UploadId, SoundLength), "", 0, Ack)},
         AnswerOutOfStep,
         ""},
        {"start answer as user data",
         {Answer(1, StartParams(UploadId, SoundLength), "", 0, UserData)},
         AnswerOutOfStep,
         ""},
        {"slice answered by a start answer",
         {Start(SoundLength), Answer(2, StartParams(UploadId, SoundLength), "")},
         AnswerOutOfStep,
         ""},
        {"slice answer of the last reference", {Start(SoundLength), Slice(1, Last, Sound)}, AnswerOutOfStep, ""},
        {"end answered by a slice",
         {Start(SoundLength), Slice(2, Last, Sound), Slice(3, Last, Sound)},
         AnswerOutOfStep,
         ""},
        {"start params without the length's digits",
         {Answer(1, std::string("\x1d\x00\x01\x00", 4) + UploadId, "")},
         AnswerOutOfStep,
         ""},
        {"start params shorter than their digits",
         {Answer(1, StartParams(UploadId, SoundLength).substr(0, 14), "")},
         AnswerOutOfStep,
         ""},
        {"slice params without the last mark", {Start(SoundLength), Answer(2, "\x1e", "")}, AnswerOutOfStep, ""},
        {"start params beyond the telegram", {Cut(Start(SoundLength), 3)}, AnswerOutOfStep, ""},
        {"header of another block type", {Start(SoundLength), Slice(2, Last, Block(0x08))}, AnswerOutOfStep, ""},
        {"header of another block number",
         {Start(SoundLength), Slice(2, Last, Block(0x0A, AskedNumber + 1))},
         AnswerOutOfStep,
         ""},
        // Answers that contradict the upload
        {"upload id 0", {Answer(1, StartParams(std::string(4, '\x00'), SoundLength), "")}, BrokenUploadResult, ""},
        {"no length digits", {Start("")}, BrokenUploadResult, ""},
        {"eleven length digits", {Start("00000000082")}, BrokenUploadResult, ""},
        {"length not in digits", {Start("00000 2")}, BrokenUploadResult, ""},
        {"length below a block header", {Start("0000035")}, BrokenUploadResult, ""},
        {"slice without its length header",
         {Start(SoundLength), Answer(2, std::string("\x1e\x00", 2), std::string(3, '\x00'))},
         BrokenUploadResult,
         ""},
        {"slice length header not its length",
         {Start(SoundLength), Slice(2, Last, Sound, Sound.size() - 1)},
         BrokenUploadResult,
         ""},
        // 200 bytes of data said, and in the slice's length header too; 86
        // sent. The slices that say more follows end the upload only by the
        // check the case names: else the client asks the peer for more.
        {"slice data beyond the telegram",
         {Start("0000300"),
          Answer(2, std::string("\x1e\x01", 2), Word(196) + std::string("\x00\xfb", 2) + Sound, 0, AckData, 200)},
         BrokenUploadResult,
         ""},
        {"a slice too many",
         {Start(SoundLength), Slice(2, More, first), Slice(3, More, Sound.substr(0, 60))},
         BrokenUploadResult,
         ""},
        {"more to follow with nothing left", {Start(SoundLength), Slice(2, More, Sound)}, BrokenUploadResult, ""},
        {"more to follow after an empty slice",
         {Start(SoundLength), Slice(2, More, first), Slice(3, More, "")},
         BrokenUploadResult,
         ""},
        {"first slice shorter than the header",
         {Start(SoundLength), Slice(2, More, Sound.substr(0, 20))},
         BrokenUploadResult,
         ""},
        {"last slice short of the length", {Start("0000090"), Slice(2, Last, Sound)}, BrokenUploadResult, ""},
        {"code longer than the block",
         {Start(SoundLength), Slice(2, Last, Block(0x0A, AskedNumber, 47))},
         BrokenUploadResult,
         ""},
        // No broken answer, a block larger than the room: the upload ended at once, nothing delivered
        {"length beyond the room", {Start("0065537"), End(2)}, UploadTooLargeResult, ""},
        // 60 ms an answer: the time is up after the first slice
        {"time up",
         {Start(SoundLength), Slice(2, More, first), Slice(3, More, second), Slice(4, Last, third), End(5)},
         UploadTimeUpResult,
         "",
         Room,
         100,
         60},
    };
    for (const UploadCase& c : cases) {
        SCOPED_TRACE(c.Name);
        std::string body;
        std::vector<std::string> requests;
        EXPECT_EQ(UploadAgainst(c, body, requests), c.Result);
        EXPECT_EQ(body, c.Body);
    }
}

// The upload id goes back whole: the client kept only its last byte.
TEST(Snap7Upload, RequestsCarryTheUploadIdTheStartAnswerGave) {
    const UploadCase sound{
        "",
        {Start(SoundLength), Slice(2, More, Sound.substr(0, 40)), Slice(3, Last, Sound.substr(40)), End(4)},
        0,
        Code};
    std::string body;
    std::vector<std::string> requests;
    ASSERT_EQ(UploadAgainst(sound, body, requests), 0);
    // The connection, the setup, the start, two slices, the end; params after TPKT, COTP and S7 header.
    ASSERT_EQ(requests.size(), 6u);
    constexpr std::size_t Params = 7 + 10;
    EXPECT_EQ(requests[2].substr(Params), std::string("\x1d\x00\x00\x00\x00\x00\x00\x00\x09_0A00005A", 18));
    EXPECT_EQ(requests[3].substr(Params), std::string("\x1e\x00\x00\x00", 4) + UploadId);
    EXPECT_EQ(requests[4].substr(Params), std::string("\x1e\x00\x00\x00", 4) + UploadId);
    EXPECT_EQ(requests[5].substr(Params), std::string("\x1f\x00\x00\x00", 4) + UploadId);
}

}  // namespace
