// The fault modes, each in a simulator of its own, as the Snap7 client
// reports them.
#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <memory>

#include "controller_test.h"

namespace {

// The address the client dials, which matches the address line of FaultyConfig, so the simulator
// started with that config is the one that answers.
const char* const FaultyS7 = "127.0.0.16";

// The base every test appends its fault lines to, with a line break after them. The controller
// holds 300 data blocks, as the list and count tests count them, and the single OB 1 that the
// refusal tests ask about after the refused call.
const std::string FaultyConfig = R"(
address 127.0.0.16
blocks DB 1 300 "" "" ""
block OB 1 "MAIN" "" ""
)";

// Every test calls Start with its own fault lines before it connects. Until then Simulator is
// empty and no controller listens.
class FaultyController : public SimulatedControllerTest {
  protected:
    FaultyController() : SimulatedControllerTest(FaultyConfig) {}
};

// ---- Refusals of single calls: the connection stays, the call fails ----

struct RefusalCase {
    // Used both as the suffix of the test's name and by PrintTo.
    const char* Name;
    // A fault line appended to FaultyConfig, naming what is refused, then the code the controller
    // answers with.
    const char* Fault;
    // The single request under test, run on the fixture's client, giving back the client's result
    // code.
    std::function<int(TestClient&)> Call;
    int Expected;
};

// Test names in CTest show the case's name rather than its bytes.
void PrintTo(const RefusalCase& c, std::ostream* os) { *os << c.Name; }

// Only the result code matters to the refusal cases, so the filled counts are dropped.
int CountBlocks(TestClient& client) {
    BlocksList counts{};
    return client.ListBlocks(counts);
}

class RefusingACall : public FaultyController, public testing::WithParamInterface<RefusalCase> {};

// Each case runs against a freshly started controller, so a refusal from one case cannot leak into
// the next.
TEST_P(RefusingACall, FailsWithTheClientsErrorForTheCode) {
    const RefusalCase& c = GetParam();
    ASSERT_TRUE(Start(c.Fault));
    ASSERT_EQ(Client.ConnectTo(FaultyS7, 0, 2), 0);
    const int result = c.Call(Client);
    EXPECT_EQ(result, c.Expected) << Snap7ErrorText(result);
    // Only the refused call fails; the connection goes on answering.
    EXPECT_EQ(Client.BlockInfo(Snap7BlockOB, 1).Result, 0);
}

// Curried so a case binds the block's type and number when it is listed, while the request itself
// runs later on the fixture's client.
const auto InfoOf = [](int type, int number) {
    return [=](TestClient& client) { return client.BlockInfo(type, number).Result; };
};
const auto ListOf = [](int type) { return [=](TestClient& client) { return client.ListBlocksOfType(type).Result; }; };
const auto ReadClock = [](TestClient& client) { return client.ReadClock().Result; };

// The code in each fault line sets what the client reports. "CountsOtherCode" shows that a code
// the client does not single out comes back as "function refused". The "Another" cases show that a
// refusal is bound to its type or block number.
INSTANTIATE_TEST_SUITE_P(
    Codes, RefusingACall,
    testing::Values(
        RefusalCase{"CountsFunctionNotAvailable", "fault refuse counts 8104", CountBlocks, Snap7FunctionNotAvailable},
        RefusalCase{"CountsItemNotAvailable", "fault refuse counts D209", CountBlocks, Snap7ItemNotAvailable},
        RefusalCase{"CountsOtherCode", "fault refuse counts D0A1", CountBlocks, Snap7FunctionRefused},
        // The client reports every refused list as "item not available", whatever the code.
        RefusalCase{"ListItemNotAvailable", "fault refuse list DB D209", ListOf(Snap7BlockDB), Snap7ItemNotAvailable},
        RefusalCase{"ListFunctionNotAvailable", "fault refuse list DB 8104", ListOf(Snap7BlockDB),
                    Snap7ItemNotAvailable},
        RefusalCase{"ListOfAnotherTypeAnswers", "fault refuse list FB D209", ListOf(Snap7BlockDB), 0},
        RefusalCase{"InfoItemNotAvailable", "fault refuse info DB 10 D209", InfoOf(Snap7BlockDB, 10),
                    Snap7ItemNotAvailable},
        RefusalCase{"InfoFunctionNotAvailable", "fault refuse info DB 10 8104", InfoOf(Snap7BlockDB, 10),
                    Snap7FunctionNotAvailable},
        RefusalCase{"InfoOfAnotherBlockAnswers", "fault refuse info DB 10 D209", InfoOf(Snap7BlockDB, 11), 0},
        // The client reads a refused clock's data return code, which says "object does not exist".
        RefusalCase{"Clock", "fault refuse clock 8104", ReadClock, Snap7ItemNotAvailable}),
    [](const testing::TestParamInfo<RefusalCase>& info) { return std::string(info.param.Name); });

// ---- Counts that differ from the list ----

