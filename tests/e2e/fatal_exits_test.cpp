// Every way out of a run that ends before the controller is reached.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <functional>
#include <iostream>

#include "e2e/expected_output.h"
#include "e2e/sandbox.h"
#include "e2e/sensor_process.h"
#include "e2e/simulated_controller.h"

namespace e2e {
namespace {

const std::string ValidProfile = ProfileSettingsFor("127.0.0.59");

class FatalExit : public ::testing::Test {
  protected:
    void SetUp() override {
        std::filesystem::create_directories(DriveC());
        std::filesystem::remove(PathFile());
    }
    void TearDown() override { std::filesystem::remove(PathFile()); }

    std::string DriveC() const { return DriveCDirectory(Box.Path()); }
    std::string PathFile() const { return DriveC() + "/Prtg_Path.Txt"; }
    SensorResult Run(const std::vector<std::string>& arguments) const {
        return RunSensorIn(Box.Path(), arguments, DriveCEnvironment(Box.Path()));
    }
    void ExpectDocument(const SensorResult& result, const std::string& document) const {
        EXPECT_EQ(result.Output, document);
        EXPECT_EQ(result.ExitStatus, 0);
    }

    Sandbox Box;
};

TEST_F(FatalExit, NoInstallationAndNoPathFileGives1002) {
    ExpectDocument(Run({"A.Prf", "DB,"}), XmlFatal("Error 1002: File \"C:\\Prtg_Path.Txt\" not found"));
}

TEST_F(FatalExit, PathFileWithoutDriveGives1003) {
    for (const std::string content : {"C:\\\r\n\r\n", "\\\\server\\share\r\n", "C:\\Tools\r\nRelative\\Path"}) {
        SCOPED_TRACE(content);
        WriteWholeFile(PathFile(), content);
        ExpectDocument(Run({"A.Prf", "DB,"}), XmlFatal("Error 1003: Invalid Path within Prtg_Path.Txt found"));
    }
}

// Error 1004 names the path file's line and why each folder under it was
// passed over: a folder that is not there, or one that holds neither the
// settings nor the program.
TEST_F(FatalExit, NoCandidateHoldingTheInstallationGives1004NamingEachFolder) {
    WriteWholeFile(PathFile(), "C:\\Monitor\r\n");
    const std::string searched = FromPathFile("\"C:\\Monitor\"", WindowsFormOf(Box.Path()));
    ExpectDocument(Run({"A.Prf", "DB,"}), XmlFatal(StartingPathError(searched)));
    std::filesystem::create_directories(DriveC() + "/Monitor/Custom Sensors/ExeXml");
    const std::string program = UnderWine() ? "Morvaset.exe" : "morvaset";
    ExpectDocument(Run({"A.Prf", "DB,"}),
                   XmlFatal(StartingPathError(searched, {"no such folder", "neither Morvaset.ini nor " + program})));
    std::filesystem::remove_all(DriveC() + "/Monitor");
}

// The start directory becomes the search path: found under it when it has a
// drive letter (Windows), error 1003 when it has none (Linux). Not found
// there, error 1004 says that the path file is empty.
TEST_F(FatalExit, EmptyPathFileSearchesUnderTheStartDirectory) {
    WriteWholeFile(PathFile(), "");
    Box.WriteFile("Custom Sensors/ExeXml/Morvaset.ini", "");
    const std::string start = WindowsFormOf(Box.Path());
    const bool drive = start.find(':') != std::string::npos;
    ExpectDocument(Run({"A.Prf"}),
                   XmlFatal(drive ? "Error 1006: Profile " + start + "\\Custom Sensors\\ExeXml\\A.Prf missing..."
                                  : "Error 1003: Invalid Path within Prtg_Path.Txt found"));
    std::filesystem::remove(Box / "Custom Sensors/ExeXml/Morvaset.ini");
    const std::string program = UnderWine() ? "Morvaset.exe" : "morvaset";
    ExpectDocument(Run({"A.Prf"}),
                   XmlFatal(drive ? StartingPathError("\"" + start +
                                                          "\" (the start folder, which holds no installation, as "
                                                          "C:\\Prtg_Path.Txt is empty)",
                                                      {"no such folder", "neither Morvaset.ini nor " + program})
                                  : "Error 1003: Invalid Path within Prtg_Path.Txt found"));
}

// The six custom-sensor folders under the root that the path file names, in
// their order; the profile error shows which one became the home directory.
TEST_F(FatalExit, SearchTakesTheFirstCandidateHoldingAnXmlInstallation) {
    const std::vector<std::string>& folders = CustomSensorFolders;
    const auto unixForm = [](std::string folder) {
        for (char& c : folder) c = c == '\\' ? '/' : c;
        return folder;
    };
    for (std::size_t i = 0; i < folders.size(); ++i) {
        SCOPED_TRACE(folders[i]);
        std::filesystem::remove_all(DriveC() + "/Root");
        WriteWholeFile(PathFile(), "D:\\Elsewhere\r\nC:\\Root");
        // Later candidates hold installations too; a Statistic one before it does not count.
        for (std::size_t later = i; later < folders.size(); ++later) {
            WriteWholeFile(DriveC() + "/Root/" + unixForm(folders[later]) + "/Morvaset.ini", "OutputDialect=Xml\r\n");
        }
        if (i > 0)
            WriteWholeFile(DriveC() + "/Root/" + unixForm(folders[i - 1]) + "/Morvaset.ini",
                           "OutputDialect=Statistic\r\n");
        ExpectDocument(Run({"A.Prf", "DB,"}),
                       XmlFatal("Error 1006: Profile C:\\Root\\" + folders[i] + "\\A.Prf missing..."));
    }
    std::filesystem::remove_all(DriveC() + "/Root");
}

// A folder whose Morvaset.ini states another dialect is passed over, so
// with only such folders none is found; one whose Morvaset.ini holds an
// invalid value is taken and fails with that value. A blank after the path
// names another folder.
TEST_F(FatalExit, SearchPassesOverOtherDialectsAndStopsAtAnInvalidSetting) {
    const std::string first = DriveC() + "/Root/PRTG Network Monitor/Custom Sensors/ExeXml/Morvaset.ini";
    const std::string second = DriveC() + "/Root/Custom Sensors/ExeXml/Morvaset.ini";
    const std::string start = WindowsFormOf(Box.Path());
    const std::string otherDialect = " in its Morvaset.ini (only Xml serves through the path file)";
    const struct {
        std::string PathFile;
        std::string First;
        std::string Second;
        std::string Message;
    } cases[] = {
        {"C:\\Root\r\n", "OutputDialect=Statistic\r\n", "OutputDialect=ConText\r\n",
         StartingPathError(FromPathFile("\"C:\\Root\"", start),
                           {"OutputDialect=Statistic" + otherDialect, "OutputDialect=ConText" + otherDialect})},
        {"C:\\Root\r\n", "OutputDialect=Xlm\r\n", "OutputDialect=Xml\r\n",
         "Invalid OutputDialect \"Xlm\" in C:\\Root\\PRTG Network Monitor\\Custom Sensors\\ExeXml\\Morvaset.ini, line 1 "
         "(use Xml, Statistic, ConText or Plugin)"},
        {"C:\\Root\r\n", "Summary=Yes\r\n", "",
         "Invalid Summary \"Yes\" in C:\\Root\\PRTG Network Monitor\\Custom Sensors\\ExeXml\\Morvaset.ini, line 1 (use On, "
         "Off or Only)"},
        {"C:\\Root \r\n", "", "", StartingPathError(FromPathFile("\"C:\\Root \"", start, ", which ends with a blank"))},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.First + c.PathFile);
        WriteWholeFile(PathFile(), c.PathFile);
        WriteWholeFile(first, c.First);
        WriteWholeFile(second, c.Second);
        ExpectDocument(Run({"A.Prf", "DB,"}), XmlFatal(c.Message));
    }
    std::filesystem::remove_all(DriveC() + "/Root");
}

TEST_F(FatalExit, StartDirectoryHoldingTheInstallationIgnoresThePathFile) {
    Box.WriteFile("Morvaset.ini", "");
    ExpectDocument(Run({""}), XmlFatal("Error 1006: Profile " + WindowsFormOf(Box.Path()) + "\\ missing..."));
}

TEST_F(FatalExit, MissingProfileInEachDialect) {
    const std::string profile = WindowsFormOf(Box.Path()) + "\\A.Prf";
    const std::string message = "Error 1006: Profile " + profile + " missing...";
    const struct {
        const char* Settings;
        std::string Document;
    } cases[] = {
        {"", XmlFatal(message)},
        {"OutputDialect=Xml\r\n", XmlFatal(message)},
        {"; comment\nOutputDialect=Statistic\n", Lines({message})},
        {"OutputDialect=ConText", Lines({message})},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Settings);
        Box.WriteFile("Morvaset.ini", c.Settings);
        ExpectDocument(Run({"A.Prf", "DB,", "Profiler.Prf"}), c.Document);
        EXPECT_FALSE(FileExistsAt(Box / "Profiler.Trc"));
    }
}

