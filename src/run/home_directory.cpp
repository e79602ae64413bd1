#include "run/home_directory.h"

#include "core/run_context.h"
#include "output/result_writers.h"
#include "profile/home_folder.h"

PhaseOutcome FindHomeDirectory(RunContext& ctx) {
    const HomeFolder home = FindHomeFolder(ctx.StartDirectory, platform::ProgramFileName());
    if (!home.Directory) {
        ReportFatal(ctx, home.Problem);
        return PhaseOutcome::End();
    }
    // The run takes the installation's settings.
    ctx.HomeDirectory = *home.Directory;
    SelectDialect(ctx, home.Settings.Dialect);
    ctx.RunBudgetSeconds = home.Settings.RunBudgetSeconds;
    ctx.Summary = home.Settings.Summary;
    return PhaseOutcome::Next();
}
