#include "run/run_sequence.h"

#include "blocks/all_types_result.h"
#include "blocks/block_channels.h"
#include "blocks/fill_block_table.h"
#include "blocks/merge_block_references.h"
#include "blocks/summary_result.h"
#include "core/text.h"
#include "morvaset_version.h"
#include "output/output_lines.h"
#include "output/plugin_status.h"
#include "output/result_writers.h"
#include "output/trace_log.h"
#include "plc/plc_connection.h"
#include "profile/home_folder.h"
#include "profile/read_profile_settings.h"
#include "run/run_context.h"
#include "run/sensor_usage.h"

namespace {

const char* const ProgramName = "Morvaset";
const char* const Version = MorvasetVersion;
const char* const VersionDate = "18.01.22";

void WriteBanner(RunContext& ctx) {
    Report& report = ctx.Output;
    WriteTrace(report, std::string("SNS ") + ProgramName + " Ver " + Version + " / " + VersionDate);
    WriteTrace(report, "SNS Params: " + ParamsText(ctx.Request, ctx.Settings.ProfileLabel));
    WriteTrace(report, "SNS IP=" + ctx.Settings.IpAddress + ",SPS=" + ctx.Settings.PlcType);
    WriteTrace(report, std::string("SNS Access: ") + (ctx.Settings.AsyncAccess ? "Async" : "NoAsync"));
    WriteTrace(report, "SPS Starting Connection...");
}

// The dialect that MORVASET_DIALECT states, when it is set and not empty:
// it holds for the whole run, from here on. A value that names no dialect
// ends the run in the default one.
PhaseOutcome ReadStatedDialect(RunContext& ctx) {
    const std::optional<std::string> stated = platform::EnvironmentVariable(DialectVariable);
    if (!stated || stated->empty()) return PhaseOutcome::Next();
    ctx.StatedDialect = DialectNamed(*stated);
    if (!ctx.StatedDialect) {
        ReportFatal(ctx.Output, std::string("Invalid ") + DialectVariable + " \"" + CapCopy(*stated) + "\" (use " +
                                    DialectChoices + ")");
        return PhaseOutcome::End();
    }
    SelectDialect(ctx.Output, *ctx.StatedDialect);
    return PhaseOutcome::Next();
}

// The usage or the version, for a person at a terminal: no home folder is
// needed. Written in the dialect's line end; a plugin's exit status is
// UNKNOWN, as for the monitoring plugins' own help.
void WriteProgramText(RunContext& ctx, ProgramRequest request) {
    const bool plugin = ctx.Output.Document.Dialect == OutputDialect::Plugin;
    const std::vector<std::string> lines = request == ProgramRequest::Version
                                               ? std::vector<std::string>{SensorVersionLine()}
                                               : SensorUsageLines(platform::ProgramFileName());
    for (const std::string& line : lines) {
        if (plugin) EmitLfLine(ctx.Output, line);
        else EmitLine(ctx.Output, line);
    }
    EndDocument(ctx.Output);
    ctx.Output.Document.ExitStatus = plugin ? static_cast<int>(PluginState::Unknown) : 0;
}

// The home directory and the installation's settings: the folder that
// MORVASET_HOME names, else the start directory when it holds the
// installation, else one of the monitor's custom-sensor folders under the
// root that "C:\Prtg_Path.Txt" names. Ended once the error document has
// been written: in the stated dialect, else in the one that a named or start
// folder's refused installation states, so that a plugin's monitor learns of
// it.
PhaseOutcome FindHomeDirectory(RunContext& ctx) {
    const std::optional<std::string> named = platform::EnvironmentVariable(HomeVariable);
    const HomeFolder home = FindHomeFolder(ctx.StartDirectory, named, platform::ProgramFileName);
    if (!home.Directory) {
        if (!ctx.StatedDialect) {
            SelectDialect(ctx.Output, StatedDialect(named && !named->empty() ? *named : ctx.StartDirectory));
        }
        ReportFatal(ctx.Output, home.Problem);
        return PhaseOutcome::End();
    }
    ctx.HomeDirectory = *home.Directory;
    const OutputDialect dialect = ctx.StatedDialect.value_or(home.Settings.Dialect);
    SelectDialect(ctx.Output, dialect);
    ctx.Plc.Budget.Seconds = home.Settings.RunBudgetSeconds;
    ctx.Summary = SummaryWritten(ctx.Output, home.Settings.Summary);
    return PhaseOutcome::Next();
}

// The steps up to the header.
PhaseOutcome PrepareRun(RunContext& ctx) {
    ctx.StartDirectory = platform::CurrentDirectory();
    if (PhaseOutcome home = FindHomeDirectory(ctx); !home.GoesOn()) return home;

    ctx.ProfilePath = ctx.HomeDirectory + "\\" + ctx.Request.ProfileName;
    if (!platform::FileExists(ctx.ProfilePath)) {
        ReportFatal(ctx.Output, "Error 1006: Profile " + ctx.ProfilePath + " missing...");
        return PhaseOutcome::End();
    }
    if (ctx.Request.Trace) {
        if (PhaseOutcome trace = OpenTraceLog(ctx.Output, ctx.HomeDirectory); !trace.GoesOn()) return trace;
    }
    PhaseOutcome settings = ReadProfileSettings(ctx.Output, ctx.ProfilePath, ctx.Settings);
    if (!ctx.Settings.Description.empty()) ctx.Output.Result.Subject = ctx.Settings.Description;
    return settings;
}

// A mistyped word would list no blocks, which looks like a healthy
// controller without blocks of the type: the controller is not asked.
PhaseOutcome CheckBlockType(RunContext& ctx) {
    if (ctx.Request.AllTypes) return PhaseOutcome::Next();
    if (ctx.Request.Type) {
        ctx.Inventory.emplace(*ctx.Request.Type);
        return PhaseOutcome::Next();
    }
    ReportFailure(ctx.Output, "SNS ", UnknownBlockTypeText(ctx.Request));
    return PhaseOutcome::End();
}

// Connected: the clock, the block list, the merge and the channels; with
// ALL, the steps of every type.
PhaseOutcome InventoryBlocks(RunContext& ctx) {
    if (!ctx.Settings.IsLogo()) {
        if (PhaseOutcome clock = ReadPlcDateTime(ctx.Plc, ctx.Output); !clock.GoesOn()) return clock;
    }
    if (ctx.Request.AllTypes) {
        WriteAllTypesResult(ctx.Plc, ctx.Output, ctx.Request, ctx.Settings.Description, ctx.ProfilePath);
        return PhaseOutcome::Next();
    }
    BlockInventory& inventory = *ctx.Inventory;
    FillBlockTable(ctx.Plc, ctx.Output, inventory);
    MergeBlockReferences(ctx.Output, inventory, ctx.ProfilePath);
    if (ctx.Summary == SummarySetting::Only) {
        WriteSummaryResult(ctx.Plc, ctx.Output, inventory, ctx.Request, ctx.Settings.Description);
    } else {
        WriteBlockResult(ctx.Plc, ctx.Output, inventory, ctx.Request, ctx.Settings.Description,
                         ctx.Summary == SummarySetting::On);
    }
    return PhaseOutcome::Next();
}

PhaseOutcome ControllerPhase(RunContext& ctx) {
    ctx.Plc.Client = std::make_unique<TS7Client>();
    WriteHeader(ctx.Output);
    PhaseOutcome outcome = CheckBlockType(ctx);
    if (outcome.GoesOn()) outcome = ConnectPlc(ctx.Plc, ctx.Output, ctx.Settings);
    if (outcome.GoesOn()) outcome = InventoryBlocks(ctx);
    return outcome;
}

// The trace's last line once the controller phase was reached, and the end
// of the document as the last phase's outcome asks: the error that abandons
// a connected run goes into the trace and the open document, which ends
// right after it. The document ends last, so that it reports a trace that
// fails at its last line too.
void CloseDocument(RunContext& ctx, const PhaseOutcome& outcome) {
    const bool abandoned = outcome.State == PhaseOutcome::Kind::Abandoned;
    if (abandoned) ReportFailure(ctx.Output, "SPS ", outcome.Error);
    if (ctx.Plc.Client) WriteTrace(ctx.Output, "SPS Ending Connection...");
    if (abandoned) WriteAbandonedEnd(ctx.Output);
    else if (ctx.Output.Document.Open) WriteFooter(ctx.Output);
}

// Whatever the run holds, released in one place however it ended.
void ReleaseRun(RunContext& ctx) {
    if (ctx.Plc.Client) DisconnectPlc(ctx.Plc);
    ctx.Plc.Client.reset();
    CloseTraceLog(ctx.Output);
}

}  // namespace

