// A controller that stops answering, and rogue controllers that answer with
// malformed telegrams, as the Snap7 client sees them.
#include <gtest/gtest.h>

#include <chrono>
#include <functional>

#include "controller_test.h"

namespace {

const char* const Misbehaving = "127.0.0.47";
constexpr int RecvTimedOut = 0x000A006E;  // ISO recv error, TCP: connection timed out

const std::string MisbehavingConfig = R"(
address 127.0.0.47
pdu 240
blocks DB 1 300 "" "" ""
block OB 1 "MAIN" "" ""
)";

class MisbehavingController : public SimulatedControllerTest {
protected:
    MisbehavingController() : SimulatedControllerTest(MisbehavingConfig) {}
};

TEST_F(MisbehavingController, StopsAnsweringAfterTheGivenNumberOfRequestsButKeepsTheConnection) {
    ASSERT_TRUE(Start("fault stall-after 2"));
    Client.SetReceiveTimeout(100);
    ASSERT_EQ(Client.ConnectTo(Misbehaving, 0, 2), 0);       // request 1: the setup
    EXPECT_EQ(Client.BlockInfo(Snap7BlockOB, 1).Result, 0);  // 2
    EXPECT_EQ(Client.BlockInfo(Snap7BlockOB, 1).Result, RecvTimedOut);
    // Timed out again rather than reset: the controller still holds the connection.
    EXPECT_EQ(Client.BlockInfo(Snap7BlockOB, 1).Result, RecvTimedOut);
}

TEST_F(MisbehavingController, StallsRightAfterTheIsoConnectionForStallAfterZero) {
    ASSERT_TRUE(Start("fault stall-after 0"));
    Client.SetReceiveTimeout(100);
    EXPECT_EQ(Client.ConnectTo(Misbehaving, 0, 2), RecvTimedOut);
}

// ---- Rogue controllers: what the client makes of malformed answers ----

struct RogueCase {
    const char* Name;
    const char* Mode;
    std::function<int(TestClient&)> Call;
    int Expected;
};

// Test names in CTest show the case's name rather than its bytes.
void PrintTo(const RogueCase& c, std::ostream* os) { *os << c.Name; }

class RogueController : public MisbehavingController, public testing::WithParamInterface<RogueCase> {};

TEST_P(RogueController, GivesTheClientsResult) {
    const RogueCase& c = GetParam();
    ASSERT_TRUE(Start(std::string("fault rogue ") + c.Mode));
    Client.SetReceiveTimeout(100);
    ASSERT_EQ(Client.ConnectTo(Misbehaving, 0, 2), 0);
    const int result = c.Call(Client);
    EXPECT_EQ(result, c.Expected) << Snap7ErrorText(result);
}

constexpr int BadPduFormat = 0x00030000;
constexpr int InvalidAnswer = 0x00800000;
const auto ReadClock = [](TestClient& client) { return client.ReadClock().Result; };
const auto CountBlocks = [](TestClient& client) {
    TS7BlocksList counts{};
    return client.ListBlocks(counts);
};
const auto ListDataBlocks = [](TestClient& client) { return client.ListBlocksOfType(Snap7BlockDB).Result; };
const auto InfoOfMain = [](TestClient& client) { return client.BlockInfo(Snap7BlockOB, 1).Result; };

INSTANTIATE_TEST_SUITE_P(
    Modes, RogueController,
    testing::Values(RogueCase{"BadTpkt", "bad-tpkt", ReadClock, BadPduFormat},
                    RogueCase{"LyingLength", "lying-length", ReadClock, RecvTimedOut},
                    RogueCase{"ShortPduClock", "short-pdu", ReadClock, InvalidAnswer},
                    RogueCase{"ShortPduCounts", "short-pdu", CountBlocks, InvalidAnswer},
                    RogueCase{"ShortPduList", "short-pdu", ListDataBlocks, InvalidAnswer},
                    RogueCase{"ShortPduInfo", "short-pdu", InfoOfMain, InvalidAnswer},
                    // The client does not match answers to requests.
                    RogueCase{"WrongSequence", "wrong-sequence", InfoOfMain, 0},
                    RogueCase{"ShortBlockInfo", "short-block-info", InfoOfMain, InvalidAnswer},
                    RogueCase{"LongBlockList", "long-block-list", ListDataBlocks, InvalidAnswer}),
    [](const testing::TestParamInfo<RogueCase>& info) { return std::string(info.param.Name); });