TEST_F(FatalExit, ProfileThatIsADirectoryIsMissing) {
    Box.WriteFile("Morvaset.ini", "");
    Box.MakeDirectory("A.Prf");
    ExpectDocument(Run({"A.Prf", "DB,"}),
                   XmlFatal("Error 1006: Profile " + WindowsFormOf(Box.Path()) + "\\A.Prf missing..."));
}

TEST_F(FatalExit, UnknownDialectIsReportedNamingTheSettingsFile) {
    Box.WriteFile("Morvaset.ini", "OutputDialect=Json\r\n");
    ExpectDocument(Run({"A.Prf", "DB,"}), XmlFatal("Invalid OutputDialect \"Json\" in " + WindowsFormOf(Box.Path()) +
                                                   "\\Morvaset.ini, line 1 (use Xml, Statistic, ConText or Plugin)"));
}

TEST_F(FatalExit, BadRunBudgetIsReportedNamingTheSettingsFile) {
    for (const std::string value : {"45s", "-1", ""}) {
        SCOPED_TRACE(value);
        Box.WriteFile("Morvaset.ini", "OutputDialect=Xml\r\nRunBudget=" + value + "\r\n");
        ExpectDocument(Run({"A.Prf", "DB,"}),
                       XmlFatal("Invalid RunBudget \"" + value + "\" in " + WindowsFormOf(Box.Path()) +
                                "\\Morvaset.ini, line 2 (use whole seconds, 0 for none)"));
    }
}

