// The sensor's usage and version, for a person at a terminal: from any
// folder, no installation needed; exit status 0, or 3 (UNKNOWN) when
// MORVASET_DIALECT makes it a monitoring plugin, whose lines end in LF.
#include <gtest/gtest.h>

#include "e2e/child_exec.h"
#include "e2e/sandbox.h"
#include "e2e/sensor_process.h"

namespace e2e {
namespace {

std::vector<std::string> Usage() {
    const std::string program = UnderWine() ? "Morvaset.exe" : "morvaset";
    return {
        "Usage: " + program + " PROFILE TYPE,[NoChk] [Profiler.Prf]",
        "       " + program + " --help | --version",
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

// The lines, each ended as given.
std::string Ended(const std::vector<std::string>& lines, const std::string& end) {
    std::string text;
    for (const std::string& line : lines) text += line + end;
    return text;
}

TEST(ProgramTexts, UsageAndVersionInEitherForm) {
    const std::vector<std::string> version = {"Morvaset " + RequiredProgram("MORVASET_VERSION")};
    const struct {
        std::vector<std::string> Arguments;
        std::string Dialect;  // MORVASET_DIALECT, unset when empty
        std::string Output;
        int ExitStatus;
    } cases[] = {
        {{"--help"}, "", Ended(Usage(), "\r\n"), 0},
        {{"-h", "DB,"}, "", Ended(Usage(), "\r\n"), 0},
        {{"/?"}, "Xml", Ended(Usage(), "\r\n"), 0},
        {{}, "", Ended(Usage(), "\r\n"), 0},
        {{"--version"}, "", Ended(version, "\r\n"), 0},
        {{"-V"}, "statistic", Ended(version, "\r\n"), 0},
        {{"--help"}, "Plugin", Ended(Usage(), "\n"), 3},
        {{}, "plugin", Ended(Usage(), "\n"), 3},
        {{"--version"}, "Plugin", Ended(version, "\n"), 3},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(::testing::PrintToString(c.Arguments) + " " + c.Dialect);
        Sandbox box;  // no installation, no path file: no home folder
        Environment environment = DriveCEnvironment(box.Path());
        if (!c.Dialect.empty()) environment.emplace_back("MORVASET_DIALECT", c.Dialect);
        const SensorResult result = RunSensorIn(box.Path(), c.Arguments, environment);
        EXPECT_EQ(result.Output, c.Output);
        EXPECT_EQ(result.ExitStatus, c.ExitStatus);
    }
}

}  // namespace
}  // namespace e2e
