/*
 * Tests CheckResult, which turns a library result code into a trace line, an error element and a
 * yes/no answer, and records each failure in Output.Result. Each case uses a fresh CapturedRun.
 * The scripted ErrorText answers " CPU : text of N", so expected messages show the code in
 * decimal, for example 0x00C00000 as 12582912. The tests cover success, negative codes, CPU
 * errors, the optional text for what is left unread, the kind given to a failure, and an
 * error-text lookup that fails.
 */
#include "plc/check_result.h"

#include "output/result_writers.h"
#include "plc/s7_client.h"
#include "plc/scripted/scripted_library.h"
#include "support/capture_context.h"

namespace {

using CheckResultTest = ScriptedTest;

// On success the step is written as given, with "Step " kept in "Step : OK". On failure it is
// trimmed. Any negative result, -2 included, is reported as library error (-1), and other codes go
// through ErrorText.
TEST_F(CheckResultTest, TraceLineErrorElementAndFlag) {
    const struct {
        int Result;
        std::string Step;
        bool Answer;
        std::string Trace;
        std::vector<std::string> Errors;
    } cases[] = {
        {0, "Unit Connection", true, "hh:mm:ss SPS Unit Connection: OK", {}},
        {0, "Step ", true, "hh:mm:ss SPS Step : OK", {}},
        {-1,
         "Unit Connection",
         false,
         "hh:mm:ss SPS Unit Connection --> SPS Library Error (-1)",
         {"Unit Connection: SPS Library Error (-1)"}},
        {-2, " Step ", false, "hh:mm:ss SPS Step --> SPS Library Error (-1)", {"Step: SPS Library Error (-1)"}},
        {0x00C00000,
         "List Blocks of Type",
         false,
         "hh:mm:ss SPS List Blocks of Type --> SPS CPU : text of 12582912",
         {"List Blocks of Type: SPS CPU : text of 12582912"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Result);
        CapturedRun run;
        run.StartTrace();
        EXPECT_EQ(CheckResult(run.Ctx.Plc, run.Ctx.Output, c.Result, c.Step), c.Answer);
        // Each trace line ends in CRLF.
        EXPECT_EQ(run.Trace(), c.Trace + "\r\n");
        EXPECT_EQ(run.Errors(), c.Errors);
        // A false answer is exactly the case that marks the run as failed.
        EXPECT_EQ(RunFailed(run.Ctx.Output.Result), !c.Answer);
    }
}

// Only a failure that loses the connection names what is left unread.
TEST_F(CheckResultTest, LostConnectionNamesWhatIsLeftUnread) {
    const struct {
        int Result;
        std::string Error;
    } cases[] = {
        {0x0009006E, "A: SPS CPU : text of 589934 - 2 blocks not read"},
        {AnswerOutOfStepResult, "A: SPS CPU : text of 41943040 - 2 blocks not read"},
        {0x00C00000, "A: SPS CPU : text of 12582912"},
    };
    for (const auto& c : cases) {
        CapturedRun run(OutputDialect::ConText);
        // The callback's text is appended after " - " only for the first two codes. The third code
        // keeps its plain message, and the callback is not used for it. The ConText dialect writes
        // each error as a "# Error: " line.
        EXPECT_FALSE(
            CheckResult(run.Ctx.Plc, run.Ctx.Output, c.Result, "A", [] { return std::string("2 blocks not read"); }));
        EXPECT_EQ(run.Ended(), Lines({"# Error: " + c.Error, ""}));
    }
}

// A block's read refused by the CPU keeps the kind its reader gives it (the
// summary counts that block); a lost connection is the run's, whoever asked.
// Either failure keeps its step and the library's code.
TEST_F(CheckResultTest, ARefusalKeepsItsKindALostConnectionIsTheRuns) {
    const struct {
        int Result;
        ErrorKind Kind;
    } cases[] = {{0x00C00000, ErrorKind::BlockRefused}, {0x0009006E, ErrorKind::Run}};
    for (const auto& c : cases) {
        CapturedRun run;
        // An empty callback is passed along with BlockRefused as the requested kind. The
        // lost-connection code turns the kind into Run, while the refusal keeps it.
        EXPECT_FALSE(CheckResult(run.Ctx.Plc, run.Ctx.Output, c.Result, "A", {}, ErrorKind::BlockRefused));
        const std::vector<RunFailure>& failures = run.Ctx.Output.Result.Failures;
        ASSERT_EQ(failures.size(), 1U);
        EXPECT_EQ(failures[0].Kind, c.Kind);
        EXPECT_EQ(failures[0].Step, "A");
        EXPECT_EQ(failures[0].Code, c.Result);
    }
}

TEST_F(CheckResultTest, FailedErrorTextShowsTheFallbackAndTwoFailuresTwoElements) {
    // A nonzero ErrorTextResult makes the scripted lookup fail, so both failures show the fallback
    // text. Each failure gets its own element, and they are not merged.
    Script().ErrorTextResult = 1;
    CapturedRun run(OutputDialect::ConText);
    EXPECT_FALSE(CheckResult(run.Ctx.Plc, run.Ctx.Output, 5, "A"));
    EXPECT_FALSE(CheckResult(run.Ctx.Plc, run.Ctx.Output, 6, "B"));
    EXPECT_EQ(run.Ended(),
              Lines({"# Error: A: SPS LIB : Error getting text", "# Error: B: SPS LIB : Error getting text", ""}));
}

}  // namespace
