#include "run/home_directory.h"

#include <array>
#include <optional>
#include <vector>

#include "output/result_writers.h"
#include "run/installation.h"
#include "run/starting_path_error.h"
#include "core/run_context.h"

namespace {

const char* const PathFile = "C:\\Prtg_Path.Txt";
const char* const PathOutsideCodePage =
    "Error 1003: Invalid Path within Prtg_Path.Txt found - C:\\Prtg_Path.Txt holds characters that the ANSI code "
    "page of this Windows cannot hold";

constexpr std::array<const char*, 6> CustomSensorFolders = {
    "PRTG Network Monitor\\Custom Sensors\\ExeXml",
    "Custom Sensors\\ExeXml",
    "Programme\\PRTG Network Monitor\\Custom Sensors\\ExeXml",
    "Program Files\\PRTG Network Monitor\\Custom Sensors\\ExeXml",
    "Program Files (x86)\\PRTG Network Monitor\\Custom Sensors\\ExeXml",
    "Programme (x86)\\PRTG Network Monitor\\Custom Sensors\\ExeXml",
};

PhaseOutcome Fail(RunContext& ctx, const std::string& message) {
    ReportFatal(ctx, message);
    return PhaseOutcome::End();
}

// The run's home is the directory that holds the installation, with its settings.
PhaseOutcome SettleIn(RunContext& ctx, const std::string& directory, const Installation& installation) {
    ctx.HomeDirectory = directory;
    SelectDialect(ctx, installation.Dialect);
    ctx.RunBudgetSeconds = installation.RunBudgetSeconds;
    ctx.Summary = installation.Summary;
    return PhaseOutcome::Next();
}

// Why a candidate that holds no installation of the Xml dialect is passed over.
PassedOverFolder PassedOver(const std::string& folder, const std::string& candidate, const Installation& there) {
    PassedOverFolder passed{folder, PassedOverFolder::Why::OtherDialect, there.Dialect};
    if (there.State == Installation::Kind::None) {
        passed.Reason = platform::DirectoryExists(candidate) ? PassedOverFolder::Why::NoInstallation
                                                             : PassedOverFolder::Why::NoSuchFolder;
    }
    return passed;
}

}  // namespace

PhaseOutcome FindHomeDirectory(RunContext& ctx) {
    const Installation here = HoldsInstallation(ctx.StartDirectory);
    if (here.State == Installation::Kind::Invalid) return Fail(ctx, here.Problem);
    if (here.State == Installation::Kind::Found) return SettleIn(ctx, ctx.StartDirectory, here);

    if (!platform::FileExists(PathFile)) return Fail(ctx, "Error 1002: File \"C:\\Prtg_Path.Txt\" not found");
    platform::TextFileReader file = platform::OpenTextFile(PathFile);
    std::optional<std::string> lastLine;
    for (std::string line; platform::ReadLine(file, line);) lastLine = line;
    if (!file.File || file.Failed) return Fail(ctx, "Error 1002: File \"C:\\Prtg_Path.Txt\" cannot be read");
    std::string searchPath = ctx.StartDirectory;
    const SearchPathOrigin origin{lastLine.has_value(), lastLine.value_or("")};
    if (lastLine) {
        // A file with a byte order mark gives UTF-8, which is no path yet.
        const std::optional<std::string> path =
            file.Encoding == platform::TextEncoding::Bytes ? lastLine : platform::PathFromUtf8(*lastLine);
        if (!path) return Fail(ctx, PathOutsideCodePage);
        searchPath = *path;
    }

    if (searchPath.find(':') == std::string::npos) return Fail(ctx, "Error 1003: Invalid Path within Prtg_Path.Txt found");
    if (!searchPath.ends_with("\\")) searchPath += "\\";

    std::vector<PassedOverFolder> passedOver;
    for (const char* folder : CustomSensorFolders) {
        const std::string candidate = searchPath + folder;
        const Installation there = HoldsInstallation(candidate);
        if (there.State == Installation::Kind::Invalid) return Fail(ctx, there.Problem);
        if (there.State == Installation::Kind::Found && there.Dialect == OutputDialect::Xml) {
            return SettleIn(ctx, candidate, there);
        }
        passedOver.push_back(PassedOver(folder, candidate, there));
    }
    return Fail(ctx, StartingPathError(origin, ctx.StartDirectory, passedOver, platform::ProgramFileName()));
}
