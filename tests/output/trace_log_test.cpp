// A trace line that cannot be written (here: the trace on /dev/full) closes
// the trace; the run goes on and its document says so once.
#include "output/trace_log.h"

#include <gtest/gtest.h>

#include "output/result_writers.h"
#include "support/captured_report.h"
#include "support/pause_recorder.h"

namespace {

class TraceFailure : public ::testing::Test {
  protected:
    void SetUp() override {
        run.Out.Trace.Path = "C:\\Sensor\\Profiler.Trc";
        run.Out.Trace.File.reset(std::fopen("/dev/full", "wb"));
        ASSERT_TRUE(run.Out.Trace.File);
    }
    // A line that fails, then one that finds the trace closed.
    void TraceTwoLines() {
        WriteTrace(run.Out, "SPS Block-Info DB 1: OK");
        EXPECT_FALSE(run.Out.Trace.File);
        WriteTrace(run.Out, "SPS Update: DB.1: Data");
    }
    CapturedReport run;
};

const std::string ErrorText = "<Text>Trace file C:\\Sensor\\Profiler.Trc could not be written</Text>";

TEST_F(TraceFailure, WhileTheDocumentIsOpenTheErrorIsNamedInItsText) {
    WriteHeader(run.Out);
    WriteChannel(run.Out, "DB1:", 1, BlockFinding{});
    TraceTwoLines();
    WriteChannel(run.Out, "DB2:", 2, BlockFinding{});
    WriteFooter(run.Out);
    EXPECT_EQ(run.Output(),
              Lines({"", "<Prtg>", "", "<Error>1</Error>", ErrorText, "", "<Result><Channel>DB1:</Channel>",
                     "<Unit>Custom</Unit>", "<CustomUnit>(Done)</CustomUnit>", "<Value>1</Value></Result>", "",
                     "<Result><Channel>DB2:</Channel>", "<Unit>Custom</Unit>", "<CustomUnit>(Done)</CustomUnit>",
                     "<Value>2</Value></Result>", "", "</Prtg>", ""}));
    EXPECT_TRUE(RunFailed(run.Out.Result));
}

TEST_F(TraceFailure, BeforeTheHeaderTheErrorIsNamedToo) {
    TraceTwoLines();
    EXPECT_EQ(run.Output(), "");
    WriteHeader(run.Out);
    WriteFooter(run.Out);
    EXPECT_EQ(run.Output(), Lines({"", "<Prtg>", "", "<Error>1</Error>", ErrorText, "", "</Prtg>", ""}));
}

// The document is whole already; nothing may follow its end.
TEST_F(TraceFailure, AfterTheDocumentNothingIsAdded) {
    WriteHeader(run.Out);
    WriteFooter(run.Out);
    TraceTwoLines();
    EXPECT_EQ(run.Output(), Lines({"", "<Prtg>", "", "</Prtg>", ""}));
}

// A trace that cannot be created ends the run with its bare line, after a
// pause that keeps a monitor from starting the sensor again at once.
TEST(TraceOpen, FailureEndsTheRunWithItsLineAfterOneSecond) {
    CapturedReport run;
    PauseRecorder clock;
    run.Out.Clock = &clock;
    EXPECT_EQ(OpenTraceLog(run.Out, "/nonexistent/morvaset-home").State, PhaseOutcome::Kind::Ended);
    EXPECT_EQ(run.Output(), Lines({"* Trace-File failed..."}));
    EXPECT_EQ(clock.Pauses, std::vector<int>{1000});
}

}  // namespace
