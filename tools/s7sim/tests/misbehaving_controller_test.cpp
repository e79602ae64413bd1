// A controller that stops answering, and rogue controllers that answer with
// malformed telegrams, as the Snap7 client sees them.
#include <gtest/gtest.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <future>
#include <memory>
#include <thread>

#include "controller_test.h"

namespace {

const char* const Misbehaving = "127.0.0.47";
constexpr int RecvTimedOut = 0x000A006E;     // ISO recv error, TCP: connection timed out
constexpr int UnreachablePeer = 0x00000071;  // TCP: the connect timed out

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

// The call on a thread of its own: a client that hangs for good would hold
// the whole test program, so the program ends with the case's name instead.
int ReturnsAtAll(const std::function<int()>& call, const std::string& what) {
    const auto done = std::make_shared<std::promise<int>>();
    std::future<int> result = done->get_future();
    std::thread([done, call] { done->set_value(call()); }).detach();
    if (result.wait_for(std::chrono::seconds(30)) != std::future_status::ready) {
        std::fprintf(stderr, "%s: the client hangs\n", what.c_str());
        std::abort();
    }
    return result.get();
}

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

// ---- The connection's time: one limit over its three steps ----

struct ConnectTimeCase {
    const char* Name;
    const char* Faults;
    int Expected;
};

void PrintTo(const ConnectTimeCase& c, std::ostream* os) { *os << c.Name; }

class ConnectionTime : public MisbehavingController, public testing::WithParamInterface<ConnectTimeCase> {};

// 400 ms for the whole connection, while each step alone would wait 2 s (the
// connect) or 3 s (an answer): a connection that fails once it is spent
// names the step it was in; one that fails or succeeds within it keeps its
// own result.
TEST_P(ConnectionTime, EndsInTheStepWhereTheTimeRanOut) {
    ASSERT_TRUE(Start(GetParam().Faults));
    Client.SetConnectTimeout(2000);
    Client.SetReceiveTimeout(3000);
    Client.SetConnectTime(400);
    const int result = ReturnsAtAll([&] { return Client.ConnectTo(Misbehaving, 0, 2); }, GetParam().Name);
    EXPECT_EQ(result, GetParam().Expected) << Snap7ErrorText(result);
}

INSTANTIATE_TEST_SUITE_P(
    Steps, ConnectionTime,
    testing::Values(ConnectTimeCase{"ConnectNeverCompletes", "fault full-queue", Snap7TcpConnectTimeUp},
                    ConnectTimeCase{"ConnectionRequestUnanswered", "fault silent", Snap7IsoConnectTimeUp},
                    ConnectTimeCase{"ConfirmLate", "fault slow-confirm 2900", Snap7IsoConnectTimeUp},
                    ConnectTimeCase{"SetupUnanswered", "fault stall-after 0", Snap7NegotiateTimeUp},
                    ConnectTimeCase{"SetupLate", "fault slow-setup 2900", Snap7NegotiateTimeUp},
                    // Each step well within its own timeout, both together past the time.
                    ConnectTimeCase{"EachStepSomewhatLate", "fault slow-confirm 250\nfault slow-setup 250",
                                    Snap7NegotiateTimeUp},
                    ConnectTimeCase{"RefusedWithinTheTime", "fault refuse-first-connect", Snap7ConnectionRefusedByPeer},
                    ConnectTimeCase{"LateWithinTheTime", "fault slow-confirm 100\nfault slow-setup 100", 0}),
    [](const testing::TestParamInfo<ConnectTimeCase>& info) { return std::string(info.param.Name); });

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
    const int result = ReturnsAtAll([&] { return c.Call(Client); }, c.Name);
    EXPECT_EQ(result, c.Expected) << Snap7ErrorText(result);
    // The client drops what is left of the answer when it disconnects.
    EXPECT_EQ(ReturnsAtAll([&] { return Client.Disconnect(); }, c.Name), 0);
}

