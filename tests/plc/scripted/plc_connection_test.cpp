/*
 * Tests ConnectPlc and ReadPlcDateTime against the scripted library. They check the exact library
 * calls recorded in Script().Calls, the trace lines, the error elements and whether the run goes
 * on. ConnectPlcTest gives its run an address, rack 0, slot 2 and a fresh client. Table cases use
 * StartAttempt to reset the script and get a run of their own with those settings and a chosen
 * clock. That clock is either a PauseRecorder, which records each pause, or ScriptedClock, whose
 * seconds are Script().Seconds, so budget cases can fix the time already spent. Parameter 34
 * carries the connect time left in milliseconds and is 0 in the cases that set no budget.
 */
#include "plc/plc_connection.h"

#include "output/result_writers.h"
#include "plc/s7_client.h"
#include "plc/scripted/scripted_library.h"
#include "support/capture_context.h"
#include "support/pause_recorder.h"
#include "support/s7_protocol.h"

namespace {

// The calls of every connection up to the connect: the client, then the
// library's connect, send and receive timeouts in milliseconds.
std::vector<std::string> CallsFromCreate(const std::vector<std::string>& connectCalls) {
    // The "Create" at the front is recorded when the TS7Client is constructed.
    std::vector<std::string> calls = {"Create", "SetParam 3 2000", "SetParam 4 1000", "SetParam 5 3000"};
    calls.insert(calls.end(), connectCalls.begin(), connectCalls.end());
    return calls;
}

class ConnectPlcTest : public ScriptedTest {
  protected:
    void SetUp() override {
        ScriptedTest::SetUp();
        run.StartTrace();
        run.Ctx.Settings.IpAddress = "127.0.0.21";
        run.Ctx.Settings.Rack = 0;
        run.Ctx.Settings.Slot = 2;
        // The client is made after the base SetUp, so its "Create" is the first recorded call.
        run.Ctx.Plc.Client = std::make_unique<TS7Client>();
    }
    // A fresh run for one case of a table: the fixture's settings, the clock given.
    void StartAttempt(CapturedRun& attempt, RunClock& clock) {
        // Resetting drops the calls left by the fixture's own client and by the previous case, so
        // each case's Calls list starts at its own Create.
        ResetScript();
        attempt.StartTrace();
        // The settings are copied before a case changes its own fields, so the fixture's run stays
        // unchanged between cases.
        attempt.Ctx.Settings = run.Ctx.Settings;
        attempt.Ctx.Plc.Client = std::make_unique<TS7Client>();
        attempt.UseClock(clock);
    }
    CapturedRun run;
};

TEST_F(ConnectPlcTest, S7WayConnectedAtOnce) {
    // Connection type 3 is traced as "S7 Basic". The other tests show 0 traced as "None" and 1 as
    // "PG".
    run.Ctx.Settings.ConnectionType = 3;
    EXPECT_TRUE(ConnectPlc(run.Ctx.Plc, run.Ctx.Output, run.Ctx.Settings).GoesOn());
    EXPECT_EQ(Script().Calls,
              CallsFromCreate({"SetConnectionType 3", "SetParam 34 0", "ConnectTo 127.0.0.21 0 2", "GetConnected"}));
    EXPECT_EQ(run.Trace(), Lines({"hh:mm:ss SPS Connection-Type: S7 Basic", "hh:mm:ss SPS Unit Connection: OK",
                                  "hh:mm:ss SPS Connected: 127.0.0.21 Rack=0, Slot=2", "hh:mm:ss PDU Requested = 480",
                                  "hh:mm:ss PDU Negotiated = 240"}));
    // A connection writes only to the trace and nothing to the output itself. The PDU sizes 480
    // and 240 are the script's defaults.
    EXPECT_EQ(run.Output(), "");
}

// Not connected after the first attempt, whatever it returned: one retry
// after a pause of 2 s, and only its result counts.
TEST_F(ConnectPlcTest, S7WayRetriesOnceAfterThePause) {
    const struct {
        std::vector<int> Results;
        bool Connected;
    } cases[] = {{{0x0002751, 0}, true}, {{0, 0}, true}, {{0x0002751, 0x0002751}, false}};
    for (const auto& c : cases) {
        CapturedRun attempt;
        PauseRecorder clock;
        StartAttempt(attempt, clock);
        attempt.Ctx.Settings.ConnectionType = 0;
        Script().ConnectResults = c.Results;
        // The first GetConnected says "not connected" in every case. The retry is judged by its
        // ConnectTo result alone, and no second GetConnected appears in the calls.
        Script().ConnectedAnswers = {0, 1};
        EXPECT_EQ(ConnectPlc(attempt.Ctx.Plc, attempt.Ctx.Output, attempt.Ctx.Settings).GoesOn(), c.Connected);
        EXPECT_EQ(Script().Calls, CallsFromCreate({"SetConnectionType 0", "SetParam 34 0", "ConnectTo 127.0.0.21 0 2",
                                                   "GetConnected", "SetParam 34 0", "ConnectTo 127.0.0.21 0 2"}));
        const std::string head =
            Lines({"hh:mm:ss SPS Connection-Type: None", "hh:mm:ss SPS Connection failed - Retry"});
        EXPECT_EQ(attempt.Trace(), c.Connected
                                       ? head + Lines({"hh:mm:ss SPS Unit Connection: OK",
                                                       "hh:mm:ss SPS Connected: 127.0.0.21 Rack=0, Slot=2",
                                                       "hh:mm:ss PDU Requested = 480", "hh:mm:ss PDU Negotiated = 240"})
                                       : head + Lines({"hh:mm:ss SPS Unit Connection --> SPS CPU : text of 10065"}));
        EXPECT_EQ(RunFailed(attempt.Ctx.Output.Result), !c.Connected);
        // Each case pauses exactly once, for 2000 ms, whether or not the retry works.
        EXPECT_EQ(clock.Pauses, std::vector<int>{2000});
    }
}

TEST_F(ConnectPlcTest, LogoWayUsesTheTsapWordsWithoutTypeOrRetry) {
    run.Ctx.Settings.PlcType = "LOGO!";
    // The TSAP words are the two hex bytes, high byte first: "01.00" gives 0x0100 = 256, and
    // "1a.FF" gives 0x1AFF = 6911.
    run.Ctx.Settings.LocalTsap = "01.00";
    run.Ctx.Settings.RemoteTsap = "1a.FF";
    Script().ConnectResults = {0x0002751};
    // The LOGO! way sets no connection type and does not retry, so one failed Connect ends the
    // phase.
    EXPECT_EQ(ConnectPlc(run.Ctx.Plc, run.Ctx.Output, run.Ctx.Settings).State, PhaseOutcome::Kind::Ended);
    EXPECT_EQ(Script().Calls, CallsFromCreate({"SetConnectionParams 127.0.0.21 256 6911", "SetParam 34 0", "Connect"}));
    EXPECT_EQ(run.Trace(), Lines({"hh:mm:ss SPS Unit Connection --> SPS CPU : text of 10065"}));
    EXPECT_EQ(run.Errors(), std::vector<std::string>{"Unit Connection: SPS CPU : text of 10065"});
}

// With 1 s of a budget left, the connection may take 1000 ms; one that the
// library ends in a step because that time is up is the budget used up,
// named by the step, and is not retried: there is no time for it.
TEST_F(ConnectPlcTest, ConnectionCutShortByTheBudgetNamesItsStepWithoutRetry) {
    const struct {
        int Result;
        const char* Step;
    } cases[] = {{TcpConnectTimeUpResult, "TCP connect"},
                 {IsoConnectTimeUpResult, "ISO connection request"},
                 {NegotiateTimeUpResult, "PDU negotiation"}};
    for (const bool logo : {false, true}) {
        for (const auto& c : cases) {
            SCOPED_TRACE(std::string(c.Step) + (logo ? " (LOGO!)" : ""));
            CapturedRun attempt;
            StartAttempt(attempt, ScriptedClock());
            if (logo) attempt.Ctx.Settings.PlcType = "LOGO!";
            // Start 4 with the scripted clock at 4 means 0 s are spent, leaving 1 s, which is why
            // parameter 34 is 1000.
            attempt.Ctx.Plc.Budget.Start = 4;
            attempt.Ctx.Plc.Budget.Seconds = 1;
            Script().Seconds = 4;
            Script().ConnectResults = {c.Result};
            Script().ConnectedAnswers = {0};
            EXPECT_EQ(ConnectPlc(attempt.Ctx.Plc, attempt.Ctx.Output, attempt.Ctx.Settings).State,
                      PhaseOutcome::Kind::Ended);
            // Without a configured type, the S7 way sends type 1, traced as "PG". A LOGO! with no
            // TSAPs sends 0 and 0.
            EXPECT_EQ(Script().Calls,
                      CallsFromCreate(logo ? std::vector<std::string>{"SetConnectionParams 127.0.0.21 0 0",
                                                                      "SetParam 34 1000", "Connect"}
                                           : std::vector<std::string>{"SetConnectionType 1", "SetParam 34 1000",
                                                                      "ConnectTo 127.0.0.21 0 2", "GetConnected"}));
            const std::string error = "Run budget of 1 s used up: connection not made (no answer to the " +
                                      std::string(c.Step) + "), block list not read";
            // Budget lines are traced with "SNS" instead of "SPS", and the step name comes from
            // the library's time-up code.
            EXPECT_EQ(attempt.Trace(), Lines(logo ? std::vector<std::string>{"hh:mm:ss SNS " + error}
                                                  : std::vector<std::string>{"hh:mm:ss SPS Connection-Type: PG",
                                                                             "hh:mm:ss SNS " + error}));
            EXPECT_EQ(attempt.Errors(), std::vector<std::string>{error});
            EXPECT_TRUE(RunFailed(attempt.Ctx.Output.Result));
        }
    }
}

// A first attempt that failed on its own is retried only when the pause of
// 2 s leaves some of the budget for the retry, which then gets what is left;
// else its own failure is reported.
TEST_F(ConnectPlcTest, RetryOnlyWhenThePauseLeavesSomeOfTheBudget) {
    const struct {
        // Spent 2.9 of 5 s leaves 2.1 s, so the limit is 2100. After the 2 s pause, 0.1 s is left
        // and the retry runs. The scripted Pause does not advance time, so the retry's limit is
        // 2100 again. Spent 3.0 leaves 2 s, and the pause would use it all, so there is no retry.
        double Spent;  // of a budget of 5 s, when the first attempt has failed
        std::vector<std::string> Calls;
        std::string TraceLine;
    } cases[] = {
        {2.9,
         {"SetParam 34 2100", "ConnectTo 127.0.0.21 0 2", "GetConnected", "SetParam 34 2100",
          "ConnectTo 127.0.0.21 0 2"},
         "hh:mm:ss SPS Connection failed - Retry"},
        {3.0,
         {"SetParam 34 2000", "ConnectTo 127.0.0.21 0 2", "GetConnected"},
         "hh:mm:ss SPS Connection failed - no time left in the run budget for a retry"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Spent);
        CapturedRun attempt;
        StartAttempt(attempt, ScriptedClock());
        attempt.Ctx.Settings.ConnectionType = 1;
        attempt.Ctx.Plc.Budget.Seconds = 5;
        Script().Seconds = c.Spent;
        Script().ConnectResults = {0x0002751, 0x0002751};
        // Only one GetConnected answer is queued, and it is "not connected". The first ConnectTo
        // has already failed anyway.
        Script().ConnectedAnswers = {0};
        EXPECT_EQ(ConnectPlc(attempt.Ctx.Plc, attempt.Ctx.Output, attempt.Ctx.Settings).State,
                  PhaseOutcome::Kind::Ended);
        std::vector<std::string> calls = {"SetConnectionType 1"};
        calls.insert(calls.end(), c.Calls.begin(), c.Calls.end());
        EXPECT_EQ(Script().Calls, CallsFromCreate(calls));
        EXPECT_EQ(attempt.Trace(), Lines({"hh:mm:ss SPS Connection-Type: PG", c.TraceLine,
                                          "hh:mm:ss SPS Unit Connection --> SPS CPU : text of 10065"}));
        EXPECT_EQ(attempt.Errors(), std::vector<std::string>{"Unit Connection: SPS CPU : text of 10065"});
    }
}

TEST_F(ConnectPlcTest, ClockLineShowsTheValueHeldWhenTheReadFails) {
    // The failed read still lets the run go on, and its line shows the value held so far. That
    // value is 0, rendered as 30.12.99 00:00.
    Script().ClockResult = s7::ItemNotAvailable;
    EXPECT_TRUE(ReadPlcDateTime(run.Ctx.Plc, run.Ctx.Output).GoesOn());
    Script().ClockResult = 0;
    Script().Clock.tm_mday = 5;
    Script().Clock.tm_mon = 2;
    // tm_mon 2 is March and tm_year 125 is 2025. The line gives day.month.year and hours:minutes,
    // so the 59 seconds do not show.
    Script().Clock.tm_year = 125;
    Script().Clock.tm_hour = 7;
    Script().Clock.tm_min = 9;
    Script().Clock.tm_sec = 59;
    EXPECT_TRUE(ReadPlcDateTime(run.Ctx.Plc, run.Ctx.Output).GoesOn());
    EXPECT_EQ(run.Trace(), Lines({"hh:mm:ss PDU Date/Time: 30.12.99 00:00", "hh:mm:ss PDU Date/Time: 05.03.25 07:09"}));
}

TEST_F(ConnectPlcTest, ClockNotReadOnceTheRunBudgetIsUsedUp) {
    run.UseClock(ScriptedClock());
    // Start 5 with the clock at 50 means the whole 45 s are spent. No GetPlcDateTime call is made,
    // only the client's Create is recorded, and the run still goes on with the error noted.
    run.Ctx.Plc.Budget.Start = 5;
    run.Ctx.Plc.Budget.Seconds = 45;
    Script().Seconds = 50;
    EXPECT_TRUE(ReadPlcDateTime(run.Ctx.Plc, run.Ctx.Output).GoesOn());
    EXPECT_EQ(Script().Calls, (std::vector<std::string>{"Create"}));
    EXPECT_EQ(run.Trace(), Lines({"hh:mm:ss SNS Run budget of 45 s used up: block list not read"}));
    EXPECT_EQ(run.Errors(), std::vector<std::string>{"Run budget of 45 s used up: block list not read"});
}

TEST_F(ConnectPlcTest, ClockReadThatThrowsAbandonsTheRunWithoutATraceLine) {
    // The scripted clock call throws. The phase catches that as an abandoned run carrying an error
    // text, and writes no trace line.
    Script().ClockThrows = true;
    const PhaseOutcome outcome = ReadPlcDateTime(run.Ctx.Plc, run.Ctx.Output);
    EXPECT_EQ(outcome.State, PhaseOutcome::Kind::Abandoned);
    EXPECT_EQ(outcome.Error, "Error 1008: SPS Date/Time failed...");
    EXPECT_EQ(run.Trace(), "");
}

}  // namespace
