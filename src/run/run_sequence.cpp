#include "run/run_sequence.h"

#include "blocks/block_channels.h"
#include "morvaset_version.h"
#include "blocks/fill_block_table.h"
#include "blocks/merge_block_references.h"
#include "output/output_lines.h"
#include "output/result_writers.h"
#include "run/run_abort.h"
#include "output/trace_log.h"
#include "plc/plc_connection.h"
#include "profile/read_profile_settings.h"
#include "core/argument_line.h"
#include "run/home_directory.h"
#include "core/run_context.h"
#include "plc/s7_client.h"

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

// Steps up to the header: false when the run ends before the controller.
bool PrepareRun(RunContext& ctx) {
    ctx.StartDirectory = platform::CurrentDirectory();
    ctx.ArgumentLine = JoinArguments(ctx.Arguments);
    if (!FindHomeDirectory(ctx)) return false;

    ctx.ProfilePath = ctx.HomeDirectory + "\\" + ctx.Argument(1);
    if (!platform::FileExists(ctx.ProfilePath)) {
        ReportFatal(ctx, "Error 1006: Profile " + ctx.ProfilePath + " missing...");
        return false;
    }
    if (TraceRequested(ctx.ArgumentLine) && !OpenTraceLog(ctx)) return false;
    return ReadProfileSettings(ctx);
}

// Connected: the clock, the block list, the merge and the channels. False
// when the run was abandoned and has already been ended.
bool InventoryBlocks(RunContext& ctx) {
    if (ctx.Settings.PlcType != "LOGO!" && !ReadPlcDateTime(ctx)) {
        AbortRun(ctx, "Error 1008: SPS Date/Time failed...");
        return false;
    }
    FillBlockTable(ctx);
    MergeBlockReferences(ctx);
    WriteHeaderText(ctx);
    WriteBlockChannels(ctx);
    DisconnectPlc(ctx);
    return true;
}

void ControllerPhase(RunContext& ctx) {
    ctx.Client = NewClient();
    ctx.ArgumentLine += " ";
    ctx.BlockTypeWord = BlockTypeWord(ctx.ArgumentLine);
    ctx.BlockTypeIndex = BlockTypeIndex(ctx.ArgumentLine);
    WriteHeader(ctx);
    ReportEarlierTraceFailure(ctx);
    // A mistyped word would list no blocks, which looks like a healthy
    // controller without blocks of the type: the controller is not asked.
    const std::string unknownType = UnknownBlockTypeText(ctx.ArgumentLine);
    if (!unknownType.empty()) {
        WriteTrace(ctx, "SNS " + unknownType);
        ReportError(ctx, unknownType);
    } else if (ConnectPlc(ctx) && !InventoryBlocks(ctx)) {
        return;
    }
    WriteFooter(ctx);
    WriteTrace(ctx, "SPS Ending Connection...");
    ctx.Client.reset();
    CloseTraceLog(ctx);
}

}  // namespace

int RunSensor(const std::vector<std::string>& arguments, std::ostream& out) {
    RunContext ctx;
    ctx.RunStart = ctx.Clock();
    ctx.Arguments = arguments;
    ctx.Out = &out;
    try {
        if (PrepareRun(ctx)) {
            WriteBanner(ctx);
            ControllerPhase(ctx);
        }
    } catch (const StandardOutputFailed&) {
        // The monitor can read nothing now: the one way out with another status.
        ctx.DocumentOpen = false;  // a trace that fails now cannot be reported there either
        WriteTrace(ctx, "SNS Standard output failed - run ended");
        return 1;
    }
    return 0;
}
