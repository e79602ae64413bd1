/*
 * Looks up the home folder from the start directory. On failure it writes the problem as a fatal
 * error and ends. Otherwise it takes the installation's directory, dialect, run budget and summary
 * into the run context.
 */
#include "run/home_directory.h"

#include "output/result_writers.h"
#include "profile/home_folder.h"
#include "run/run_context.h"

PhaseOutcome FindHomeDirectory(RunContext& ctx) {
    const HomeFolder home = FindHomeFolder(ctx.StartDirectory, platform::ProgramFileName());
    if (!home.Directory) {
        ReportFatal(ctx.Output, home.Problem);
        return PhaseOutcome::End();
    }
    // The run takes the installation's settings.
    ctx.HomeDirectory = *home.Directory;
    SelectDialect(ctx.Output, home.Settings.Dialect);
    ctx.Plc.Budget.Seconds = home.Settings.RunBudgetSeconds;
    ctx.Summary = home.Settings.Summary;
    return PhaseOutcome::Next();
}