int RunSensor(const std::vector<std::string>& arguments, std::FILE* out) {
    RunContext ctx;
    ctx.Plc.Budget.Start = ctx.Plc.Clock->Seconds();
    ctx.Request = ParseArguments(arguments);
    ctx.Output.Document.Out = out;
    ctx.Output.Result.Subject = ctx.Request.ProfileName;
    SelectDialect(ctx.Output, OutputDialect::Xml);
    try {
        PhaseOutcome outcome = ReadStatedDialect(ctx);
        if (const ProgramRequest request = RequestOfArguments(arguments);
            outcome.GoesOn() && request != ProgramRequest::Run) {
            WriteProgramText(ctx, request);
            outcome = PhaseOutcome::End();
        }
        if (outcome.GoesOn()) outcome = PrepareRun(ctx);
        if (outcome.GoesOn()) {
            WriteBanner(ctx);
            outcome = ControllerPhase(ctx);
        }
        CloseDocument(ctx, outcome);
    } catch (const StandardOutputFailed&) {
        // The monitor can read nothing now: the exit status says so.
        WriteTrace(ctx.Output, "SNS Standard output failed - run ended");
        ctx.Output.Document.ExitStatus = UnwrittenExitStatus(ctx.Output);
    }
    ReleaseRun(ctx);
    return ctx.Output.Document.ExitStatus;
}
