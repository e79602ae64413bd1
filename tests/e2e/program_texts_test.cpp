// The sensor's usage and version, for a person at a terminal: from any
// folder, no installation needed; exit status 0, or 3 (UNKNOWN) when
// MORVASET_DIALECT makes it a monitoring plugin, whose lines end in LF.
#include <gtest/gtest.h>

#include "e2e/child_exec.h"
#include "e2e/sandbox.h"
#include "e2e/sensor_process.h"
#include "run/sensor_usage.h"

namespace e2e {
namespace {

// The usage as the program forms it: what it says is the program's own
// text; what counts here is that it is printed whole, from any folder, in
// the dialect's form.
std::vector<std::string> Usage() { return SensorUsageLines(UnderWine() ? "Morvaset.exe" : "morvaset"); }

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
        {{"--help"}, "", Ended(Usage(), "\r\n"), 0},        {{"-h", "DB,"}, "", Ended(Usage(), "\r\n"), 0},
        {{"/?"}, "Xml", Ended(Usage(), "\r\n"), 0},         {{}, "", Ended(Usage(), "\r\n"), 0},
        {{"--version"}, "", Ended(version, "\r\n"), 0},     {{"-V"}, "statistic", Ended(version, "\r\n"), 0},
        {{"--help"}, "Plugin", Ended(Usage(), "\n"), 3},    {{}, "plugin", Ended(Usage(), "\n"), 3},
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