// Error 1007 names the first setting that cannot serve and why; the trace,
// emptied, holds the same text.
TEST_F(FatalExit, IncompleteProfileGives1007WithItsCause) {
    Box.WriteFile("Morvaset.ini", "");
    const struct {
        std::string Profile;
        std::string Cause;
    } cases[] = {
        {"IP-Addr....: 127.0.0.59\r\nSPS-Rack...: 0\r\n", "SPS-Slot...: missing"},
        {"IP-Addr....: 127.0.0.59\r\nSPS-Type...: LOGO!\r\nSPS-Local..: 01.00\r\nSPS-Remote.: 02.00\r\n",
         "SPS-Rack...: missing"},  // a LOGO! unit needs them too
        {"* DB.1: Only references\r\n", "IP-Addr....: missing"},
        {"IP-Addr....:127.0.0.59\r\nSPS-Rack...: 0\r\nSPS-Slot...: 2\r\n",
         "IP-Addr....: missing (the line \"IP-Addr....:127.0.0.59\" is not recognised: write the key exactly as "
         "\"IP-Addr....: \", one blank after the colon)"},
        {"IP-Addr...: 127.0.0.59\r\nSPS-Rack...: 0\r\nSPS-Slot...: 2\r\n",
         "IP-Addr....: missing (the line \"IP-Addr...: 127.0.0.59\" is not recognised: write the key exactly as "
         "\"IP-Addr....: \", one blank after the colon)"},
        {"ip-addr....: 127.0.0.59\r\nSPS-Rack...: 0\r\nSPS-Slot...: 2\r\n",
         "IP-Addr....: missing (the line \"ip-addr....: 127.0.0.59\" is not recognised: write the key exactly as "
         "\"IP-Addr....: \", one blank after the colon)"},
        {"IP-Addr....: 127.0.0.59\r\nSPS-Rack...:0\r\nSPS-Slot...: 2\r\n",
         "SPS-Rack...: missing (the line \"SPS-Rack...:0\" is not recognised: write the key exactly as "
         "\"SPS-Rack...: \", one blank after the colon)"},
        {"IP-Addr....: 127.0.0.59\r\nSPS-Rack...: 0\r\nSPS-Slot....: 2\r\n",
         "SPS-Slot...: missing (the line \"SPS-Slot....: 2\" is not recognised: write the key exactly as "
         "\"SPS-Slot...: \", one blank after the colon)"},
        {ValidProfile + "IP-Addr....: \r\n", "IP-Addr....: empty"},
        {"IP-Addr....: 127.0.0.59\r\nSPS-Rack...: 0\r\nSPS-Slot...: 2 \r\n",
         "SPS-Slot...: \"2 \" is not a whole number"},
        {"IP-Addr....: 127.0.0.59\r\nSPS-Rack...: x\r\nSPS-Slot...: 2\r\n", "SPS-Rack...: \"x\" is not a whole number"},
        {"IP-Addr....: 127.0.0.59\r\nSPS-Rack...: 8\r\nSPS-Slot...: 2\r\n", "SPS-Rack...: 8 is not within 0 to 7"},
        {"IP-Addr....: 127.0.0.59\r\nSPS-Rack...: 0\r\nSPS-Slot...: 32\r\n", "SPS-Slot...: 32 is not within 0 to 31"},
        {"IP-Addr....: 127.0.0.59\r\nSPS-Rack...: -1\r\nSPS-Slot...: -1\r\n", "SPS-Rack...: -1 is not within 0 to 7"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Profile);
        Box.WriteFile("A.Prf", c.Profile);
        Box.WriteFile("Profiler.Trc", "left by an earlier run\r\n");
        const std::string message = "Error 1007: Profile Parameters invalid... " + c.Cause;
        ExpectDocument(Run({"A.Prf", "DB,", "Profiler.Prf"}), XmlFatal(message));
        EXPECT_EQ(MaskTimeStamps(ReadWholeFile(Box / "Profiler.Trc")), Lines({"hh:mm:ss SNS " + message}));
    }
}

