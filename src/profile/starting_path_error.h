#pragma once
// The texts of error 1004: no custom-sensor folder under the search path
// holds an installation that serves, or the folder that MORVASET_HOME names
// holds none. The first names the search path as the path file gave it and
// why each folder was passed over, so that a wrong line in the path file or
// a folder of another dialect shows at once; the second names the variable
// and its folder.
#include <string>
#include <vector>

#include "core/output_dialect.h"

struct PassedOverFolder {
    enum class Why { NoSuchFolder, NoInstallation, OtherDialect };
    std::string Folder;  // the sub-path under the search path
    Why Reason = Why::NoSuchFolder;
    OutputDialect Dialect = OutputDialect::Xml;  // the one its Morvaset.ini states (OtherDialect)
};

// Where the search path came from: the path file's last line as it stands,
// or none when the file holds no line (then it is the start directory).
struct SearchPathOrigin {
    bool FromPathFile = true;
    std::string Line;
};

std::string StartingPathError(const SearchPathOrigin& origin, const std::string& startDirectory,
                              const std::vector<PassedOverFolder>& folders, const std::string& programFile);

// Error 1004 for the folder that the variable names when it does not hold
// the installation (reason NoSuchFolder or NoInstallation).
std::string NamedHomeError(const std::string& variable, const std::string& folder, PassedOverFolder::Why reason,
                           const std::string& programFile);
// Error 1004 for a value of the variable that names no folder a Windows
// program of the ANSI code page can reach; the value is shown as it was set.
std::string HomeVariableOutsideCodePage(const std::string& variable, const std::string& value);
