// Faults of the controller: every run ends in time with a well-formed
// document that says what went wrong, and asks nothing more once the
// connection is gone.
#include <gtest/gtest.h>

#include "e2e/controller_run.h"
#include "e2e/expected_output.h"

namespace e2e {
namespace {

const std::string Profile = "IP-Addr....: 127.0.0.25\r\nSPS-Rack...: 0\r\nSPS-Slot...: 2\r\n";
const std::string Controller = "address 127.0.0.25\nclock 2026-12-15 10:30:45\npdu 240\n";

const std::vector<std::string> ConnectedTrace = {
    "hh:mm:ss SNS Morvaset Ver 3.2 / 18.01.22", "hh:mm:ss SNS Params: A.Prf DB, Profiler.Prf",
    "hh:mm:ss SNS IP=127.0.0.25,SPS=", "hh:mm:ss SNS Access: NoAsync", "hh:mm:ss SPS Starting Connection...",
    "hh:mm:ss SPS Connection-Type: PG", "hh:mm:ss SPS Unit Connection: OK",
    "hh:mm:ss SPS Connected: 127.0.0.25 Rack=0, Slot=2", "hh:mm:ss PDU Requested = 480",
    "hh:mm:ss PDU Negotiated = 240", "hh:mm:ss PDU Date/Time: 15.12.26 10:30"};

class ControllerFault : public ::testing::Test {
protected:
    void SetUp() override {
        if (SimulatorProgram().empty()) GTEST_SKIP() << "the simulated controller was not built";
    }
    static RunOutcome Run(const std::string& controller) { return RunAgainstFaultyController(Profile, controller); }
};

TEST_F(ControllerFault, ControllerThatNeverAnswersEndsAfterTheRetry) {
    const RunOutcome outcome = Run("address 127.0.0.25\nfault silent\n");
    const std::string error = "Unit Connection: SPS ISO : An error occurred during recv TCP : Connection timed out";
    EXPECT_EQ(outcome.Document, Lines(Join({{"", "<Prtg>"}, XmlError(error), {"", "</Prtg>", ""}})));
    EXPECT_EQ(outcome.Trace, Lines({"hh:mm:ss SNS Morvaset Ver 3.2 / 18.01.22", "hh:mm:ss SNS Params: A.Prf DB, Profiler.Prf",
                                    "hh:mm:ss SNS IP=127.0.0.25,SPS=", "hh:mm:ss SNS Access: NoAsync",
                                    "hh:mm:ss SPS Starting Connection...", "hh:mm:ss SPS Connection-Type: PG",
                                    "hh:mm:ss SPS Connection failed - Retry",
                                    "hh:mm:ss SPS Unit Connection --> " + error.substr(17),
                                    "hh:mm:ss SPS Ending Connection..."}));
}

// Closed in the middle of the block information reads of 300 new blocks:
// one error, no further request, the blocks not yet read without texts.
TEST_F(ControllerFault, ConnectionClosedDuringTheBlockInformationReads) {
    const RunOutcome outcome = Run(Controller + "blocks DB 1 300 \"DATA\" \"\" \"\"\nfault close-after 11\n");
    std::vector<std::string> lines = {"", "<Prtg>", "", "<Text>(SPS) : Check/Verify Blocks for DB,</Text>"};
    for (int n = 1; n <= 300; ++n) {
        const std::string number = std::to_string(n);
        if (n == 3) {
            const auto error = XmlError("Block-Info DB 3: SPS ISO : An error occurred during recv TCP : Connection reset by peer");
            lines.insert(lines.end(), error.begin(), error.end());
        }
        const auto channel = XmlChannel("DB" + number + (n < 3 ? ": Data" : ":"), number, n < 3 ? "New..." : "(None)");
        lines.insert(lines.end(), channel.begin(), channel.end());
    }
    lines.insert(lines.end(), {"", "</Prtg>", ""});
    EXPECT_EQ(outcome.Document, Lines(lines));
    EXPECT_EQ(outcome.Trace,
              Lines(Join({ConnectedTrace,
                          {"hh:mm:ss SPS List Blocks in AG: OK", "hh:mm:ss SPS List Blocks of Type: OK",
                           "hh:mm:ss SPS Block-Info DB 1: OK", "hh:mm:ss SPS Update: DB.1: Data",
                           "hh:mm:ss SPS Block-Info DB 2: OK", "hh:mm:ss SPS Update: DB.2: Data",
                           "hh:mm:ss SPS Block-Info DB 3 --> SPS ISO : An error occurred during recv TCP : Connection reset by peer",
                           "hh:mm:ss SPS Ending Connection..."}})));
}

TEST_F(ControllerFault, ConnectionClosedDuringTheBlockList) {
    const RunOutcome outcome = Run(Controller + "blocks DB 1 1000 \"\" \"\" \"\"\nfault close-after 5\n");
    EXPECT_EQ(outcome.Document,
              Lines(Join({{"", "<Prtg>"},
                          XmlError("List Blocks of Type: SPS ISO : An error occurred during recv TCP : Connection reset by peer"),
                          {"", "</Prtg>", ""}})));
}

TEST_F(ControllerFault, ListedCountsThatDifferFromTheDeliveredNumbers) {
    const std::string blocks = "block DB 4 \"\" \"\" \"\"\nblock DB 9 \"\" \"\" \"\"\nblock DB 12 \"\" \"\" \"\"\n";
    const std::vector<std::string> threeChannels =
        Join({{"", "<Prtg>", "", "<Text>(SPS) : Check/Verify Blocks for DB,</Text>"}, XmlChannel("DB4:", "4", "(None)"),
              XmlChannel("DB9:", "9", "(None)"), XmlChannel("DB12:", "12", "(None)"), {"", "</Prtg>", ""}});
    EXPECT_EQ(Run(Controller + blocks + "count DB 500\n").Document, Lines(threeChannels));
    EXPECT_EQ(Run(Controller + blocks + "count DB 9000\n").Document, Lines(threeChannels));
    EXPECT_EQ(Run(Controller + blocks + "count DB 2\n").Document,
              Lines(Join({{"", "<Prtg>"}, XmlError("List Blocks of Type: SPS CLI : Partial data read"),
                          {"", "</Prtg>", ""}})));
}

TEST_F(ControllerFault, RefusedClockReadShowsTheEpochAndTheRunGoesOn) {
    const RunOutcome outcome = Run(Controller + "block DB 1 \"\" \"\" \"\"\nfault refuse clock 8104\n");
    EXPECT_NE(outcome.Trace.find("hh:mm:ss PDU Date/Time: 30.12.99 00:00\r\n"), std::string::npos);
    EXPECT_EQ(outcome.Document, Lines(Join({{"", "<Prtg>", "", "<Text>(SPS) : Check/Verify Blocks for DB,</Text>"},
                                            XmlChannel("DB1:", "1", "(None)"), {"", "</Prtg>", ""}})));
}

TEST_F(ControllerFault, AddressTheLibraryCannotHoldIsNeverPassedToIt) {
    for (const std::string address : {"127.0.0.250.1", "plc-line-3.local", "127.000.000.025"}) {
        SCOPED_TRACE(address);
        const RunOutcome outcome =
            RunAgainstController("", "IP-Addr....: " + address + "\r\nSPS-Rack...: 0\r\nSPS-Slot...: 2\r\n", "", {"DB,"});
        const std::string error =
            "SPS Invalid IP address \"" + address + "\" (four decimal numbers such as 192.168.0.10 expected)";
        EXPECT_EQ(outcome.Document,
                  Lines(Join({{"", "<Prtg>"}, XmlError("Unit Connection: " + error), {"", "</Prtg>", ""}})));
        EXPECT_EQ(outcome.Trace, Lines({"hh:mm:ss SNS Morvaset Ver 3.2 / 18.01.22",
                                        "hh:mm:ss SNS Params: A.Prf DB, Profiler.Prf", "hh:mm:ss SNS IP=" + address + ",SPS=",
                                        "hh:mm:ss SNS Access: NoAsync", "hh:mm:ss SPS Starting Connection...",
                                        "hh:mm:ss SPS Unit Connection --> " + error, "hh:mm:ss SPS Ending Connection..."}));
        EXPECT_LT(outcome.Seconds, 2.0);
    }
}

}  // namespace
}  // namespace e2e
