#include "run/run_sequence.h"

#include "blocks/block_channels.h"
#include "blocks/fill_block_table.h"
#include "blocks/merge_block_references.h"
#include "core/argument_line.h"
#include "core/run_context.h"
#include "morvaset_version.h"
#include "output/output_lines.h"
#include "output/result_writers.h"
#include "output/trace_log.h"
#include "plc/plc_connection.h"
#include "plc/s7_client.h"
#include "profile/read_profile_settings.h"
#include "run/home_directory.h"

namespace {

const char* const ProgramName = "Morvaset";
const char* const Version = MorvasetVersion;
const char* const VersionDate = "18.01.22";

void WriteBanner(RunContext& ctx) {
    WriteTrace(ctx, std::string("SNS ") + ProgramName + " Ver " + Version + " / " + VersionDate);
    WriteTrace(ctx, "SNS Params: " + ParamsText(ctx.ArgumentLine, ctx.Settings.ProfileLabel));
    WriteTrace(ctx, "SNS IP=" + ctx.Settings.IpAddress + ",SPS=" + ctx.Settings.PlcType);
    WriteTrace(ctx, std::string("SNS Access: ") + (ctx.Settings.AsyncAccess ? "Async" : "NoAsync"));
    WriteTrace(ctx, "SPS Starting Connection...");
}

// The steps up to the header.
PhaseOutcome PrepareRun(RunContext& ctx) {
    ctx.StartDirectory = platform::CurrentDirectory();
    ctx.ArgumentLine = JoinArguments(ctx.Arguments);
    if (const PhaseOutcome home = FindHomeDirectory(ctx); !home.GoesOn()) return home;

    ctx.ProfilePath = ctx.HomeDirectory + "\\" + ctx.Argument(1);
    if (!platform::FileExists(ctx.ProfilePath)) {
        ReportFatal(ctx, "Error 1006: Profile " + ctx.ProfilePath + " missing...");
        return PhaseOutcome::End();
    }
    if (TraceRequested(ctx.ArgumentLine)) {
        if (const PhaseOutcome trace = OpenTraceLog(ctx); !trace.GoesOn()) return trace;
    }
    return ReadProfileSettings(ctx);
}

// A mistyped word would list no blocks, which looks like a healthy
// controller without blocks of the type: the controller is not asked.
PhaseOutcome CheckBlockTypeWord(RunContext& ctx) {
    const std::string unknownType = UnknownBlockTypeText(ctx.ArgumentLine);
    if (unknownType.empty()) return PhaseOutcome::Next();
    ReportFailure(ctx, "SNS ", unknownType);
    return PhaseOutcome::End();
}

// Connected: the clock, the block list, the merge and the channels.
PhaseOutcome InventoryBlocks(RunContext& ctx) {
    if (ctx.Settings.PlcType != "LOGO!") {
        if (const PhaseOutcome clock = ReadPlcDateTime(ctx); !clock.GoesOn()) return clock;
    }
    FillBlockTable(ctx);
    MergeBlockReferences(ctx);
    WriteBlockResult(ctx);
    return PhaseOutcome::Next();
}

PhaseOutcome ControllerPhase(RunContext& ctx) {
    ctx.Client = NewClient();
    ctx.BlockTypeWord = BlockTypeWord(ctx.ArgumentLine);
    ctx.BlockTypeIndex = BlockTypeIndex(ctx.ArgumentLine);
    WriteHeader(ctx);
    ReportEarlierTraceFailure(ctx);
    PhaseOutcome outcome = CheckBlockTypeWord(ctx);
    if (outcome.GoesOn()) outcome = ConnectPlc(ctx);
    if (outcome.GoesOn()) outcome = InventoryBlocks(ctx);
    return outcome;
}

// The error that abandons a connected run, into the trace and the open
// document, which ends right after it.
void AbortRun(RunContext& ctx, const std::string& message) {
    ReportFailure(ctx, "SPS ", message);
    WriteAbandonedEnd(ctx);
}

// The end of the document as the last phase's outcome asks, and the trace's
// last line once the controller phase was reached.
void CloseDocument(RunContext& ctx, const PhaseOutcome& outcome) {
    if (outcome.State == PhaseOutcome::Kind::Abandoned) {
        AbortRun(ctx, outcome.Error);
    } else if (ctx.DocumentOpen) {
        WriteFooter(ctx);
    }
    if (ctx.Client) WriteTrace(ctx, "SPS Ending Connection...");
}

// Whatever the run holds, released in one place however it ended.
void ReleaseRun(RunContext& ctx) {
    if (ctx.Client) DisconnectPlc(ctx);
    ctx.Client.reset();
    CloseTraceLog(ctx);
}

}  // namespace

int RunSensor(const std::vector<std::string>& arguments, std::ostream& out) {
    RunContext ctx;
    ctx.RunStart = ctx.TimeSource->Seconds();
    ctx.Arguments = arguments;
    ctx.Out = &out;
    SelectDialect(ctx, OutputDialect::Xml);
    int status = 0;
    try {
        PhaseOutcome outcome = PrepareRun(ctx);
        if (outcome.GoesOn()) {
            WriteBanner(ctx);
            outcome = ControllerPhase(ctx);
        }
        CloseDocument(ctx, outcome);
    } catch (const StandardOutputFailed&) {
        // The monitor can read nothing now: the one way out with another status.
        ctx.DocumentOpen = false;  // a trace that fails now cannot be reported there either
        WriteTrace(ctx, "SNS Standard output failed - run ended");
        status = 1;
    }
    ReleaseRun(ctx);
    return status;
}
