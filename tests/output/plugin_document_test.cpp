// The plugin dialect's document: nothing while the run goes on, then the
// status line and the long text with LF line ends, and the state as the
// exit status.
#include <gtest/gtest.h>

#include <optional>

#include "output/result_writers.h"
#include "support/captured_report.h"

namespace {

struct Error {
    std::string Message;
    ErrorKind Kind;
};

// At the run's end: the status line from the summary and the long text; the
// errors of a counted run that refuse single blocks are its blocks' lines
// already, while one that makes the run an error turns it UNKNOWN with the
// summary's text. Without a summary the run could not count: UNKNOWN with
// the last error, which ended it, and the earlier ones after it, five at
// most. (An abandoned run ends the same way: the scripted AbandonedRunTest.)
TEST(PluginDocument, StatusLineAtTheEndOfTheRun) {
    RunSummary counted;
    counted.Listed[3] = 2;
    RunSummary clean = counted;
    RunSummary changed = counted;
    changed.Blocks.Changed = {{"DB10", ""}};
    counted.Blocks.NotInProfile = {{"DB20", ""}};
    const std::string performance =
        " | blocks=2;;;0 not_in_profile=1;0;;0 missing=0;;0;0 changed=0;;0;0 not_verified=0;0;;0\nDB20: not in profile\n";
    std::vector<Error> seven;
    for (int n = 1; n <= 7; ++n) seven.push_back({"Block-Info DB " + std::to_string(n) + ": lost", ErrorKind::Run});
    const struct {
        const char* Name;
        std::optional<RunSummary> Summary;
        std::vector<Error> Errors;
        std::string Document;
        int ExitStatus;
    } cases[] = {
        {"counted, a block refused",
         counted,
         {{"Block-Info DB 20: SPS CPU : Item not available", ErrorKind::BlockRefused}},
         "MORVASET WARNING - Line 3: 1 not in profile (DB20)" + performance,
         1},
        {"counted, an error of the run",
         counted,
         {{"Run budget of 2 s used up", ErrorKind::Run}},
         "MORVASET UNKNOWN - Line 3: 1 not in profile (DB20) - Run budget of 2 s used up" + performance,
         3},
        // The count stands: WARNING at least, with the trace error's text.
        {"counted, the trace error",
         clean,
         {{"Trace file X could not be written", ErrorKind::Trace}},
         "MORVASET WARNING - Line 3: 2 blocks as in the profile - Trace file X could not be written | "
         "blocks=2;;;0 not_in_profile=0;0;;0 missing=0;;0;0 changed=0;;0;0 not_verified=0;0;;0\n",
         1},
        {"counted, a block changed and the trace error",
         changed,
         {{"Trace file X could not be written", ErrorKind::Trace}},
         "MORVASET CRITICAL - Line 3: 1 changed (DB10) - Trace file X could not be written | "
         "blocks=2;;;0 not_in_profile=0;0;;0 missing=0;;0;0 changed=1;;0;0 not_verified=0;0;;0\nDB10: changed\n",
         2},
        {"counted, the trace error and an error of the run",
         counted,
         {{"Trace file X could not be written", ErrorKind::Trace}, {"Run budget of 2 s used up", ErrorKind::Run}},
         "MORVASET UNKNOWN - Line 3: 1 not in profile (DB20) - 2 errors: Trace file X could not be written; Run "
         "budget of 2 s used up" +
             performance,
         3},
        {"not counted",
         std::nullopt,
         {{" List Blocks of Type OB: SPS CPU : Item not available ", ErrorKind::Run},
          {"List Blocks of Type DB: SPS CPU : Item not available", ErrorKind::Run}},
         "MORVASET UNKNOWN - Line 3: List Blocks of Type DB: SPS CPU : Item not available\n"
         "List Blocks of Type OB: SPS CPU : Item not available\n",
         3},
        {"not counted, many errors", std::nullopt, seven,
         "MORVASET UNKNOWN - Line 3: Block-Info DB 7: lost\nBlock-Info DB 1: lost\nBlock-Info DB 2: lost\n"
         "Block-Info DB 3: lost\nBlock-Info DB 4: lost\nBlock-Info DB 5: lost\n... and 1 more\n",
         3},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        CapturedReport run(OutputDialect::Plugin);
        Report& report = run.Out;
        report.Result.Subject = "Line 3";
        // The points at which other dialects write: the plugin writes nothing there.
        WriteHeader(report);
        WriteText(report, "(SPS) Line 3: Check/Verify Blocks for DB,");
        WriteChannel(report, "DB10: Values", 10, BlockFinding{});
        WriteCountChannel(report, "Blocks not in profile", 1, ChannelLimit{LimitKind::Warning, "m"});
        for (const Error& error : c.Errors) ReportError(report, error.Message, error.Kind);
        EXPECT_EQ(run.Output(), "");
        if (c.Summary) ReportSummary(report, *c.Summary);
        WriteFooter(report);
        EXPECT_EQ(run.Output(), c.Document);
        EXPECT_EQ(report.Document.ExitStatus, c.ExitStatus);
    }
}

TEST(PluginDocument, FatalAndTraceFailureAreUnknown) {
    CapturedReport run(OutputDialect::Plugin);
    run.Out.Result.Subject = "A.Prf";
    ReportFatal(run.Out, " Error 1007: Profile Parameters invalid... SPS-Slot...: missing ");
    EXPECT_EQ(run.Output(),
              "MORVASET UNKNOWN - A.Prf: Error 1007: Profile Parameters invalid... SPS-Slot...: missing\n");
    EXPECT_EQ(run.Out.Document.ExitStatus, 3);

    CapturedReport traced(OutputDialect::Plugin);
    traced.Out.Trace.Path = "C:\\Home\\Profiler.Trc";
    ReportTraceFileFailed(traced.Out);
    EXPECT_EQ(traced.Output(), "MORVASET UNKNOWN - Trace file C:\\Home\\Profiler.Trc cannot be created\n");
    EXPECT_EQ(UnwrittenExitStatus(traced.Out), 3);
}

}  // namespace
