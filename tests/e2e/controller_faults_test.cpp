// Faults of the controller: every run ends in time with a well-formed
// document that says what went wrong, and asks nothing more once the
// connection is gone.
#include <gtest/gtest.h>

#include <cstdlib>

#include "e2e/controller_run.h"
#include "e2e/expected_output.h"
#include "e2e/simulated_controller.h"

namespace e2e {
namespace {

const std::string Profile = ProfileSettingsFor("127.0.0.25");
const std::string Controller = "address 127.0.0.25\nclock 2026-12-15 10:30:45\npdu 240\n";

const std::vector<std::string> ConnectedTrace =
    Join({ConnectedTraceStart("A.Prf DB, Profiler.Prf", "127.0.0.25"), {"hh:mm:ss PDU Date/Time: 15.12.26 10:30"}});

class ControllerFault : public ::testing::Test {
  protected:
    static RunOutcome Run(const std::string& controller) { return RunAgainstFaultyController(Profile, controller); }
};

TEST_F(ControllerFault, ControllerThatNeverAnswersEndsAfterTheRetry) {
    const RunOutcome outcome = Run("address 127.0.0.25\nfault silent\n");
    const std::string error = "Unit Connection: SPS ISO : An error occurred during recv TCP : Connection timed out";
    EXPECT_EQ(outcome.Document, Lines(Join({{"", "<Prtg>"}, XmlError(error), {"", "</Prtg>", ""}})));
    EXPECT_EQ(outcome.Trace,
              Lines(RetriedConnectionTrace("A.Prf DB, Profiler.Prf", "127.0.0.25", "", error.substr(17))));
}

// The budget bounds the connection too: a controller silent in one of its
// steps, or answering 2.9 s late there, held a run with RunBudget=1 for up to
// 8 s (3 s per attempt, the pause, the retry). Now the step ends with the
// budget, is named in the one error, and is not retried; the run ends within
// the budget and one receive timeout (3 s), here with 2 s to spare.
TEST_F(ControllerFault, BudgetUsedUpInEachStepOfTheConnection) {
    constexpr int Budget = 2;
    const struct {
        const char* Name;
        const char* Fault;
        const char* Step;
    } cases[] = {
        {"connect never completes", "fault full-queue\n", "TCP connect"},
        {"connection request unanswered", "fault silent\n", "ISO connection request"},
        {"connection confirmed late", "fault slow-confirm 2900\n", "ISO connection request"},
        {"setup unanswered", "fault stall-after 0\n", "PDU negotiation"},
        {"setup answered late", "fault slow-setup 2900\n", "PDU negotiation"},
    };
    // Valgrind or wine slow the start of the program itself down.
    const double slack = std::getenv("MORVASET_LAUNCHER") ? 10 : 2;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        const RunOutcome outcome = RunAgainstController("", Profile, Controller + c.Fault, {"DB,"},
                                                        "RunBudget=" + std::to_string(Budget) + "\r\n");
        const std::string error = "Run budget of " + std::to_string(Budget) +
                                  " s used up: connection not made (no answer to the " + c.Step +
                                  "), block list not read";
        ExpectWholeXml(outcome, Join({{"", "<Prtg>"}, XmlError(error), {"", "</Prtg>", ""}}));
        EXPECT_EQ(outcome.Trace, Lines(Join({TraceStart("A.Prf DB, Profiler.Prf", "127.0.0.25", ""),
                                             {"hh:mm:ss SPS Connection-Type: PG", "hh:mm:ss SNS " + error,
                                              "hh:mm:ss SPS Ending Connection..."}})));
        EXPECT_LT(outcome.Seconds, Budget + 3 + slack);
    }
}

// Closed in the middle of the block information reads of 300 new blocks:
// one error that says how many blocks it left unread, no further request,
// the blocks not yet read without texts.
TEST_F(ControllerFault, ConnectionClosedDuringTheBlockInformationReads) {
    const RunOutcome outcome = Run(Controller + "blocks DB 1 300 \"DATA\" \"\" \"\"\nfault close-after 11\n");
    std::vector<std::string> lines =
        XmlHead("(SPS) : Check/Verify Blocks for DB,",
                "Block-Info DB 3: SPS ISO : An error occurred during recv TCP : Connection reset by peer - 298 blocks "
                "not read");
    for (int n = 1; n <= 300; ++n) {
        const std::string number = std::to_string(n);
        const auto channel = XmlChannel("DB" + number + (n < 3 ? ": Data" : ":"), number, n < 3 ? "New..." : "(None)");
        lines.insert(lines.end(), channel.begin(), channel.end());
    }
    lines.insert(lines.end(), {"", "</Prtg>", ""});
    EXPECT_EQ(outcome.Document, Lines(lines));
    EXPECT_EQ(
        outcome.Trace,
        Lines(
            Join({ConnectedTrace,
                  {"hh:mm:ss SPS List Blocks in AG: OK", "hh:mm:ss SPS List Blocks of Type: OK",
                   "hh:mm:ss SPS Block-Info DB 1: OK", "hh:mm:ss SPS Update: DB.1: Data",
                   "hh:mm:ss SPS Block-Info DB 2: OK", "hh:mm:ss SPS Update: DB.2: Data",
                   "hh:mm:ss SPS Block-Info DB 3 --> SPS ISO : An error occurred during recv TCP : Connection reset by "
                   "peer - 298 blocks not read",
                   "hh:mm:ss SPS Ending Connection..."}})));
}

// Every answer 1 s late, 300 new blocks: the run ends at its budget (12 s
// here; the connection, the clock and the block list in six telegrams take
// ten) with the blocks read so far, and one error says how many were not.
TEST_F(ControllerFault, SlowControllerEndsAtTheRunBudget) {
    constexpr int Budget = 12;
    constexpr int BlockCount = 300;
    Sandbox box;
    const std::unique_ptr<PeerProcess> controller =
        PrepareControllerRun(box, "RunBudget=" + std::to_string(Budget) + "\r\nSummary=Off\r\n", Profile,
                             Controller + "blocks DB 1 300 \"DATA\" \"\" \"\"\nfault delay-us 1000000\n");
    const SensorResult result = RunSensorIn(box.Path(), {"A.Prf", "DB,", "Profiler.Prf"});
    EXPECT_LT(result.Seconds, Budget + 5);
    EXPECT_EQ(result.ExitStatus, 0);
    EXPECT_EQ(XmlProblems(result.Output), "");

    const std::string marker = "used up: ";
    const std::size_t at = result.Output.find(marker);
    ASSERT_NE(at, std::string::npos) << result.Output;
    const int read = BlockCount - std::stoi(result.Output.substr(at + marker.size()));
    EXPECT_GE(read, 1);
    const std::string error = "Run budget of " + std::to_string(Budget) +
                              " s used up: " + std::to_string(BlockCount - read) + " blocks not read";
    std::vector<std::string> lines = XmlHead("(SPS) : Check/Verify Blocks for DB,", error);
    std::vector<std::string> trace =
        Join({ConnectedTrace, {"hh:mm:ss SPS List Blocks in AG: OK", "hh:mm:ss SPS List Blocks of Type: OK"}});
    for (int n = 1; n <= BlockCount; ++n) {
        const std::string number = std::to_string(n);
        if (n == read + 1) trace.push_back("hh:mm:ss SNS " + error);
        const auto channel =
            XmlChannel("DB" + number + (n <= read ? ": Data" : ":"), number, n <= read ? "New..." : "(None)");
        lines.insert(lines.end(), channel.begin(), channel.end());
        if (n <= read)
            trace.insert(trace.end(), {"hh:mm:ss SPS Block-Info DB " + number + ": OK",
                                       "hh:mm:ss SPS Update: DB." + number + ": Data"});
    }
    lines.insert(lines.end(), {"", "</Prtg>", ""});
    trace.push_back("hh:mm:ss SPS Ending Connection...");
    EXPECT_EQ(result.Output, Lines(lines));
    EXPECT_EQ(MaskTimeStamps(ReadWholeFile(box / "Profiler.Trc")), Lines(trace));
}

TEST_F(ControllerFault, ConnectionClosedDuringTheBlockList) {
    const RunOutcome outcome = Run(Controller + "blocks DB 1 1000 \"\" \"\" \"\"\nfault close-after 5\n");
    EXPECT_EQ(
        outcome.Document,
        Lines(Join(
            {{"", "<Prtg>"},
             XmlError("List Blocks of Type: SPS ISO : An error occurred during recv TCP : Connection reset by peer"),
             {"", "</Prtg>", ""}})));
}

// A list that does not hold the blocks the controller counted contradicts
// it: no channel is made from it.
TEST_F(ControllerFault, ListedCountsThatDifferFromTheDeliveredNumbers) {
    const std::string blocks = "block DB 4 \"\" \"\" \"\"\nblock DB 9 \"\" \"\" \"\"\nblock DB 12 \"\" \"\" \"\"\n";
    const struct {
        const char* Count;
        const char* Error;
    } cases[] = {
        {"500", "List Blocks of Type: SPS Broken answer (3 numbers listed, 500 counted)"},
        {"9000", "List Blocks of Type: SPS Broken answer (3 numbers listed, 9000 counted)"},
        {"2", "List Blocks of Type: SPS CLI : Partial data read"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Count);
        EXPECT_EQ(Run(Controller + blocks + "count DB " + c.Count + "\n").Document,
                  Lines(Join({{"", "<Prtg>"}, XmlError(c.Error), {"", "</Prtg>", ""}})));
    }
}

TEST_F(ControllerFault, RefusedClockReadShowsTheEpochAndTheRunGoesOn) {
    const RunOutcome outcome = Run(Controller + "block DB 1 \"\" \"\" \"\"\nfault refuse clock 8104\n");
    EXPECT_NE(outcome.Trace.find("hh:mm:ss PDU Date/Time: 30.12.99 00:00\r\n"), std::string::npos);
    EXPECT_EQ(outcome.Document, Lines(Join({{"", "<Prtg>", "", "<Text>(SPS) : Check/Verify Blocks for DB,</Text>"},
                                            XmlChannel("DB1:", "1", "(None)"),
                                            {"", "</Prtg>", ""}})));
}

TEST_F(ControllerFault, AddressTheLibraryCannotHoldIsNeverPassedToIt) {
    for (const std::string address : {"127.0.0.250.1", "plc-line-3.local", "127.000.000.025"}) {
        SCOPED_TRACE(address);
        const RunOutcome outcome = RunAgainstController(
            "", "IP-Addr....: " + address + "\r\nSPS-Rack...: 0\r\nSPS-Slot...: 2\r\n", "", {"DB,"});
        const std::string error =
            "SPS Invalid IP address \"" + address + "\" (four decimal numbers such as 192.168.0.10 expected)";
        EXPECT_EQ(outcome.Document,
                  Lines(Join({{"", "<Prtg>"}, XmlError("Unit Connection: " + error), {"", "</Prtg>", ""}})));
        EXPECT_EQ(outcome.Trace,
                  Lines(Join({TraceStart("A.Prf DB, Profiler.Prf", address),
                              {"hh:mm:ss SPS Unit Connection --> " + error, "hh:mm:ss SPS Ending Connection..."}})));
        EXPECT_LT(outcome.Seconds, 2.0);
    }
}

}  // namespace
}  // namespace e2e
