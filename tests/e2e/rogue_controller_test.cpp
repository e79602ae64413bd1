// A controller that stops answering in the middle of a run, and rogue
// controllers that answer with malformed telegrams. Every run ends in time
// with a well-formed document and status 0; the sanitized build runs these
// under AddressSanitizer, so a crash or overrun in the library shows too.
#include <gtest/gtest.h>

#include "e2e/controller_run.h"
#include "e2e/expected_output.h"
#include "e2e/simulated_controller.h"

namespace e2e {
namespace {

const std::string Profile = ProfileSettingsFor("127.0.0.46");
const std::string Controller = "address 127.0.0.46\nclock 2026-12-15 10:30:45\npdu 240\n";
const std::string NewBlocks = "blocks DB 1 300 \"DATA\" \"\" \"\"\n";
constexpr int BlockCount = 300;
const std::string TimedOut = "SPS ISO : An error occurred during recv TCP : Connection timed out";

const std::vector<std::string> DocumentEnd = {"", "</Prtg>", ""};
const std::vector<std::string> ConnectedTrace = ConnectedTraceStart("A.Prf DB, Profiler.Prf", "127.0.0.46");
const std::string ClockTrace = "hh:mm:ss PDU Date/Time: 15.12.26 10:30";

std::vector<std::string> ErrorDocument(const std::string& error) {
    return Join({{"", "<Prtg>"}, XmlError(error), DocumentEnd});
}

// The new blocks, those before firstUnread described from the controller,
// the error element (if any) ahead of the first unread block.
std::vector<std::string> BlocksDocument(int firstUnread, const std::string& error, int count = BlockCount) {
    std::vector<std::string> lines = XmlHead("(SPS) : Check/Verify Blocks for DB,", error);
    for (int n = 1; n <= count; ++n) {
        const std::string number = std::to_string(n);
        const bool read = n < firstUnread;
        const auto channel = XmlChannel("DB" + number + (read ? ": Data" : ":"), number, read ? "New..." : "(None)");
        lines.insert(lines.end(), channel.begin(), channel.end());
    }
    lines.insert(lines.end(), DocumentEnd.begin(), DocumentEnd.end());
    return lines;
}

// The trace of a run whose information read of one block failed: the
// blocks before it read and updated, then the error and the end.
std::vector<std::string> TraceUpToFailedBlock(int failed, const std::string& error) {
    std::vector<std::string> trace = ConnectedTrace;
    trace.insert(trace.end(),
                 {ClockTrace, "hh:mm:ss SPS List Blocks in AG: OK", "hh:mm:ss SPS List Blocks of Type: OK"});
    for (int n = 1; n < failed; ++n) {
        trace.push_back("hh:mm:ss SPS Block-Info DB " + std::to_string(n) + ": OK");
        trace.push_back("hh:mm:ss SPS Update: DB." + std::to_string(n) + ": Data");
    }
    trace.insert(trace.end(), {"hh:mm:ss SPS Block-Info DB " + std::to_string(failed) + " --> " + error,
                               "hh:mm:ss SPS Ending Connection..."});
    return trace;
}

class MisbehavingController : public ::testing::Test {
  protected:
    static RunOutcome Run(const std::string& controller) { return RunAgainstFaultyController(Profile, controller); }
};

// ---- A controller that stops answering: one timeout, then nothing more is asked ----

// Requests: 1 the setup, 2 the clock, 3 the counts, 4 to 9 the list of 300
// numbers in 240-byte telegrams, then one per block: DB n is request 9 + n.
TEST_F(MisbehavingController, StopsAnsweringInTheMiddleOfTheBlockInformationReads) {
    const RunOutcome outcome = Run(Controller + NewBlocks + "fault stall-after 159\n");
    const std::string error = TimedOut + " - 150 blocks not read";
    EXPECT_EQ(outcome.Document, Lines(BlocksDocument(151, "Block-Info DB 151: " + error)));
    EXPECT_EQ(outcome.Trace, Lines(TraceUpToFailedBlock(151, error)));
}

TEST_F(MisbehavingController, StopsAnsweringInTheMiddleOfTheBlockList) {
    const RunOutcome outcome = Run(Controller + NewBlocks + "fault stall-after 5\n");
    EXPECT_EQ(outcome.Document, Lines(ErrorDocument("List Blocks of Type: " + TimedOut)));
    EXPECT_EQ(outcome.Trace,
              Lines(Join({ConnectedTrace,
                          {ClockTrace, "hh:mm:ss SPS List Blocks in AG: OK",
                           "hh:mm:ss SPS List Blocks of Type --> " + TimedOut, "hh:mm:ss SPS Ending Connection..."}})));
}

// The clock read is the first request after the setup. Its failure is
// reported as such, the value shows the epoch, and nothing more is asked.
TEST_F(MisbehavingController, StopsAnsweringAtTheClockRead) {
    const RunOutcome outcome = Run(Controller + NewBlocks + "fault stall-after 1\n");
    EXPECT_EQ(outcome.Document, Lines(ErrorDocument("Date/Time: " + TimedOut)));
    EXPECT_EQ(outcome.Trace,
              Lines(Join({ConnectedTrace,
                          {"hh:mm:ss SPS Date/Time --> " + TimedOut, "hh:mm:ss PDU Date/Time: 30.12.99 00:00",
                           "hh:mm:ss SPS Ending Connection..."}})));
}

// ---- Rogue controllers: malformed answers, never a crash or a hang ----

const std::string InvalidAnswer = "SPS CLI : invalid CPU answer";
const std::string BadPduFormat = "SPS ISO : Bad PDU format";
const std::string OutOfStep = "SPS CLI : Answer out of step";

// Every block information read refused as malformed, the blocks without texts.
std::vector<std::string> EveryBlockInfoRefused() {
    // Without the summary's counts each refusal makes the run an error: one
    // text names five of them.
    std::string errors;
    for (int n = 1; n <= 5; ++n)
        errors += (n == 1 ? "" : "; ") + ("Block-Info DB " + std::to_string(n) + ": " + InvalidAnswer);
    std::vector<std::string> lines =
        XmlHead("(SPS) : Check/Verify Blocks for DB,",
                std::to_string(BlockCount) + " errors: " + errors + " and " + std::to_string(BlockCount - 5) + " more");
    for (int n = 1; n <= BlockCount; ++n) {
        const std::string number = std::to_string(n);
        const auto element = XmlChannel("DB" + number + ":", number, "(None)");
        lines.insert(lines.end(), element.begin(), element.end());
    }
    lines.insert(lines.end(), DocumentEnd.begin(), DocumentEnd.end());
    return lines;
}

struct RogueCase {
    const char* Name;
    std::string Faults;
    std::vector<std::string> Document;
};

// Test names in CTest show the case's name rather than the document.
void PrintTo(const RogueCase& c, std::ostream* os) { *os << c.Name; }

class RogueController : public MisbehavingController, public ::testing::WithParamInterface<RogueCase> {};

TEST_P(RogueController, EndsInTimeWithAWellFormedDocument) {
    EXPECT_EQ(Run(Controller + NewBlocks + GetParam().Faults).Document, Lines(GetParam().Document));
}

const std::vector<std::string> AllBlocksRead = BlocksDocument(BlockCount + 1, "");

INSTANTIATE_TEST_SUITE_P(
    Modes, RogueController,
    ::testing::Values(
        RogueCase{"BadTpkt", "fault rogue bad-tpkt\n", ErrorDocument("Date/Time: " + BadPduFormat)},
        RogueCase{"LyingLength", "fault rogue lying-length\n", ErrorDocument("Date/Time: " + TimedOut)},
        // Guards the library's joining of frames: it put the third and later
        // frames past their place, so the answers came out garbled.
        RogueCase{"EmptyFrames", "fault rogue empty-frames\n", AllBlocksRead},
        // Guards the same fix against an overrun: the library wrote the last
        // bytes of this list of 350 numbers some 85 KB past its 4 KB buffer
        // (AddressSanitizer: heap-buffer-overflow in recv).
        RogueCase{"EmptyFramesInAHugePdu",
                  "blocks DB 301 350 \"DATA\" \"\" \"\"\nfault rogue pdu 65535\nfault rogue empty-frames\n",
                  BlocksDocument(351, "", 350)},
        // The refused clock read only shows in its value; the counts end the run.
        RogueCase{"ShortPdu", "fault rogue short-pdu\n", ErrorDocument("List Blocks in AG: " + InvalidAnswer)},
        // Guard the match of every answer to its request: the library took
        // whatever came next, so a repeated answer became the next one.
        RogueCase{"WrongSequence", "fault rogue wrong-sequence\n", ErrorDocument("Date/Time: " + OutOfStep)},
        // The counts in place of the list: 7 blocks that do not exist.
        RogueCase{"ReplayedCounts", "fault rogue replayed-counts\n",
                  ErrorDocument("List Blocks of Type: " + OutOfStep)},
        // The clock as the list's second telegram: DB 32 twice and a DB 5398.
        RogueCase{"ClockInList", "fault rogue clock-in-list\n", ErrorDocument("List Blocks of Type: " + OutOfStep)},
        RogueCase{"ListedTwice", "fault rogue listed-twice\n",
                  ErrorDocument("List Blocks of Type: SPS Broken answer (DB1 listed twice)")},
        RogueCase{"PduZero", "fault rogue pdu 0\n", AllBlocksRead},
        RogueCase{"PduOne", "fault rogue pdu 1\n", AllBlocksRead},
        RogueCase{"PduHuge", "fault rogue pdu 65535\n", AllBlocksRead},
        // Guards the library's length checks: it took the texts from an older answer.
        RogueCase{"ShortBlockInfo", "fault rogue short-block-info\n", EveryBlockInfoRefused()},
        RogueCase{"LongBlockList", "fault rogue long-block-list\n",
                  ErrorDocument("List Blocks of Type: " + InvalidAnswer)},
        // Guards the end of a list without numbers: the library asked on
        // until it held 32768 entries, half a minute at this pace.
        RogueCase{"EndlessList", "fault rogue endless-list\nfault delay-us 1000\n", AllBlocksRead},
        // Guard the library's purge of what is left of a broken answer: it
        // read on in 512-byte steps while each came full, and waited for
        // good once the bytes left were a multiple of 512 (the run never
        // ended, and no document came).
        RogueCase{"StrayBytesAfterTheLastAnswer", "fault rogue trailing-bytes DB 300\n", AllBlocksRead},
        RogueCase{"LyingTpkt512", "fault rogue lying-tpkt 512\n", ErrorDocument("Date/Time: " + BadPduFormat)},
        RogueCase{"LyingTpkt1024", "fault rogue lying-tpkt 1024\n", ErrorDocument("Date/Time: " + BadPduFormat)},
        RogueCase{"PartialAnswer", "fault rogue pdu 960\nfault rogue partial-answer 512\n",
                  ErrorDocument("List Blocks of Type: " + TimedOut)},
        // Guards the one deadline per answer: 63 frames a second apart,
        // each within the receive timeout, held the run a minute per answer.
        RogueCase{"DribbledFrames", "fault rogue dribble 1000\n", ErrorDocument("Date/Time: " + TimedOut)},
        // Guards the bound on a list that never says "last telegram": the
        // library asked on until it held 32768 entries, 607 telegrams of 53
        // numbers, 24 s at 40 ms an answer; now 7.
        RogueCase{"LoopingList", "fault rogue looping-list\nfault delay-us 40000\n",
                  ErrorDocument("List Blocks of Type: SPS CLI : Partial data read")}),
    [](const ::testing::TestParamInfo<RogueCase>& info) { return std::string(info.param.Name); });

// ---- Controllers the sensor cannot connect to: the retry, then one error ----

struct ConnectFailureCase {
    const char* Name;
    std::string Faults;
    std::string Error;
};

void PrintTo(const ConnectFailureCase& c, std::ostream* os) { *os << c.Name; }

class UnconnectableController : public MisbehavingController,
                                public ::testing::WithParamInterface<ConnectFailureCase> {};

TEST_P(UnconnectableController, EndsAfterTheRetryWithTheConnectionError) {
    const RunOutcome outcome = Run(Controller + NewBlocks + GetParam().Faults);
    const std::string error = "SPS " + GetParam().Error;
    EXPECT_EQ(outcome.Document, Lines(ErrorDocument("Unit Connection: " + error)));
    EXPECT_EQ(outcome.Trace, Lines(RetriedConnectionTrace("A.Prf DB, Profiler.Prf", "127.0.0.46", "", error)));
}

INSTANTIATE_TEST_SUITE_P(
    Faults, UnconnectableController,
    ::testing::Values(
        // Guards the purge after a bad connection confirm: 512 bytes were
        // left after its header, and the library waited for good.
        ConnectFailureCase{"StrayBytesInTheConfirm", "fault rogue stray-confirm-bytes 494\n", "ISO : Bad PDU format"},
        // Guards the connect's timeout on Windows: the library waited for the
        // system's own, over two minutes per attempt, while the controller
        // dropped every SYN.
        ConnectFailureCase{"FullAcceptQueue", "fault full-queue\n", "TCP : Unreachable peer"}),
    [](const ::testing::TestParamInfo<ConnectFailureCase>& info) { return std::string(info.param.Name); });

// ---- A repeated answer: every later one would describe the block before ----

// The answer of DB 10 comes twice, so the one read for DB 11 would describe
// DB 10. The run counts that as a broken connection: one error, nothing more
// asked, and no summary counted from the run.
TEST_F(MisbehavingController, RepeatedAnswerEndsTheReadsAtTheFirstBlockOutOfStep) {
    const std::string fault = "fault rogue repeated-info DB 10\n";
    const RunOutcome outcome = Run(Controller + NewBlocks + fault);
    const std::string outOfStep = OutOfStep + " - 290 blocks not read";
    EXPECT_EQ(outcome.Document, Lines(BlocksDocument(11, "Block-Info DB 11: " + outOfStep)));
    EXPECT_EQ(outcome.Trace, Lines(TraceUpToFailedBlock(11, outOfStep)));
    // With the summary every block is read first, so the error stands ahead
    // of the channels, after the header text (without names: no summary).
    const RunOutcome summed =
        RunAgainstController("", Profile, Controller + NewBlocks + fault, {"DB,"}, "Summary=On\r\n");
    ExpectWholeXml(summed, BlocksDocument(11, "Block-Info DB 11: " + outOfStep));
}

// ---- The run budget inside the block list ----

// One number a telegram, each 1.5 s late: the whole list would take 450 s.
// With a budget of 2 s the list asks for no telegram after the third (at
// 3 s); the numbers read get their channels, without texts, and the
// document says how far the list came. The run ends within the budget and
// one answer.
TEST_F(MisbehavingController, SlowListEndsWithTheBudget) {
    const RunOutcome outcome = RunAgainstController(
        "", Profile, Controller + NewBlocks + "fault rogue list-slice 1\nfault rogue slow-list 1500\n", {"DB,"},
        "RunBudget=2\r\nSummary=On\r\n");
    const std::string error = "Run budget of 2 s used up: block list not complete (3 of 300 numbers read)";
    ExpectWholeXml(outcome, Join({{"", "<Prtg>"},
                                  XmlError(error),
                                  XmlChannel("DB1:", "1", "(None)"),
                                  XmlChannel("DB2:", "2", "(None)"),
                                  XmlChannel("DB3:", "3", "(None)"),
                                  DocumentEnd}));
    EXPECT_EQ(outcome.Trace, Lines(Join({ConnectedTrace,
                                         {ClockTrace, "hh:mm:ss SPS List Blocks in AG: OK", "hh:mm:ss SNS " + error,
                                          "hh:mm:ss SPS Ending Connection..."}})));
    EXPECT_LT(outcome.Seconds, 2 + 3 + 1.5);
}

}  // namespace
}  // namespace e2e
