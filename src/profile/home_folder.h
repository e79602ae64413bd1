#pragma once
// Where the profiles and the trace live: the home folder, found the same way
// by the sensor and the profile capture.
#include <optional>
#include <string>

#include "profile/installation.h"

struct HomeFolder {
    std::optional<std::string> Directory;  // none when no home folder was found
    Installation Settings;                 // the installation found there
    std::string Problem;                   // the error text when none was found
};

// The variable that names the home folder from outside: for a monitor that
// starts the programs in a folder of its own and takes their argument line
// as it is.
constexpr const char* HomeVariable = "MORVASET_HOME";

// The home folder, searched in this order:
// 1. The folder that homeVariable (the value of MORVASET_HOME as
//    platform::EnvironmentVariable gives it) names, when it is set and not
//    empty. It must hold the installation (Morvaset.ini or the file named
//    programFileName), whatever its dialect; else the search ends there.
// 2. The start directory when it holds the installation.
// 3. The first of the monitor's custom-sensor folders under the root that
//    "C:\Prtg_Path.Txt" names that holds an installation of the Xml dialect.
// An installation whose Morvaset.ini states an invalid value ends the search
// with that value's problem.
HomeFolder FindHomeFolder(const std::string& startDirectory, const std::optional<std::string>& homeVariable,
                          const ProgramFileNameSource& programFileName);
