/*
 * Every candidate folder goes through HoldsInstallation, and an error from it ends the whole
 * search at once instead of moving on to the next candidate. Results are built by Found, which
 * sets Directory and Settings and leaves Problem empty, or by NotFound, which leaves Directory
 * empty and carries only the error text. The fixed-folder search keeps one PassedOverFolder per
 * rejected folder, so that the final text from StartingPathError can say why each failed.
 */
#include "profile/home_folder.h"

#include <array>
#include <vector>

#include "platform/platform.h"
#include "profile/starting_path_error.h"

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

HomeFolder NotFound(const std::string& problem) {
    HomeFolder home;
    home.Problem = problem;
    return home;
}

HomeFolder Found(const std::string& directory, const Installation& installation) {
    HomeFolder home;
    home.Directory = directory;
    home.Settings = installation;
    return home;
}

// Why a folder holds no installation.
PassedOverFolder::Why WithoutInstallation(const std::string& folder) {
    return platform::DirectoryExists(folder) ? PassedOverFolder::Why::NoInstallation
                                             : PassedOverFolder::Why::NoSuchFolder;
}

// Why a candidate that holds no installation of the Xml dialect is passed over.
PassedOverFolder PassedOver(const std::string& folder, const std::string& candidate, const Installation& there) {
    // A folder holding an installation of another dialect keeps the reason OtherDialect together
    // with that dialect. Where there is no installation at all, a folder that exists is told apart
    // from one that does not. The relative folder is recorded, not the full candidate path.
    PassedOverFolder passed{folder, PassedOverFolder::Why::OtherDialect, there.Dialect};
    if (there.State == Installation::Kind::None) passed.Reason = WithoutInstallation(candidate);
    return passed;
}

// The folder that the variable names, which must hold the installation:
// whoever set it meant that folder, and another one found instead would
// hide the mistake.
HomeFolder NamedHomeFolder(const std::string& value, const ProgramFileNameSource& programFileName) {
    const std::optional<std::string> folder = platform::PathFromUtf8(value);
    // A value that cannot be converted from UTF-8 to a path is refused outright. The other search
    // steps are not tried instead.
    if (!folder) return NotFound(HomeVariableOutsideCodePage(HomeVariable, value));
    const Result<Installation> there = HoldsInstallation(*folder, programFileName);
    if (!there) return NotFound(there.Reason());
    if (there.Value().State == Installation::Kind::Found) return Found(*folder, there.Value());
    return NotFound(NamedHomeError(HomeVariable, *folder, WithoutInstallation(*folder), programFileName()));
}

}  // namespace

HomeFolder FindHomeFolder(const std::string& startDirectory, const std::optional<std::string>& homeVariable,
                          const ProgramFileNameSource& programFileName) {
    // A variable that is set but empty counts as unset, so the search goes on to the start
    // directory.
    if (homeVariable && !homeVariable->empty()) return NamedHomeFolder(*homeVariable, programFileName);
    const Result<Installation> here = HoldsInstallation(startDirectory, programFileName);
    if (!here) return NotFound(here.Reason());
    // Any dialect is accepted here; only the fixed folders below demand Xml.
    if (here.Value().State == Installation::Kind::Found) return Found(startDirectory, here.Value());

    if (!platform::FileExists(PathFile)) return NotFound("Error 1002: File \"C:\\Prtg_Path.Txt\" not found");
    std::optional<std::string> lastLine;
    // Only the last line read is kept. An empty file leaves lastLine empty.
    const platform::TextFileRead file =
        platform::ReadTextFile(PathFile, [&lastLine](const std::string& line) { lastLine = line; });
    if (!file.Read) {
        return NotFound("Error 1002: File \"C:\\Prtg_Path.Txt\" cannot be read: " +
                        platform::ReadFailureText(file.Error));
    }
    // With no line in the file, the search root falls back to the start directory itself.
    std::string searchPath = startDirectory;
    // The origin keeps the raw line as read, before any conversion, for the error text.
    const SearchPathOrigin origin{lastLine.has_value(), lastLine.value_or("")};
    if (lastLine) {
        // A file with a byte order mark gives UTF-8, which is no path yet.
        const std::optional<std::string> path =
            file.Encoding == platform::TextEncoding::Bytes ? lastLine : platform::PathFromUtf8(*lastLine);
        if (!path) return NotFound(PathOutsideCodePage);
        searchPath = *path;
    }

    // A root with no ':' anywhere in it is refused, for instance a relative path such as
    // Tools\Sensors.
    if (searchPath.find(':') == std::string::npos)
        return NotFound("Error 1003: Invalid Path within Prtg_Path.Txt found");
    if (!searchPath.ends_with("\\")) searchPath += "\\";

    std::vector<PassedOverFolder> passedOver;
    for (const char* folder : CustomSensorFolders) {
        const std::string candidate = searchPath + folder;
        const Result<Installation> there = HoldsInstallation(candidate, programFileName);
        if (!there) return NotFound(there.Reason());
        if (there.Value().State == Installation::Kind::Found && there.Value().Dialect == OutputDialect::Xml) {
            return Found(candidate, there.Value());
        }
        passedOver.push_back(PassedOver(folder, candidate, there.Value()));
    }
    // Reached only when all six folders were passed over, each with its recorded reason.
    return NotFound(StartingPathError(origin, startDirectory, passedOver, programFileName()));
}
