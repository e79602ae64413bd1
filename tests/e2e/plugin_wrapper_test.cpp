// The plugin wrapper of the Debian package (dist/debian/check_morvaset), run
// as the monitor's own user runs it: whatever the home folder's Morvaset.ini
// says, or whether it can be read at all, every failure is UNKNOWN with its
// cause, exit status 3.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <functional>

#include "e2e/child_exec.h"
#include "e2e/expected_output.h"
#include "e2e/sandbox.h"
#include "e2e/sensor_process.h"
#include "e2e/simulated_controller.h"

namespace e2e {
namespace {

// The installation of a home folder "home" in the sandbox, and beside it the
// wrapper as packaged, its sensor the program under test; all open to the
// monitor's user, as /etc/morvaset is.
void Install(const Sandbox& box) {
    std::string wrapper = ReadWholeFile(RequiredProgram("MORVASET_SOURCE_DIR") + "/dist/debian/check_morvaset");
    wrapper = ReplaceFirst(wrapper, "exec /usr/bin/morvaset ", "exec " + RequiredProgram("MORVASET_PROGRAM") + " ");
    box.WriteFile("check_morvaset", wrapper);
    box.WriteFile("home/Morvaset.ini", "OutputDialect=Plugin\r\n");
    box.WriteFile("home/A.Prf", ProfileSettingsFor("127.0.0.58"));
    chmod(box.Path().c_str(), 0755);
}

// The wrapper's answer as the monitor's user, with MORVASET_HOME naming the
// folder given.
SensorResult Check(const Sandbox& box, const std::vector<std::string>& arguments, const std::string& home) {
    std::vector<std::string> command = {"sh", box / "check_morvaset"};
    command.insert(command.end(), arguments.begin(), arguments.end());
    return RunAsMonitorIn(box.Path(), command, {{"MORVASET_HOME", home}});
}

// The wrapper and its Debian paths are Linux's alone.
const char* const LinuxAlone = "the plugin wrapper is the Debian package's";

// Every fatal path before the controller: UNKNOWN naming the profile, then
// the cause. "@" in a folder or an output stands for the sandbox.
TEST(PluginWrapper, EveryFatalPathIsUnknownWithItsCause) {
    if (UnderWine()) GTEST_SKIP() << LinuxAlone;
    const auto unreadable = [](const char* file) {
        return [file](const Sandbox& box) { chmod((box / file).c_str(), 0); };
    };
    const struct {
        const char* Name;
        std::function<void(const Sandbox&)> Arrange;
        std::string Profile;
        std::string HomeFolder;
        std::string Output;
    } cases[] = {
        {"unreadable Morvaset.ini", unreadable("home/Morvaset.ini"), "A.Prf", "@/home",
         "Settings file @/home\\Morvaset.ini cannot be read: permission denied"},
        {"home folder the user may not enter", [](const Sandbox& box) { chmod((box / "home").c_str(), 0700); }, "A.Prf",
         "@/home", "Settings file @/home\\Morvaset.ini cannot be read: permission denied"},
        {"unreadable profile", unreadable("home/A.Prf"), "A.Prf", "@/home",
         "Error 1006: Profile @/home\\A.Prf cannot be read... permission denied"},
        {"missing profile", [](const Sandbox&) {}, "B.Prf", "@/home", "Error 1006: Profile @/home\\B.Prf missing..."},
        // The dialect that the home folder states does not count.
        {"home folder of the Xml dialect",
         [](const Sandbox& box) {
             box.WriteFile("home/Morvaset.ini", "OutputDialect=Xml\r\n");
             box.WriteFile("home/A.Prf", "IP-Addr....: 127.0.0.58\r\n");
         },
         "A.Prf", "@/home", "Error 1007: Profile Parameters invalid... SPS-Rack...: missing"},
        {"mistyped key",
         [](const Sandbox& box) { box.WriteFile("home/Morvaset.ini", "OutputDialect=Plugin\r\nSumary=On\r\n"); },
         "A.Prf", "@/home",
         "Unknown key \"Sumary\" in @/home\\Morvaset.ini, line 2 (use OutputDialect, RunBudget or Summary)"},
        {"no home folder", [](const Sandbox&) {}, "A.Prf", "@/absent",
         "Error 1004: Invalid Starting-Path - \"@/absent\" (named by MORVASET_HOME): no such folder"},
        {"home folder without Morvaset.ini", [](const Sandbox& box) { box.MakeDirectory("empty"); }, "A.Prf", "@/empty",
         "Error 1004: Invalid Starting-Path - \"@/empty\" (named by MORVASET_HOME): neither Morvaset.ini nor "
         "morvaset"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        Sandbox box;
        Install(box);
        c.Arrange(box);
        const SensorResult result = Check(box, {c.Profile, "DB,"}, InSandbox(c.HomeFolder, box.Path()));
        EXPECT_EQ(result.Output, "MORVASET UNKNOWN - " + c.Profile + ": " + InSandbox(c.Output, box.Path()) + "\n");
        EXPECT_EQ(result.ExitStatus, 3);
    }
}

// The words go to the sensor as they are: its version, UNKNOWN as the
// monitoring plugins' own.
TEST(PluginWrapper, VersionIsUnknown) {
    if (UnderWine()) GTEST_SKIP() << LinuxAlone;
    Sandbox box;
    Install(box);
    const SensorResult result = Check(box, {"--version"}, box / "home");
    EXPECT_EQ(result.Output, "Morvaset " + RequiredProgram("MORVASET_VERSION") + "\n");
    EXPECT_EQ(result.ExitStatus, 3);
}

}  // namespace
}  // namespace e2e