TEST_F(FaultyController, ReportsACountThatDiffersFromTheDeliveredList) {
    // The count lines change only the counts the controller reports, not the blocks it holds.
    ASSERT_TRUE(Start("count DB 500\ncount OB 9000"));
    ASSERT_EQ(Client.ConnectTo(FaultyS7, 0, 2), 0);
    BlocksList counts{};
    ASSERT_EQ(Client.ListBlocks(counts), 0);
    EXPECT_EQ(counts.DBCount, 500);
    EXPECT_EQ(counts.OBCount, 9000);
    // Even with 500 passed in, the list holds the 300 blocks of FaultyConfig, not the reported
    // count.
    EXPECT_EQ(Client.ListBlocksOfType(Snap7BlockDB, 500).Numbers.size(), 300u);
    EXPECT_EQ(Client.ListBlocksOfType(Snap7BlockOB).Numbers.size(), 1u);
}

// ---- Connection faults ----

TEST_F(FaultyController, RefusesTheFirstConnectionAttemptAndAcceptsTheNext) {
    // Only the controller's very first attempt is refused. A second client, making the third
    // attempt, gets in as well.
    ASSERT_TRUE(Start("fault refuse-first-connect"));
    EXPECT_EQ(Client.ConnectTo(FaultyS7, 0, 2), Snap7ConnectionRefusedByPeer);
    EXPECT_EQ(Client.ConnectTo(FaultyS7, 0, 2), 0);
    TestClient third;
    EXPECT_EQ(third.ConnectTo(FaultyS7, 0, 2), 0);
}

TEST_F(FaultyController, StaysSilentUntilTheClientTimesOut) {
    ASSERT_TRUE(Start("fault silent"));
    // A short timeout keeps the test quick. The connection fails while waiting for the ISO confirm
    // and leaves the client unconnected.
    Client.SetReceiveTimeout(100);
    constexpr int RecvTimedOut = 0x000A006E;  // ISO recv error, TCP: connection timed out
    EXPECT_EQ(Client.ConnectTo(FaultyS7, 0, 2), RecvTimedOut);
    EXPECT_FALSE(Client.Connected());
}

TEST_F(FaultyController, ClosesAfterTheGivenNumberOfRequests) {
    // The connection's setup counts as the first request, so the fourth request finds the
    // connection closed.
    ASSERT_TRUE(Start("fault close-after 3"));
    ASSERT_EQ(Client.ConnectTo(FaultyS7, 0, 2), 0);  // request 1: the setup
    BlocksList counts{};
    EXPECT_EQ(Client.ListBlocks(counts), 0);                 // 2
    EXPECT_EQ(Client.BlockInfo(Snap7BlockOB, 1).Result, 0);  // 3
    EXPECT_NE(Client.BlockInfo(Snap7BlockOB, 1).Result, 0);  // closed
}

TEST_F(FaultyController, ClosesRightAfterTheIsoConnectionForCloseAfterZero) {
    // With zero, the close comes before the setup, so the connection attempt itself fails.
    ASSERT_TRUE(Start("fault close-after 0"));
    EXPECT_NE(Client.ConnectTo(FaultyS7, 0, 2), 0);
}

TEST_F(FaultyController, DelaysEveryAnswer) {
    // Each answer waits 30 ms. Only lower bounds are checked, so a slow machine cannot fail the
    // test.
    ASSERT_TRUE(Start("fault delay-us 30000"));
    const auto start = std::chrono::steady_clock::now();
    ASSERT_EQ(Client.ConnectTo(FaultyS7, 0, 2), 0);  // two answers: connection confirm and setup
    const auto connected = std::chrono::steady_clock::now();
    EXPECT_EQ(Client.BlockInfo(Snap7BlockOB, 1).Result, 0);
    const auto answered = std::chrono::steady_clock::now();
    EXPECT_GE(connected - start, std::chrono::microseconds(60000));
    EXPECT_GE(answered - connected, std::chrono::microseconds(30000));
}

// ---- A LOGO! unit has no block directory ----

TEST_F(FaultyController, LogoUnitRefusesTheBlockDirectoryButAnswersTheClock) {
    // The tsap line's values match the TSAPs passed to ConnectLogo below. The block directory
    // fails in all three requests, while the clock still answers.
    ASSERT_TRUE(Start("kind logo\ntsap 1000 2000"));
    ASSERT_EQ(Client.ConnectLogo(FaultyS7, 0x1000, 0x2000), 0);
    EXPECT_EQ(CountBlocks(Client), Snap7FunctionNotAvailable);
    EXPECT_EQ(Client.ListBlocksOfType(Snap7BlockOB).Result, Snap7ItemNotAvailable);
    EXPECT_EQ(Client.BlockInfo(Snap7BlockOB, 1).Result, Snap7FunctionNotAvailable);
    EXPECT_EQ(Client.ReadClock().Result, 0);
}

}  // namespace
