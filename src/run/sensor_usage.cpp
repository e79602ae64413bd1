/*
 * Builds the texts the sensor shows a person at a terminal: the usage lines and the one-line
 * version. The program name the caller passes is put into both synopsis lines as given, and the
 * version comes from MorvasetVersion.
 */
#include "run/sensor_usage.h"

#include "morvaset_version.h"

std::vector<std::string> SensorUsageLines(const std::string& programName) {
    // Each string is one line without its line end, and an empty string is a blank line between
    // sections, so every element, the empty ones too, is written as a line of its own.
    return {
        "Usage: " + programName + " PROFILE TYPE,[NoChk] [Profiler.Prf]",
        "       " + programName + " --help | --version",
        "",
        "Compares the program blocks of the S7 controller that PROFILE names with",
        "the profile, and writes the result in the dialect that Morvaset.ini states.",
        "",
        "  PROFILE        the profile's file name in the home folder, e.g. Line1.Prf",
        "  TYPE,          OB, FB, FC, DB, SFB, SFC, SDB or ALL (every type), in",
        "                 capitals with the comma, e.g. DB,",
        "  NoChk          after the comma (DB,NoChk): no header texts are read",
        "  Profiler.Prf   writes the trace file Profiler.Trc into the home folder",
        "  --help, -h, /? show this text",
        "  --version, -V  show the version",
        "",
        "Environment:",
        "  MORVASET_HOME     the home folder (profiles, Morvaset.ini, the trace);",
        "                    else the current folder when it holds the installation,",
        "                    else the monitor's folder that C:\\Prtg_Path.Txt leads to",
        "  MORVASET_DIALECT  Xml, Statistic, ConText or Plugin, over Morvaset.ini",
        "                    and for every error, also one in reading Morvaset.ini",
        "  MORVASET_DRIVE_X  Linux: the folder that stands for drive X:",
        "",
        "Exit status: 0; in the Plugin dialect the state (0 OK, 1 WARNING,",
        "2 CRITICAL, 3 UNKNOWN), and 3 for this text.",
        "The guide: install.md beside the program on Windows,",
        "/usr/share/doc/morvaset/install.md from the Debian package.",
    };
}

// No line end is added here.
std::string SensorVersionLine() { return std::string("Morvaset ") + MorvasetVersion; }
