// The simulator as a command: its ready line, its exit status for bad
// arguments and busy addresses, several controllers in one process, a clean
// stop with connections open, and the sample controllers.
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>

#include "simulator_process.h"
#include "test_client.h"

namespace {

// One controller has a single OB. The other is of kind logo with no tsap line, and the tests
// connect to it with 0x0100 and 0x0200 and expect acceptance.
const std::string ControllerAt17 = "address 127.0.0.17\nblock OB 1 \"\" \"\" \"\"\n";
const std::string LogoAt18 = "address 127.0.0.18\nkind logo\n";

// Both clients reach their controllers in the same process, each by its own address.
TEST(CommandLine, ServesSeveralControllersInOneProcess) {
    SimulatedControllers simulator({ControllerAt17, LogoAt18});
    ASSERT_TRUE(simulator.Ready());
    TestClient s7, logo;
    EXPECT_EQ(s7.ConnectTo("127.0.0.17", 0, 2), 0);
    EXPECT_EQ(logo.ConnectLogo("127.0.0.18", 0x0100, 0x0200), 0);
    EXPECT_EQ(s7.ListBlocksOfType(Snap7BlockOB).Numbers.size(), 1u);
}

TEST(CommandLine, StopsCleanlyWithConnectionsOpen) {
    SimulatedControllers simulator({ControllerAt17, "address 127.0.0.18\nfault silent\n"});
    ASSERT_TRUE(simulator.Ready());
    TestClient connected, waiting;
    // The short receive timeout keeps the connect to the silent controller from blocking for long.
    // Its result is not checked, because that controller gives no answer.
    waiting.SetReceiveTimeout(100);
    ASSERT_EQ(connected.ConnectTo("127.0.0.17", 0, 2), 0);
    waiting.ConnectTo("127.0.0.18", 0, 2);
    // Stop is called with both connections still open. Exit status 0 and empty stderr are required
    // anyway.
    const ProcessOutcome outcome = simulator.Stop();
    EXPECT_EQ(outcome.ExitStatus, 0);
    EXPECT_EQ(outcome.Stderr, "");
}

TEST(CommandLine, ServesMoreConnectionsThanOneAtATime) {
    SimulatedControllers simulator({ControllerAt17});
    ASSERT_TRUE(simulator.Ready());
    std::vector<std::unique_ptr<TestClient>> clients;
    // All five clients connect before any of them sends a request, so the controller must hold
    // several connections open at once.
    for (int i = 0; i < 5; ++i) {
        clients.push_back(std::make_unique<TestClient>());
        ASSERT_EQ(clients.back()->ConnectTo("127.0.0.17", 0, 2), 0);
    }
    for (auto& client : clients) EXPECT_EQ(client->BlockInfo(Snap7BlockOB, 1).Result, 0);
}

// A second process cannot bind the address the first one holds, and its stderr names that address
// with port 102.
TEST(CommandLine, ExitsWithStatus2WhenTheAddressIsTaken) {
    SimulatedControllers first({ControllerAt17});
    ASSERT_TRUE(first.Ready());
    // The second process never becomes ready, and Stop then reports status 2.
    SimulatedControllers second({ControllerAt17});
    EXPECT_FALSE(second.Ready());
    const ProcessOutcome outcome = second.Stop();
    EXPECT_EQ(outcome.ExitStatus, 2);
    EXPECT_NE(outcome.Stderr.find("127.0.0.17:102"), std::string::npos) << outcome.Stderr;
}

// A duplicate address within one process gets the same status 2 as an address held by another
// process.
TEST(CommandLine, ExitsWithStatus2ForTwoControllersOnOneAddress) {
    SimulatedControllers simulator({ControllerAt17, ControllerAt17});
    EXPECT_FALSE(simulator.Ready());
    EXPECT_EQ(simulator.Stop().ExitStatus, 2);
}

// Slot 40 is outside 0 to 31. A configuration error exits with status 1, unlike the status 2 of an
// address problem. The expected text shows that the first configuration is written as
// controller0.conf.
TEST(CommandLine, NamesTheFileAndLineOfAConfigurationError) {
    SimulatedControllers simulator({"address 127.0.0.17\nslot 40\n"});
    EXPECT_FALSE(simulator.Ready());
    const ProcessOutcome outcome = simulator.Stop();
    EXPECT_EQ(outcome.ExitStatus, 1);
    EXPECT_NE(outcome.Stderr.find("controller0.conf: line 2: slot"), std::string::npos) << outcome.Stderr;
}

// Unlike SimulatedControllers, SimulatorProcess takes raw command-line arguments. An option with
// no configuration file gives the usage text and status 1.
TEST(CommandLine, ShowsItsUsageWithoutConfigurations) {
    SimulatorProcess simulator({"--pcap"});
    EXPECT_FALSE(simulator.Ready());
    const ProcessOutcome outcome = simulator.Stop();
    EXPECT_EQ(outcome.ExitStatus, 1);
    EXPECT_NE(outcome.Stderr.find("usage: s7sim"), std::string::npos);
}

// One line per request served, in the order served: the controller, the
// connection's number there and the request. A connection the controller
// refuses is numbered too, and asks nothing; a LOGO! unit serves no block
// function, so its block information request is "other".
TEST(CommandLine, LogsEachRequestItServes) {
    TemporaryFolder folder;
    const std::string log = folder.Path() + "/requests.log";
    SimulatorProcess simulator(
        {"--request-log", log,
         folder.Write("a.conf", "address 127.0.0.17\nblock DB 3 \"\" \"\" \"\"\nfault refuse-first-connect\n"),
         folder.Write("b.conf", LogoAt18)});
    ASSERT_TRUE(simulator.Ready());
    TestClient refused, plant, logo;
    // The fault refuses this first connect, which is why the accepted plant connection appears as
    // number 2 in the log.
    EXPECT_NE(refused.ConnectTo("127.0.0.17", 0, 2), 0);
    ASSERT_EQ(plant.ConnectTo("127.0.0.17", 0, 2), 0);
    BlocksList counts{};
    EXPECT_EQ(plant.ListBlocks(counts), 0);
    EXPECT_EQ(plant.ListBlocksOfType(Snap7BlockDB).Result, 0);
    EXPECT_EQ(plant.BlockInfo(Snap7BlockDB, 3).Result, 0);
    EXPECT_EQ(plant.ReadClock().Result, 0);
    ASSERT_EQ(logo.ConnectLogo("127.0.0.18", 0x0100, 0x0200), 0);
    EXPECT_NE(logo.BlockInfo(Snap7BlockOB, 1).Result, 0);
    // The log is read while the simulator is still running, so each line must already be in the
    // file once its answer has reached the client.
    std::ifstream in(log);
    const std::string lines((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    EXPECT_EQ(lines,
              "127.0.0.17 2 setup\n127.0.0.17 2 block-counts\n127.0.0.17 2 block-list DB\n127.0.0.17 2 block-info DB "
              "3\n127.0.0.17 2 clock\n127.0.0.18 1 setup\n127.0.0.18 1 other\n");
}

// The log's folder does not exist, so the log cannot be created. The process exits with status 1
// without becoming ready.
TEST(CommandLine, ExitsWithStatus1WhenTheRequestLogCannotBeCreated) {
    SimulatorProcess simulator({"--request-log", "/nonexistent-folder/requests.log", "unused.conf"});
    EXPECT_FALSE(simulator.Ready());
    const ProcessOutcome outcome = simulator.Stop();
    EXPECT_EQ(outcome.ExitStatus, 1);
}

// ---- The sample controllers the demo and the README use ----

TEST(SampleControllers, ServeTheDemoPlantAndTheLogoUnit) {
    // S7SIM_SAMPLE_CONTROLLERS is a path prefix, joined to each file name by string literal
    // concatenation.
    SimulatorProcess simulator({S7SIM_SAMPLE_CONTROLLERS "/demo.conf", S7SIM_SAMPLE_CONTROLLERS "/logo.conf"});
    ASSERT_TRUE(simulator.Ready());
    TestClient plant;
    ASSERT_EQ(plant.ConnectTo("127.0.0.11", 0, 2), 0);
    const auto obs = plant.ListBlocksOfType(Snap7BlockOB);
    ASSERT_EQ(obs.Result, 0);
    // Because lists keep the configured order, this order is the order of the OB lines in the
    // sample file.
    EXPECT_EQ(obs.Numbers, (std::vector<std::uint16_t>{1, 35, 82, 100, 121}));
    EXPECT_EQ(plant.BlockInfo(Snap7BlockOB, 100).Result, 0);
    EXPECT_EQ(plant.ReadClock().Result, 0);
    TestClient logo;
    EXPECT_EQ(logo.ConnectLogo("127.0.0.12", 0x0100, 0x0200), 0);
}

}  // namespace
