// A change of the controllers between two connections without a restart:
// SIGHUP has the simulator read its configuration files again.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <thread>

#include "simulator_process.h"
#include "test_client.h"

namespace {

const char* const First = "127.0.0.17";
const char* const Second = "127.0.0.18";

std::string FirstConfig(const std::string& fields) {
    return "address 127.0.0.17\nblock OB 1 \"MAIN\" \"\" \"\" " + fields + "\n";
}
const std::string SecondConfig = "address 127.0.0.18\nblock OB 1 \"\" \"\" \"\" checksum=2000\n";

// The checksum of OB 1 through a connection of its own; the call's result
// when it is refused.
int ChecksumOfMain(const char* address) {
    TestClient client;
    const int connected = client.ConnectTo(address, 0, 2);
    if (connected != 0) return connected;
    const BlockInfoResult info = client.BlockInfo(Snap7BlockOB, 1);
    return info.Result != 0 ? info.Result : info.Info.CheckSum;
}

class Reloading : public testing::Test {
  protected:
    void SetUp() override { ASSERT_TRUE(Simulator.Ready()); }

    SimulatedControllers Simulator{{FirstConfig("checksum=1000"), SecondConfig}};
};

TEST_F(Reloading, ServesTheNewConfigurationToTheNextConnection) {
    TestClient open;
    ASSERT_EQ(open.ConnectTo(First, 0, 2), 0);
    Simulator.Rewrite(0, FirstConfig("checksum=1001") + "block OB 2 \"\" \"\" \"\"\n");
    ASSERT_EQ(Simulator.Reload(), "reloaded\n");

    TestClient next;
    ASSERT_EQ(next.ConnectTo(First, 0, 2), 0);
    EXPECT_EQ(next.BlockInfo(Snap7BlockOB, 1).Info.CheckSum, 0x1001);
    EXPECT_EQ(next.ListBlocksOfType(Snap7BlockOB).Numbers, (std::vector<std::uint16_t>{1, 2}));
    // The connection accepted before keeps the configuration it was accepted with.
    EXPECT_EQ(open.BlockInfo(Snap7BlockOB, 1).Info.CheckSum, 0x1000);
    EXPECT_EQ(open.ListBlocksOfType(Snap7BlockOB).Numbers, (std::vector<std::uint16_t>{1}));
    EXPECT_EQ(ChecksumOfMain(Second), 0x2000);

    // Again, faults included.
    Simulator.Rewrite(0, FirstConfig("checksum=1001") + "fault refuse info OB 1 D209\n");
    ASSERT_EQ(Simulator.Reload(), "reloaded\n");
    EXPECT_EQ(ChecksumOfMain(First), Snap7ItemNotAvailable);
    EXPECT_EQ(Simulator.Stop().Stderr, "");
}

// The end-to-end tests' peers read no further than "ready": the line a
// reload writes must not end the simulator.
TEST_F(Reloading, GoesOnWhenNobodyReadsItsLines) {
    Simulator.StopReading();
    Simulator.Rewrite(0, FirstConfig("checksum=1001"));
    Simulator.Reload();
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (ChecksumOfMain(First) != 0x1001 && std::chrono::steady_clock::now() < deadline)
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    EXPECT_EQ(ChecksumOfMain(First), 0x1001);
    EXPECT_EQ(Simulator.Stop().ExitStatus, 0);
}

struct RefusedReload {
    const char* Name;
    std::string SecondText;  // what the second controller's file says on reload
    std::string Reason;
};

// Test names in CTest show the case's name rather than its bytes.
void PrintTo(const RefusedReload& c, std::ostream* os) { *os << c.Name; }

class RefusingAReload : public Reloading, public testing::WithParamInterface<RefusedReload> {};

TEST_P(RefusingAReload, KeepsEveryControllersConfigurationAndSaysWhy) {
    Simulator.Rewrite(0, FirstConfig("checksum=1001"));
    Simulator.Rewrite(1, GetParam().SecondText);
    EXPECT_EQ(Simulator.Reload(), "not reloaded\n");
    EXPECT_EQ(ChecksumOfMain(First), 0x1000);
    EXPECT_EQ(ChecksumOfMain(Second), 0x2000);

    // Once the file is sound again, it takes.
    Simulator.Rewrite(1, SecondConfig);
    EXPECT_EQ(Simulator.Reload(), "reloaded\n");
    EXPECT_EQ(ChecksumOfMain(First), 0x1001);

    const ProcessOutcome outcome = Simulator.Stop();
    EXPECT_EQ(outcome.ExitStatus, 0);
    const std::string said = "/controller1.conf: " + GetParam().Reason + "\n";
    EXPECT_TRUE(outcome.Stderr.starts_with("s7sim: not reloaded: /")) << outcome.Stderr;
    EXPECT_TRUE(outcome.Stderr.ends_with(said)) << outcome.Stderr;
    EXPECT_EQ(std::count(outcome.Stderr.begin(), outcome.Stderr.end(), '\n'), 1) << outcome.Stderr;
}

INSTANTIATE_TEST_SUITE_P(
    Reasons, RefusingAReload,
    testing::Values(RefusedReload{"Malformed", "address 127.0.0.18\nblock OB 1 \"\" \"\" \"\" checksum=20000\n",
                                  "line 2: checksum expects a hex word"},
                    RefusedReload{"OtherAddress", "address 127.0.0.19\n", "the address cannot change (127.0.0.18)"},
                    RefusedReload{"FullQueueAdded", "address 127.0.0.18\nfault full-queue\n",
                                  "fault full-queue cannot change"}),
    [](const testing::TestParamInfo<RefusedReload>& info) { return std::string(info.param.Name); });

}  // namespace
