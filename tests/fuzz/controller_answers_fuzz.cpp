// The Snap7 client against arbitrary answers: a peer on a loopback port of
// its own answers each request of a run (the connection, the setup, the
// clock, the block counts, the list of the data blocks and the information
// of up to three of them) with the next piece of the input, and closes the
// connection when no piece is left. Snap7 is built into this target with
// AddressSanitizer and UBSan; the run must end, keep within the room it
// gave, and leave the texts of the records terminated. Every list the
// library delivers goes through the sensor's own check of a list, which
// must refuse a number twice and, for a complete list, a count not met.
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include "blocks/fill_block_table.h"
#include "fuzz_support.h"
#include "plc/s7_client.h"
#include "plc/snap7_api.h"

namespace {

constexpr int ParamRemotePort = 2;
constexpr int ParamConnectTimeout = 3;
constexpr int ParamRecvTimeout = 5;
// Short waits: an answer that stops short costs one receive timeout.
constexpr int ConnectTimeoutMs = 1000;
constexpr int RecvTimeoutMs = 5;
// The list's own time limit, as the run budget sets it: a list that never
// ends is cut after it.
constexpr int ListTimeMs = 50;
// The peer's wait for the next request; the client sends it at once.
constexpr int PeerWaitMs = 5000;
constexpr int DataBlock = 0x41;
constexpr int InfoReads = 3;
// Snap7 codes carry TCP and ISO errors in their low 20 bits: the connection is gone.
constexpr int ConnectionErrorBits = 0x000FFFFF;
constexpr std::size_t TpktHeaderSize = 4;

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

bool WaitReadable(int fd) {
    pollfd readable{fd, POLLIN, 0};
    return poll(&readable, 1, PeerWaitMs) == 1;
}

bool ReadExactly(int fd, std::uint8_t* into, std::size_t count) {
    while (count > 0) {
        if (!WaitReadable(fd)) return false;
        const ssize_t got = recv(fd, into, count, 0);
        if (got <= 0) return false;
        into += got;
        count -= static_cast<std::size_t>(got);
    }
    return true;
}

// One TPKT frame of the client's; false when it closed.
bool ReadRequest(int fd) {
    std::uint8_t header[TpktHeaderSize];
    if (!ReadExactly(fd, header, sizeof header)) return false;
    const std::size_t length = (header[2] << 8) | header[3];
    if (length < TpktHeaderSize) return false;
    std::vector<std::uint8_t> rest(length - TpktHeaderSize);
    return ReadExactly(fd, rest.data(), rest.size());
}

class AnsweringPeer {
  public:
    AnsweringPeer() {
        Listener = socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        socklen_t length = sizeof address;
        fuzz::Require(Listener >= 0 && bind(Listener, reinterpret_cast<sockaddr*>(&address), length) == 0 &&
                          listen(Listener, 1) == 0 &&
                          getsockname(Listener, reinterpret_cast<sockaddr*>(&address), &length) == 0,
                      "the peer listens on a loopback port");
        Port = ntohs(address.sin_port);
    }

    std::uint16_t Port = 0;

    // Answers one connection, each request with the next piece.
    void Serve(const std::vector<std::string>& pieces) const {
        if (!WaitReadable(Listener)) return;
        const int connection = accept(Listener, nullptr, nullptr);
        if (connection < 0) return;
        for (const std::string& piece : pieces) {
            if (!ReadRequest(connection)) break;
            if (send(connection, piece.data(), piece.size(), MSG_NOSIGNAL) != static_cast<ssize_t>(piece.size())) break;
        }
        // No piece left: the client finds the connection closed at once.
        ReadRequest(connection);
        close(connection);
    }

  private:
    int Listener = -1;
};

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

// The calls of a run, as long as the connection stands.
void AskAsARunDoes(S7Object client) {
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
        Cli_ListBlocksOfType(client, DataBlock, reinterpret_cast<BlockNumbers*>(numbers.data()), delivered);
    fuzz::Require(delivered >= 0 && delivered <= capacity, "a list keeps within its room",
                  std::to_string(delivered) + " of " + std::to_string(capacity));
    if (listed == 0 || listed == ListTimeUpResult) CheckListRule(numbers, delivered, counts.DBCount, listed == 0);
    if (ConnectionLost(listed)) return;
    numbers.resize(static_cast<std::size_t>(std::min(std::max(delivered, 1), InfoReads)));
    for (const std::uint16_t number : numbers) {
        BlockInfo info{};
        const int result = Cli_GetAgBlockInfo(client, DataBlock, number, &info);
        CheckText(info.Author, "the author is terminated");
        CheckText(info.Family, "the family is terminated");
        CheckText(info.Header, "the header is terminated");
        if (ConnectionLost(result)) return;
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const AnsweringPeer peer;
    const std::vector<std::string> pieces = Pieces(data, size);
    std::thread serving([&] { peer.Serve(pieces); });

    S7Object client = Cli_Create();
    std::uint16_t port = peer.Port;
    int connectTimeout = ConnectTimeoutMs, recvTimeout = RecvTimeoutMs;
    Cli_SetParam(client, ParamRemotePort, &port);
    Cli_SetParam(client, ParamConnectTimeout, &connectTimeout);
    Cli_SetParam(client, ParamRecvTimeout, &recvTimeout);
    int listTime = ListTimeMs;
    Cli_SetParam(client, ListTimeParam, &listTime);
    if (Cli_ConnectTo(client, "127.0.0.1", 0, 2) == 0) AskAsARunDoes(client);
    Cli_Disconnect(client);
    Cli_Destroy(client);
    serving.join();
    return 0;
}