// The other dialects write the text as it is.
TEST_F(FatalExit, Error1007InTheOtherDialects) {
    Box.WriteFile("A.Prf", "IP-Addr....: 127.0.0.59\r\nSPS-Rack...: 0\r\n");
    for (const char* dialect : {"Statistic", "ConText"}) {
        SCOPED_TRACE(dialect);
        Box.WriteFile("Morvaset.ini", std::string("OutputDialect=") + dialect + "\r\n");
        ExpectDocument(Run({"A.Prf", "DB,"}),
                       Lines({"Error 1007: Profile Parameters invalid... SPS-Slot...: missing"}));
    }
}

// The one run that waits for the real pause after a failed trace; the unit
// tests of the trace check the pause asked for.
TEST_F(FatalExit, TraceFileThatCannotBeCreatedGivesItsBareLineAfterAPause) {
    for (const char* settings : {"", "OutputDialect=Statistic\r\n"}) {
        SCOPED_TRACE(settings);
        Box.WriteFile("Morvaset.ini", settings);
        Box.WriteFile("A.Prf", ValidProfile);
        Box.MakeDirectory("Profiler.Trc");  // a directory where the file would go
        const SensorResult result = Run({"A.Prf", "DB,", "Profiler.Prf"});
        ExpectDocument(result, Lines({"* Trace-File failed..."}));
        EXPECT_GE(result.Seconds, 0.95);
    }
}

