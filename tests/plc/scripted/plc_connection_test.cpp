#include "plc/plc_connection.h"

#include "output/result_writers.h"
#include "plc/s7_client.h"
#include "plc/scripted/scripted_library.h"
#include "support/capture_context.h"
#include "support/pause_recorder.h"

namespace {

// The calls of every connection up to the connect: the client, then the
// library's connect, send and receive timeouts in milliseconds.
std::vector<std::string> CallsFromCreate(const std::vector<std::string>& connectCalls) {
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
        run.Ctx.Plc.Client = std::make_unique<TS7Client>();
    }
    CapturedRun run;
};

TEST_F(ConnectPlcTest, S7WayConnectedAtOnce) {
    run.Ctx.Settings.ConnectionType = 3;
    EXPECT_TRUE(ConnectPlc(run.Ctx.Plc, run.Ctx.Output, run.Ctx.Settings).GoesOn());
    EXPECT_EQ(Script().Calls, CallsFromCreate({"SetConnectionType 3", "ConnectTo 127.0.0.21 0 2", "GetConnected"}));
    EXPECT_EQ(run.Trace(), Lines({"hh:mm:ss SPS Connection-Type: S7 Basic", "hh:mm:ss SPS Unit Connection: OK",
                                  "hh:mm:ss SPS Connected: 127.0.0.21 Rack=0, Slot=2", "hh:mm:ss PDU Requested = 480",
                                  "hh:mm:ss PDU Negotiated = 240"}));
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
        ResetScript();
        CapturedRun attempt;
        attempt.StartTrace();
        attempt.Ctx.Settings = run.Ctx.Settings;
        attempt.Ctx.Settings.ConnectionType = 0;
        attempt.Ctx.Plc.Client = std::make_unique<TS7Client>();
        PauseRecorder clock;
        attempt.UseClock(clock);
        Script().ConnectResults = c.Results;
        Script().ConnectedAnswers = {0, 1};
        EXPECT_EQ(ConnectPlc(attempt.Ctx.Plc, attempt.Ctx.Output, attempt.Ctx.Settings).GoesOn(), c.Connected);
        EXPECT_EQ(Script().Calls, CallsFromCreate({"SetConnectionType 0", "ConnectTo 127.0.0.21 0 2", "GetConnected",
                                                   "ConnectTo 127.0.0.21 0 2"}));
        const std::string head =
            Lines({"hh:mm:ss SPS Connection-Type: None", "hh:mm:ss SPS Connection failed - Retry"});
        EXPECT_EQ(attempt.Trace(), c.Connected
                                       ? head + Lines({"hh:mm:ss SPS Unit Connection: OK",
                                                       "hh:mm:ss SPS Connected: 127.0.0.21 Rack=0, Slot=2",
                                                       "hh:mm:ss PDU Requested = 480", "hh:mm:ss PDU Negotiated = 240"})
                                       : head + Lines({"hh:mm:ss SPS Unit Connection --> SPS CPU : text of 10065"}));
        EXPECT_EQ(RunFailed(attempt.Ctx.Output), !c.Connected);
        EXPECT_EQ(clock.Pauses, std::vector<int>{2000});
    }
}

TEST_F(ConnectPlcTest, LogoWayUsesTheTsapWordsWithoutTypeOrRetry) {
    run.Ctx.Settings.PlcType = "LOGO!";
    run.Ctx.Settings.LocalTsap = "01.00";
    run.Ctx.Settings.RemoteTsap = "1a.FF";
    Script().ConnectResults = {0x0002751};
    EXPECT_EQ(ConnectPlc(run.Ctx.Plc, run.Ctx.Output, run.Ctx.Settings).State, PhaseOutcome::Kind::Ended);
    EXPECT_EQ(Script().Calls, CallsFromCreate({"SetConnectionParams 127.0.0.21 256 6911", "Connect"}));
    EXPECT_EQ(run.Trace(), Lines({"hh:mm:ss SPS Unit Connection --> SPS CPU : text of 10065"}));
    EXPECT_EQ(run.Errors(), std::vector<std::string>{"Unit Connection: SPS CPU : text of 10065"});
}

TEST_F(ConnectPlcTest, ClockLineShowsTheValueHeldWhenTheReadFails) {
    Script().ClockResult = 0x00C00000;
    EXPECT_TRUE(ReadPlcDateTime(run.Ctx.Plc, run.Ctx.Output).GoesOn());
    Script().ClockResult = 0;
    Script().Clock.tm_mday = 5;
    Script().Clock.tm_mon = 2;
    Script().Clock.tm_year = 125;
    Script().Clock.tm_hour = 7;
    Script().Clock.tm_min = 9;
    Script().Clock.tm_sec = 59;
    EXPECT_TRUE(ReadPlcDateTime(run.Ctx.Plc, run.Ctx.Output).GoesOn());
    EXPECT_EQ(run.Trace(), Lines({"hh:mm:ss PDU Date/Time: 30.12.99 00:00", "hh:mm:ss PDU Date/Time: 05.03.25 07:09"}));
}

TEST_F(ConnectPlcTest, ClockNotReadOnceTheRunBudgetIsUsedUp) {
    run.UseClock(ScriptedClock());
    run.Ctx.Plc.Budget.Start = 5;
    run.Ctx.Plc.Budget.Seconds = 45;
    Script().Seconds = 50;
    EXPECT_TRUE(ReadPlcDateTime(run.Ctx.Plc, run.Ctx.Output).GoesOn());
    EXPECT_EQ(Script().Calls, (std::vector<std::string>{"Create"}));
    EXPECT_EQ(run.Trace(), Lines({"hh:mm:ss SNS Run budget of 45 s used up: block list not read"}));
    EXPECT_EQ(run.Errors(), std::vector<std::string>{"Run budget of 45 s used up: block list not read"});
}

TEST_F(ConnectPlcTest, ClockReadThatThrowsAbandonsTheRunWithoutATraceLine) {
    Script().ClockThrows = true;
    const PhaseOutcome outcome = ReadPlcDateTime(run.Ctx.Plc, run.Ctx.Output);
    EXPECT_EQ(outcome.State, PhaseOutcome::Kind::Abandoned);
    EXPECT_EQ(outcome.Error, "Error 1008: SPS Date/Time failed...");
    EXPECT_EQ(run.Trace(), "");
}

}  // namespace
