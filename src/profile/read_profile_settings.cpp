#include "profile/read_profile_settings.h"

#include "output/result_writers.h"
#include "profile/profile_lines.h"
#include "run/run_context.h"

namespace {
const char* const ProfileInvalid = "Error 1007: Profile Parameters invalid...";
}  // namespace

bool ReadProfileSettings(RunContext& ctx) {
    ProfileSettings settings;
    platform::TextFileReader profile = platform::OpenTextFile(ctx.ProfilePath);
    std::string line;
    while (platform::ReadLine(profile, line)) ApplySettingLine(settings, line);
    if (!profile.File || profile.Failed) {
        ReportFatal(ctx, "Error 1006: Profile " + ctx.ProfilePath + " cannot be read...");
        return false;
    }
    settings.PlcType = NormalisePlcType(settings.PlcType);

    if (settings.IpAddress.empty() || settings.RackText.empty() || settings.SlotText.empty()) {
        ReportFatal(ctx, ProfileInvalid);
        return false;
    }
    const std::optional<int> rack = ParseRack(settings.RackText);
    const std::optional<int> slot = ParseSlot(settings.SlotText);
    if (!rack || !slot) {
        ReportFatal(ctx, ProfileInvalid);
        return false;
    }
    settings.Rack = *rack;
    settings.Slot = *slot;
    ctx.Settings = settings;
    return true;
}
