// The plugin dialect's document: nothing while the run goes on, then the
// status line and the long text with LF line ends, and the state as the
// exit status.
#include <gtest/gtest.h>

#include "output/result_writers.h"
#include "support/capture_context.h"

namespace {

class PluginDocumentTest : public ::testing::Test {
  protected:
    PluginDocumentTest() : run(OutputDialect::Plugin) { run.Ctx.Output.Document.Subject = "Line 3"; }

    // A run's points at which other dialects write: the plugin writes nothing there.
    void WriteTheRun() {
        Report& report = run.Ctx.Output;
        WriteHeader(report);
        WriteText(report, "(SPS) Line 3: Check/Verify Blocks for DB,");
        WriteChannel(report, "DB10: Values", "10", "(Done)");
        WriteCountChannel(report, "Blocks not in profile", 1, ChannelLimit{LimitKind::Warning, "m"});
        EXPECT_EQ(run.Output(), "");
    }

    CapturedRun run;
};

TEST_F(PluginDocumentTest, StatusLineAndLongTextFromTheSummary) {
    WriteTheRun();
    RunSummary summary;
    summary.Listed[3] = 2;
    summary.Blocks.NotInProfile = {{"DB20", ""}};
    ReportError(run.Ctx.Output, "Trace file X could not be written");
    ReportSummary(run.Ctx.Output, summary);
    WriteFooter(run.Ctx.Output);
    EXPECT_EQ(run.Output(),
              "MORVASET WARNING - Line 3: 1 not in profile (DB20) | blocks=2;;;0 not_in_profile=1;0;;0 missing=0;;0;0 "
              "changed=0;;0;0 not_verified=0;0;;0\nDB20: not in profile\n");
    EXPECT_EQ(run.Ctx.Output.Document.ExitStatus, 1);
}

// Without a summary the run could not count: the last error ended it, the
// earlier ones follow; an abandoned run ends the same way.
TEST_F(PluginDocumentTest, UnknownWithTheLastErrorFirst) {
    for (const auto end : {WriteFooter, WriteAbandonedEnd}) {
        CapturedRun failed(OutputDialect::Plugin);
        failed.Ctx.Output.Document.Subject = "Line 3";
        WriteHeader(failed.Ctx.Output);
        ReportError(failed.Ctx.Output, " List Blocks of Type OB: SPS CPU : Item not available ");
        ReportError(failed.Ctx.Output, "List Blocks of Type DB: SPS CPU : Item not available");
        end(failed.Ctx.Output);
        EXPECT_EQ(failed.Output(),
                  "MORVASET UNKNOWN - Line 3: List Blocks of Type DB: SPS CPU : Item not available\n"
                  "List Blocks of Type OB: SPS CPU : Item not available\n");
        EXPECT_EQ(failed.Ctx.Output.Document.ExitStatus, 3);
    }
}

TEST_F(PluginDocumentTest, FatalAndTraceFailureAreUnknown) {
    ReportFatal(run.Ctx.Output, " Error 1007: Profile Parameters invalid... SPS-Slot...: missing ");
    EXPECT_EQ(run.Output(),
              "MORVASET UNKNOWN - Line 3: Error 1007: Profile Parameters invalid... SPS-Slot...: missing\n");
    EXPECT_EQ(run.Ctx.Output.Document.ExitStatus, 3);

    CapturedRun traced(OutputDialect::Plugin);
    traced.Ctx.Output.Trace.Path = "C:\\Home\\Profiler.Trc";
    ReportTraceFileFailed(traced.Ctx.Output);
    EXPECT_EQ(traced.Output(), "MORVASET UNKNOWN - Trace file C:\\Home\\Profiler.Trc cannot be created\n");
    EXPECT_EQ(UnwrittenExitStatus(traced.Ctx.Output), 3);
}

}  // namespace
