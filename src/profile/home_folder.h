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

// The start directory when it holds the installation (Morvaset.ini or the
// file named programFileName), else the first of the monitor's custom-sensor
// folders under the root that "C:\Prtg_Path.Txt" names that holds an
// installation of the Xml dialect. An installation whose Morvaset.ini states
// an invalid value ends the search with that value's problem.
HomeFolder FindHomeFolder(const std::string& startDirectory, const ProgramFileNameSource& programFileName);
