// The Snap7 client against arbitrary answers: a peer on a loopback port of
// its own answers each request of a run (the connection, the setup, the
// clock, the block counts, the list of the data blocks and the information
// of up to three of them, then the full upload of up to two) with the next piece
// of the input, then the system status list 0x0232 index 4, and closes the
// connection when no piece is left. Snap7 is
// built into this target with AddressSanitizer and UBSan; the run must end,
// keep within the room it gave, and leave the texts of the records
// terminated. Every list the library delivers goes through the sensor's own
// check of a list, which must refuse a number twice and, for a complete
// list, a count not met. An upload, gathered in the caller's room as the
// sensor asks for it, delivers a block only when it succeeds, and then no
// more than its room and no more than the bytes of its slices. A system
// status list keeps within its room and, when read whole, holds exactly the
// records its header counts.
#include <algorithm>
#include <cstring>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include "blocks/fill_block_table.h"
#include "fuzz_support.h"
#include "plc/s7_client.h"
#include "plc/snap7_api.h"
#include "support/answering_peer.h"
#include "support/s7_protocol.h"

namespace {

// Short waits: an answer that stops short costs one receive timeout.
constexpr int ConnectTimeoutMs = 1000;
constexpr int RecvTimeoutMs = 5;
// The list's own time limit, as the run budget sets it: a list that never
// ends is cut after it.
constexpr int ListTimeMs = 50;
// The upload's, likewise.
constexpr int UploadTimeMs = 50;
constexpr int InfoReads = 3;
// The first upload has a room beyond 64 KiB, as the sensor gives a large
// block, the second a small one, which a longer block does not fit.
constexpr int UploadRooms[] = {70000, 64};
// The room of the system status list: the list's header and one record of
// 40 bytes, and a few bytes more.
constexpr int SzlRoom = 64;
// The library's result for a list larger than the room: what fits is delivered.
constexpr int BufferTooSmall = 0x02200000;
// Snap7 codes carry TCP and ISO errors in their low 20 bits: the connection is gone.
constexpr int ConnectionErrorBits = 0x000FFFFF;

// The input as pieces: a big-endian 16-bit length, then that many bytes;
// the last piece takes what is left.
std::vector<std::string> Pieces(const std::uint8_t* data, std::size_t size) {
    std::vector<std::string> pieces;
    std::size_t at = 0;
    while (at + 2 <= size) {
        const std::size_t length = std::min<std::size_t>((data[at] << 8) | data[at + 1], size - at - 2);
        pieces.emplace_back(reinterpret_cast<const char*>(data + at + 2), length);
        at += 2 + length;
    }
    return pieces;
}

bool ConnectionLost(int result) { return (result & ConnectionErrorBits) != 0; }

template <std::size_t Width>
void CheckText(const char (&field)[Width], const char* rule) {
    fuzz::Require(field[Width - 1] == 0, rule);
}

// The sensor's check of a delivered list against a plain count of its own.
void CheckListRule(const std::vector<std::uint16_t>& room, int delivered, int counted, bool complete) {
    const std::vector<std::uint16_t> numbers(room.begin(), room.begin() + delivered);
    const bool twice = std::set<std::uint16_t>(numbers.begin(), numbers.end()).size() != numbers.size();
    const bool countMissed = complete && numbers.size() != std::min<std::size_t>(std::max(counted, 0), MaxListedBlocks);
    const std::string contradiction = ListContradiction(
        *BlockTypeNamed("DB"), numbers, complete ? std::optional<std::size_t>(std::max(counted, 0)) : std::nullopt);
    fuzz::Require(contradiction.empty() == !(twice || countMissed), "a list that contradicts itself is refused",
                  contradiction);
}

// The list read as the sensor reads it, into exactly its room on the heap.
void ReadStatusList(S7Object client) {
    std::vector<std::uint8_t> room(static_cast<std::size_t>(SzlRoom));
    int delivered = SzlRoom;
    const int result = Cli_ReadSZL(client, 0x0232, 4, room.data(), delivered);
    if (result != 0 && result != BufferTooSmall) return;
    fuzz::Require(delivered >= 0 && delivered <= SzlRoom, "a list keeps within its room", std::to_string(delivered));
    if (result != 0) return;
    std::uint16_t recordLength = 0, count = 0;
    std::memcpy(&recordLength, room.data(), 2);
    std::memcpy(&count, room.data() + 2, 2);
    fuzz::Require(
        delivered == 4 + recordLength * count, "a list holds the records its header counts",
        std::to_string(delivered) + " bytes for " + std::to_string(count) + " of " + std::to_string(recordLength));
}

struct UploadSeen {
    int Result;
    int Delivered;
};

// The calls of a run, as long as the connection stands.
void AskAsARunDoes(S7Object client, std::vector<UploadSeen>& uploads) {
    std::tm clock{};
    if (ConnectionLost(Cli_GetPlcDateTime(client, clock))) return;
    BlocksList counts{};
    if (ConnectionLost(Cli_ListBlocks(client, &counts))) return;
    // Exactly the room the call is given, on the heap: AddressSanitizer sees
    // a number written beyond it.
    const int capacity = std::clamp(counts.DBCount, 1, MaxListedBlocks);
    std::vector<std::uint16_t> numbers(static_cast<std::size_t>(capacity));
    int delivered = capacity;
    const int listed =
        Cli_ListBlocksOfType(client, s7::DataBlockCode, reinterpret_cast<BlockNumbers*>(numbers.data()), delivered);
    fuzz::Require(delivered >= 0 && delivered <= capacity, "a list keeps within its room",
                  std::to_string(delivered) + " of " + std::to_string(capacity));
    if (listed == 0 || listed == ListTimeUpResult) CheckListRule(numbers, delivered, counts.DBCount, listed == 0);
    if (ConnectionLost(listed)) return;
    numbers.resize(static_cast<std::size_t>(std::min(std::max(delivered, 1), InfoReads)));
    for (const std::uint16_t number : numbers) {
        BlockInfo info{};
        const int result = Cli_GetAgBlockInfo(client, s7::DataBlockCode, number, &info);
        CheckText(info.Author, "the author is terminated");
        CheckText(info.Family, "the family is terminated");
        CheckText(info.Header, "the header is terminated");
        if (ConnectionLost(result)) return;
    }
    for (std::size_t u = 0; u < std::min(numbers.size(), std::size(UploadRooms)); ++u) {
        // Exactly the room, on the heap, as for the list.
        std::vector<std::uint8_t> room(static_cast<std::size_t>(UploadRooms[u]));
        int delivered = UploadRooms[u];
        const int result = Cli_FullUpload(client, s7::DataBlockCode, numbers[u], room.data(), delivered);
        fuzz::Require(delivered >= 0 && delivered <= UploadRooms[u], "an upload keeps within its room",
                      std::to_string(delivered));
        fuzz::Require(delivered == 0 || result == 0 || result == s7::PartialDataRead,
                      "a failed upload delivers nothing", std::to_string(result));
        uploads.push_back({result, delivered});
        if (ConnectionLost(result)) return;
    }
    ReadStatusList(client);
}

std::uint8_t Byte(const std::string& bytes, std::size_t at) { return static_cast<std::uint8_t>(bytes[at]); }
std::size_t WordAt(const std::string& bytes, std::size_t at) { return (Byte(bytes, at) << 8) | Byte(bytes, at + 1); }

// The answers the peer sent, as the client joins them: each frame's payload
// after the TPKT and COTP header, data fragments joined up to the last; the
// connection's confirm as one. While the connection stands the client takes
// exactly one answer per request, so answer i is request i's.
std::vector<std::string> AnswersSent(const std::vector<std::string>& pieces, std::size_t sent) {
    std::string stream;
    for (std::size_t p = 0; p < std::min(sent, pieces.size()); ++p) stream += pieces[p];
    std::vector<std::string> answers;
    std::string joined;
    for (std::size_t at = 0; at + s7::IsoHeaderSize <= stream.size();) {
        const std::size_t length = WordAt(stream, at + 2);
        if (length < s7::IsoHeaderSize || at + length > stream.size()) break;
        joined.append(stream, at + s7::IsoHeaderSize, length - s7::IsoHeaderSize);
        if (answers.empty() || Byte(stream, at + 5) != s7::CotpData ||
            (Byte(stream, at + 6) & s7::CotpLastFragment) != 0) {
            answers.push_back(joined);
            joined.clear();
        }
        at += length;
    }
    return answers;
}

std::uint8_t FunctionOf(const std::string& request) {
    constexpr std::size_t At = s7::IsoHeaderSize + 10;
    return request.size() > At ? Byte(request, At) : 0;
}

// Each upload that delivered, against the answers to its slice requests.
void CheckUploads(const std::vector<std::string>& requests, const std::vector<std::string>& answers,
                  const std::vector<UploadSeen>& uploads) {
    std::size_t next = 0;
    for (std::size_t r = 0; r < requests.size() && next < uploads.size(); ++r) {
        if (FunctionOf(requests[r]) != s7::StartUploadFunction) continue;
        const UploadSeen& upload = uploads[next++];
        if (upload.Delivered == 0) continue;
        std::size_t received = 0;
        for (std::size_t q = r + 1; q < std::min(requests.size(), answers.size()); ++q) {
            if (FunctionOf(requests[q]) != s7::UploadFunction) break;
            received += answers[q].size();
        }
        const std::string detail = std::to_string(upload.Delivered) + " bytes, result " + std::to_string(upload.Result);
        fuzz::Require(static_cast<std::size_t>(upload.Delivered) <= received,
                      "an upload delivers no more than its slices held", detail);
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const AnsweringPeer peer;
    const std::vector<std::string> pieces = Pieces(data, size);
    std::vector<std::string> requests;
    std::thread serving([&] { requests = peer.Serve(pieces); });

    S7Object client = Cli_Create();
    int connectTimeout = ConnectTimeoutMs;
    Cli_SetParam(client, ConnectTimeoutParam, &connectTimeout);
    int listTime = ListTimeMs;
    Cli_SetParam(client, ListTimeParam, &listTime);
    int uploadTime = UploadTimeMs;
    Cli_SetParam(client, UploadTimeParam, &uploadTime);
    std::vector<UploadSeen> uploads;
    if (peer.Connect(client, RecvTimeoutMs) == 0) AskAsARunDoes(client, uploads);
    Cli_Disconnect(client);
    Cli_Destroy(client);
    serving.join();
    CheckUploads(requests, AnswersSent(pieces, requests.size()), uploads);
    return 0;
}