// Something other than a regular file named Profiler.Trc is no trace file: a
// pipe would block the run or take the lines, a link would write outside the
// home directory, a device would take the lines. Each is refused as a trace
// file that cannot be created, and left as it was. Under wine only the pipes
// apply: a link or a device is a Linux file system's, which wine shows to a
// Windows program as the file it leads to.
TEST_F(FatalExit, TraceFileThatIsNoRegularFileIsRefused) {
    Box.WriteFile("Morvaset.ini", "");
    Box.WriteFile("A.Prf", ValidProfile);
    Box.WriteFile("outside/Kept.txt", "kept\r\n");
    const std::string trace = Box / "Profiler.Trc";
    // Each makes the thing named Profiler.Trc and answers a descriptor to
    // close after the run, -1 for none, -2 when it could not be made.
    const struct {
        const char* Name;
        bool LinuxOnly;
        std::function<int()> Make;
    } cases[] = {
        {"pipe without a reader", false, [&] { return mkfifo(trace.c_str(), 0666) == 0 ? -1 : -2; }},
        {"pipe with a reader", false,
         [&] { return mkfifo(trace.c_str(), 0666) == 0 ? open(trace.c_str(), O_RDONLY | O_NONBLOCK) : -2; }},
        {"link to a file outside", true,
         [&] { return symlink((Box / "outside/Kept.txt").c_str(), trace.c_str()) == 0 ? -1 : -2; }},
        {"link to a new file outside", true,
         [&] { return symlink((Box / "outside/New.txt").c_str(), trace.c_str()) == 0 ? -1 : -2; }},
        {"device (like /dev/null)", true,
         [&] { return mknod(trace.c_str(), S_IFCHR | 0666, makedev(1, 3)) == 0 ? -1 : -2; }},
    };
    for (const auto& c : cases) {
        if (c.LinuxOnly && UnderWine()) continue;
        SCOPED_TRACE(c.Name);
        const int made = c.Make();
        if (made == -2 && errno == EPERM) {
            std::cout << "not allowed to make a " << c.Name << " here\n";
            continue;
        }
        ASSERT_NE(made, -2) << std::strerror(errno);
        const SensorResult result = Run({"A.Prf", "DB,", "Profiler.Prf"});
        if (made >= 0) close(made);
        ExpectDocument(result, Lines({"* Trace-File failed..."}));
        EXPECT_EQ(ReadWholeFile(Box / "outside/Kept.txt"), "kept\r\n");
        EXPECT_FALSE(std::filesystem::exists(Box / "outside/New.txt"));
        std::filesystem::remove(trace);
    }
}

TEST_F(FatalExit, TraceNotRequestedLeavesAnEarlierTraceAlone) {
    Box.WriteFile("Morvaset.ini", "");
    Box.WriteFile("A.Prf", "SPS-Rack...: 0\r\n");
    Box.WriteFile("Profiler.Trc", "kept\r\n");
    ExpectDocument(Run({"A.Prf", "DB,", "profiler.prf"}),
                   XmlFatal("Error 1007: Profile Parameters invalid... IP-Addr....: missing"));
    EXPECT_EQ(ReadWholeFile(Box / "Profiler.Trc"), "kept\r\n");
}

}  // namespace
}  // namespace e2e