std::vector<std::uint16_t> Numbers(std::uint16_t first, std::uint16_t last) {
    std::vector<std::uint16_t> numbers;
    for (unsigned n = first; n <= last; ++n) numbers.push_back(static_cast<std::uint16_t>(n));
    return numbers;
}

// Guards the fix of the client's joining of frames: from the third frame on
// it put each one past its place, beyond its buffer for long answers.
TEST_F(MisbehavingController, AnswerSplitByEmptyFramesIsJoinedInPlace) {
    ASSERT_TRUE(Start("fault rogue empty-frames"));
    ASSERT_EQ(Client.ConnectTo(Misbehaving, 0, 2), 0);
    const BlockInfoResult main = Client.BlockInfo(Snap7BlockOB, 1);
    EXPECT_EQ(main.Result, 0);
    EXPECT_EQ(main.Header(), std::string("MAIN\0\0\0\0", 8));
    EXPECT_EQ(Client.ListBlocksOfType(Snap7BlockDB).Numbers, Numbers(1, 300));
}

struct LongListCase {
    const char* Name;
    const char* Faults;
    std::uint16_t Blocks;
};

void PrintTo(const LongListCase& c, std::ostream* os) { *os << c.Name; }

class LongList : public MisbehavingController, public testing::WithParamInterface<LongListCase> {};

TEST_P(LongList, IsJoinedInPlace) {
    const LongListCase& c = GetParam();
    const std::string blocks = "blocks DB 301 " + std::to_string(c.Blocks) + " \"\" \"\" \"\"\n";
    ASSERT_TRUE(Start(blocks + "fault rogue pdu 65535\n" + c.Faults));
    ASSERT_EQ(Client.ConnectTo(Misbehaving, 0, 2), 0);
    EXPECT_EQ(Client.NegotiatedPdu(), 65535);
    const BlockNumbersResult list = Client.ListBlocksOfType(Snap7BlockDB);
    EXPECT_EQ(list.Result, 0);
    EXPECT_EQ(list.Numbers, Numbers(1, c.Blocks));
}

INSTANTIATE_TEST_SUITE_P(
    HugeAnnouncedPdu, LongList,
    testing::Values(
        // 1000 numbers in one telegram of four frames, as the announced size allows.
        LongListCase{"FourFrames", "", 1000},
        // Each empty frame moved the place of the next on by all bytes joined so
        // far: the tail of this list landed some 85 KB past the client's 4 KB buffer.
        LongListCase{"SplitByEmptyFrames", "fault rogue empty-frames", 350}),
    [](const testing::TestParamInfo<LongListCase>& info) { return std::string(info.param.Name); });

TEST_F(MisbehavingController, AbsurdlySmallAnnouncedPduChangesNothingTheClientAsks) {
    ASSERT_TRUE(Start("fault rogue pdu 1"));
    ASSERT_EQ(Client.ConnectTo(Misbehaving, 0, 2), 0);
    EXPECT_EQ(Client.NegotiatedPdu(), 1);
    EXPECT_EQ(Client.ListBlocksOfType(Snap7BlockDB).Numbers, Numbers(1, 300));
}

// Guards the end of a list whose telegrams say "more follows" without numbers:
// the client asked on until it held 32768 entries.
TEST_F(MisbehavingController, EndlessListEndsWithTheFirstTelegramWithoutNumbers) {
    ASSERT_TRUE(Start("fault rogue endless-list\nfault delay-us 1000"));
    ASSERT_EQ(Client.ConnectTo(Misbehaving, 0, 2), 0);
    const auto start = std::chrono::steady_clock::now();
    const BlockNumbersResult list = Client.ListBlocksOfType(Snap7BlockDB);
    EXPECT_EQ(list.Result, 0);
    EXPECT_EQ(list.Numbers, Numbers(1, 300));
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(15));
}

}  // namespace
