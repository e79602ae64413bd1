#include "profile/read_profile_settings.h"

#include <optional>

#include "core/result.h"
#include "core/run_context.h"
#include "output/result_writers.h"
#include "output/trace_log.h"
#include "profile/profile_lines.h"
#include "profile/profile_problem.h"

namespace {
const std::string ProfileInvalid = "Error 1007: Profile Parameters invalid... ";
}  // namespace

PhaseOutcome ReadProfileSettings(RunContext& ctx) {
    const std::optional<std::uintmax_t> size = platform::FileSize(ctx.ProfilePath);
    if (size && *size > ProfileSizeLimit) {
        ReportFatal(ctx, "Error 1006: Profile " + ctx.ProfilePath +
                             " is larger than 16 MiB... no profile is that large: check that the first parameter "
                             "names the profile");
        return PhaseOutcome::End();
    }
    const platform::TextFileLines profile = platform::ReadTextFile(ctx.ProfilePath);
    if (!profile.Read) {
        ReportFatal(ctx, "Error 1006: Profile " + ctx.ProfilePath + " cannot be read..." +
                             (profile.InUse ? " it is in use by another program" : ""));
        return PhaseOutcome::End();
    }
    ProfileSettings settings;
    RequiredLines required;
    for (const std::string& line : profile.Lines) {
        ApplySettingLine(settings, line);
        NoteRequiredLine(required, line);
    }
    settings.PlcType = NormalisePlcType(settings.PlcType);

    if (const Result<> valid = CheckSettings(settings, required); !valid) {
        ReportFailure(ctx, "SNS ", ProfileInvalid + valid.Reason(), FailureReport::Fatal);
        return PhaseOutcome::End();
    }
    settings.Rack = ParseRack(settings.RackText).value_or(0);
    settings.Slot = ParseSlot(settings.SlotText).value_or(0);
    ctx.Settings = settings;
    return PhaseOutcome::Next();
}