constexpr int BadPduFormat = 0x00030000;
constexpr int InvalidAnswer = 0x00800000;
const auto ReadClock = [](TestClient& client) { return client.ReadClock().Result; };
const auto CountBlocks = [](TestClient& client) {
    BlocksList counts{};
    return client.ListBlocks(counts);
};
const auto ListDataBlocks = [](TestClient& client) { return client.ListBlocksOfType(Snap7BlockDB).Result; };
const auto InfoOfMain = [](TestClient& client) { return client.BlockInfo(Snap7BlockOB, 1).Result; };
// A sound first answer, then the list, which gets the replayed answer.
const auto CountBlocksTwiceThenList = [](TestClient& client) {
    return CountBlocks(client) != 0 ? -1 : ListDataBlocks(client);
};
const auto ReadClockThenList = [](TestClient& client) {
    return client.ReadClock().Result != 0 ? -1 : ListDataBlocks(client);
};

INSTANTIATE_TEST_SUITE_P(
    Modes, RogueController,
    testing::Values(RogueCase{"BadTpkt", "bad-tpkt", ReadClock, BadPduFormat},
                    RogueCase{"LyingLength", "lying-length", ReadClock, RecvTimedOut},
                    RogueCase{"ShortPduClock", "short-pdu", ReadClock, InvalidAnswer},
                    RogueCase{"ShortPduCounts", "short-pdu", CountBlocks, InvalidAnswer},
                    RogueCase{"ShortPduList", "short-pdu", ListDataBlocks, InvalidAnswer},
                    RogueCase{"ShortPduInfo", "short-pdu", InfoOfMain, InvalidAnswer},
                    // Guards the match of answers to requests: the stock client took any answer.
                    RogueCase{"WrongSequence", "wrong-sequence", InfoOfMain, Snap7AnswerOutOfStep},
                    RogueCase{"ReplayedCounts", "replayed-counts", CountBlocksTwiceThenList, Snap7AnswerOutOfStep},
                    RogueCase{"ClockInList", "clock-in-list", ReadClockThenList, Snap7AnswerOutOfStep},
                    RogueCase{"ShortBlockInfo", "short-block-info", InfoOfMain, InvalidAnswer},
                    RogueCase{"LongBlockList", "long-block-list", ListDataBlocks, InvalidAnswer},
                    // Guard the purge after a broken answer: the client read on in 512-byte steps while
                    // each came full, and waited for good once the waiting bytes were a multiple of 512.
                    RogueCase{"LyingTpkt512", "lying-tpkt 512", ReadClock, BadPduFormat},
                    RogueCase{"LyingTpkt1024", "lying-tpkt 1024", InfoOfMain, BadPduFormat},
                    RogueCase{"PartialAnswer", "pdu 960\nfault rogue partial-answer 512", ListDataBlocks, RecvTimedOut},
                    // Guards the one deadline per answer: 63 frames 50 ms apart, each well within the
                    // timeout, held the client for over 3 s.
                    RogueCase{"Dribble", "dribble 50", ReadClock, RecvTimedOut}),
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

INSTANTIATE_TEST_SUITE_P(HugeAnnouncedPdu, LongList,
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

// Guards the purge at the disconnect: 512 stray bytes after a sound last
// answer held the client in its disconnect for good.
TEST_F(MisbehavingController, DisconnectsAfterStrayBytesBehindTheLastAnswer) {
    ASSERT_TRUE(Start("fault rogue trailing-bytes OB 1"));
    ASSERT_EQ(Client.ConnectTo(Misbehaving, 0, 2), 0);
    EXPECT_EQ(Client.BlockInfo(Snap7BlockOB, 1).Result, 0);
    EXPECT_EQ(ReturnsAtAll([&] { return Client.Disconnect(); }, "trailing bytes"), 0);
}

// Guards the purge after a bad connection confirm: 512 bytes wait after its
// TPKT header.
TEST_F(MisbehavingController, RefusesAConfirmWithStrayBytes) {
    ASSERT_TRUE(Start("fault rogue stray-confirm-bytes 494"));
    const int result = ReturnsAtAll([&] { return Client.ConnectTo(Misbehaving, 0, 2); }, "stray confirm bytes");
    EXPECT_EQ(result, BadPduFormat) << Snap7ErrorText(result);
}

// Guards the bound on list telegrams: the client asked on until it held
// 32768 entries. It ends the list once more numbers came than its room
// holds, and says so. 300 numbers take 6 telegrams, the seventh brings more:
// after the setup and these, an eighth request would go unanswered.
TEST_F(MisbehavingController, EndsALoopingListOnceItOverfillsItsRoom) {
    ASSERT_TRUE(Start("fault rogue looping-list\nfault stall-after 8"));
    Client.SetReceiveTimeout(100);
    ASSERT_EQ(Client.ConnectTo(Misbehaving, 0, 2), 0);
    const BlockNumbersResult list = Client.ListBlocksOfType(Snap7BlockDB, 300);
    EXPECT_EQ(list.Result, Snap7PartialDataRead) << Snap7ErrorText(list.Result);
    EXPECT_EQ(list.Numbers, Numbers(1, 300));
}

// Guards the match of answers to requests: the stock client took the
// repeated answer of DB 10 for that of DB 11, and so on, each one behind.
TEST_F(MisbehavingController, RepeatedAnswerIsOutOfStep) {
    ASSERT_TRUE(Start("fault rogue repeated-info DB 10"));
    ASSERT_EQ(Client.ConnectTo(Misbehaving, 0, 2), 0);
    for (const auto& [asked, result] : {std::pair{9, 0}, std::pair{10, 0}, std::pair{11, Snap7AnswerOutOfStep},
                                        std::pair{12, Snap7AnswerOutOfStep}}) {
        const BlockInfoResult info = Client.BlockInfo(Snap7BlockDB, asked);
        EXPECT_EQ(info.Result, result) << asked;
        EXPECT_EQ(info.Info.BlkNumber, result == 0 ? asked : 0) << asked;
    }
}

TEST_F(MisbehavingController, ListsOneNumberTwiceKeepingTheCount) {
    ASSERT_TRUE(Start("fault rogue listed-twice"));
    ASSERT_EQ(Client.ConnectTo(Misbehaving, 0, 2), 0);
    const BlockNumbersResult list = Client.ListBlocksOfType(Snap7BlockDB, 300);
    std::vector<std::uint16_t> expected = Numbers(1, 299);
    expected.push_back(1);
    EXPECT_EQ(list.Result, 0) << Snap7ErrorText(list.Result);
    EXPECT_EQ(list.Numbers, expected);
}

// Guards the list's time limit: one number a telegram, 400 ms apart, took
// two minutes for 300 numbers. With 1000 ms the fifth telegram is not
// asked for (the fourth arrives at 1200 ms); the numbers read come back.
TEST_F(MisbehavingController, SlowListEndsWhenItsTimeIsUp) {
    ASSERT_TRUE(Start("fault rogue list-slice 1\nfault rogue slow-list 400"));
    ASSERT_EQ(Client.ConnectTo(Misbehaving, 0, 2), 0);
    Client.SetListTime(1000);
    const BlockNumbersResult list = Client.ListBlocksOfType(Snap7BlockDB, 300);
    EXPECT_EQ(list.Result, Snap7ListTimeUp) << Snap7ErrorText(list.Result);
    EXPECT_EQ(list.Numbers, Numbers(1, 4));
}

// Guards the date arithmetic: day 65535 overflowed an int and came out in 2027.
TEST_F(MisbehavingController, DatesABlockOnTheLastDayItsStampsHold) {
    ASSERT_TRUE(Start("fault rogue far-dates"));
    ASSERT_EQ(Client.ConnectTo(Misbehaving, 0, 2), 0);
    const BlockInfoResult info = Client.BlockInfo(Snap7BlockOB, 1);
    EXPECT_EQ(info.Result, 0);
    EXPECT_EQ(std::string(info.Info.CodeDate), "2163/06/06");
    EXPECT_EQ(std::string(info.Info.IntfDate), "2163/06/06");
}

// Guards the connect's timeout: the controller's SYN is dropped while its
// accept queue is full.
TEST_F(MisbehavingController, GivesUpConnectingToAFullAcceptQueue) {
    ASSERT_TRUE(Start("fault full-queue"));
    Client.SetConnectTimeout(200);
    const int result = ReturnsAtAll([&] { return Client.ConnectTo(Misbehaving, 0, 2); }, "full queue");
    EXPECT_EQ(result, UnreachablePeer) << Snap7ErrorText(result);
}

}  // namespace
