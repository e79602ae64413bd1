/*
 * Reads one profile file into ProfileSettings: a size guard, then one pass that both applies each
 * setting line and notes the required key lines, then validation, and then the rack and slot
 * numbers are parsed. The caller's settings are overwritten only once every check has passed, so a
 * refused profile leaves them as they were.
 */
#include "profile/read_profile_settings.h"

#include <optional>

#include "core/profile_settings.h"
#include "core/result.h"
#include "output/result_writers.h"
#include "output/trace_log.h"
#include "platform/platform.h"
#include "profile/profile_lines.h"
#include "profile/profile_problem.h"

namespace {
const std::string ProfileInvalid = "Error 1007: Profile Parameters invalid... ";
}  // namespace

PhaseOutcome ReadProfileSettings(Report& report, const std::string& profilePath, ProfileSettings& settings) {
    const std::optional<std::uintmax_t> size = platform::FileSize(profilePath);
    // An unknown size does not stop the read; a file that then cannot be read is reported below.
    if (size && *size > ProfileSizeLimit) {
        ReportFatal(report, "Error 1006: Profile " + profilePath +
                                " is larger than 16 MiB... no profile is that large: check that the first parameter "
                                "names the profile");
        return PhaseOutcome::End();
    }
    ProfileSettings read;
    RequiredLines required;
    const platform::TextFileRead profile = platform::ReadTextFile(profilePath, [&](const std::string& line) {
        ApplySettingLine(read, line);
        NoteRequiredLine(required, line);
    });
    if (!profile.Read) {
        ReportFatal(report, "Error 1006: Profile " + profilePath + " cannot be read... " +
                                platform::ReadFailureText(profile.Error));
        return PhaseOutcome::End();
    }
    read.PlcType = NormalisePlcType(read.PlcType);

    if (const Result<> valid = CheckSettings(read, required); !valid) {
        ReportFailure(report, "SNS ", ProfileInvalid + valid.Reason(), FailureReport::Fatal);
        return PhaseOutcome::End();
    }
    // CheckSettings has already accepted both texts as whole numbers in range before these parses
    // run.
    read.Rack = ParseRack(read.RackText).value_or(0);
    read.Slot = ParseSlot(read.SlotText).value_or(0);
    settings = read;
    return PhaseOutcome::Next();
}
