// MORVASET_HOME names the home folder from outside, as a monitor that starts
// the programs in a folder of its own sets it: it comes before the start
// folder and the path file, and a folder that does not serve ends the search.
#include <gtest/gtest.h>

#include <filesystem>

#include "e2e/controller_run.h"
#include "e2e/expected_output.h"
#include "e2e/peer_process.h"
#include "e2e/sandbox.h"
#include "e2e/sensor_process.h"
#include "e2e/simulated_controller.h"

namespace e2e {
namespace {

const std::string Settings = ProfileSettingsFor("127.0.0.37");
const std::string Controller = "address 127.0.0.37\nblock DB 1 \"\" \"\" \"\"\nblock DB 2 \"MILL\" \"\" \"\"\n";
const std::string Umlaut = "\xc3\xb6";  // the folder's name in UTF-8, as the tests write names

class HomeVariable : public ::testing::Test {
  protected:
    // The start folder holds an installation and a profile of its own, which
    // a run that takes the named folder must not touch.
    void SetUp() override {
        Box.WriteFile("start/Morvaset.ini", "");
        Box.WriteFile("start/A.Prf", Settings + "Description: Start folder\r\n");
    }
    void StartController() { Peer = StartSimulator(Box, Controller); }
    SensorResult Run(const std::string& home, const std::vector<std::string>& arguments) const {
        return RunSensorIn(Box / "start", arguments, {{"MORVASET_HOME", home}});
    }
    static void ExpectDocument(const SensorResult& result, const std::string& document) {
        EXPECT_EQ(result.Output, document);
        EXPECT_EQ(result.ExitStatus, 0);
    }

    Sandbox Box;
    std::unique_ptr<PeerProcess> Peer;
};

// The profile is read from the named folder (a name with an umlaut: the
// Windows program takes the variable in its ANSI code page), and the trace
// is written there.
TEST_F(HomeVariable, NamedFolderServesWhateverTheStartFolderHolds) {
    const std::string home = Box / ("F" + Umlaut + "rder");
    WriteWholeFile(home + "/Morvaset.ini", "OutputDialect=Xml\r\nSummary=Off\r\n");
    WriteWholeFile(home + "/A.Prf", Settings + "Description: Named home\r\n* DB.1: Recipes\r\n");
    StartController();
    ExpectDocument(Run(WindowsFormOf(home), {"A.Prf", "DB,", "Profiler.Prf"}),
                   Lines(Join({{"", "<Prtg>", "", "<Text>(SPS) Named home: Check/Verify Blocks for DB,</Text>"},
                               XmlChannel("DB1: Recipes", "1", "(Done)"),
                               XmlChannel("DB2: Mill", "2", "New..."),
                               {"", "</Prtg>", ""}})));
    EXPECT_TRUE(FileExistsAt(home + "/Profiler.Trc"));
    EXPECT_FALSE(FileExistsAt(Box / "start/Profiler.Trc"));
}

// An empty variable counts as none; a named folder is taken with its own
// dialect; one that does not hold the installation ends the search with the
// variable and the folder named, though the start folder would serve.
TEST_F(HomeVariable, NamedFolderIsTheOnlyOneSearched) {
    const std::string named = WindowsFormOf(Box / "named");
    const std::string program = UnderWine() ? "Morvaset.exe" : "morvaset";
    const std::string ended = "Error 1004: Invalid Starting-Path - \"" + named + "\" (named by MORVASET_HOME): ";
    const struct {
        const char* What;
        std::string Value;
        std::string NamedIni;  // none when empty
        std::string Document;
    } cases[] = {
        {"empty", "", "", XmlFatal("Error 1006: Profile " + WindowsFormOf(Box / "start") + "\\B.Prf missing...")},
        {"no such folder", named, "", XmlFatal(ended + "no such folder")},
        {"a folder without the installation", named, "", XmlFatal(ended + "neither Morvaset.ini nor " + program)},
        {"a folder of another dialect", named, "OutputDialect=ConText\r\n",
         Lines({"Error 1006: Profile " + named + "\\B.Prf missing..."})},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.What);
        std::filesystem::remove_all(Box / "named");
        if (c.Document.find("no such folder") == std::string::npos) Box.MakeDirectory("named");
        if (!c.NamedIni.empty()) Box.WriteFile("named/Morvaset.ini", c.NamedIni);
        ExpectDocument(Run(c.Value, {"B.Prf", "DB,"}), c.Document);
    }
}

// A character that the ANSI code page (Windows-1252 here) cannot hold: the
// Windows program cannot name the folder and says why, showing the value as
// it was set; on Linux the name stays UTF-8 and is found.
TEST_F(HomeVariable, FolderNameBeyondTheCodePage) {
    const std::string omega = "\xce\xa9";
    Box.WriteFile(omega + "mega/Morvaset.ini", "");
    const std::string shown = WindowsFormOf(Box.Path()) + (UnderWine() ? "\\" : "/") + "&#937;mega";
    ExpectDocument(Run(WindowsFormOf(Box / (omega + "mega")), {"B.Prf", "DB,"}),
                   XmlFatal(UnderWine() ? "Error 1004: Invalid Starting-Path - \"" + shown +
                                              "\" (named by MORVASET_HOME) holds characters that the ANSI code page "
                                              "of this Windows cannot hold"
                                        : "Error 1006: Profile " + shown + "\\B.Prf missing..."));
}

// The capture takes bare names from the named folder too, and stops as the
// sensor does when that folder does not serve.
TEST_F(HomeVariable, CaptureTakesBareNamesFromTheNamedFolder) {
    const std::string home = Box / "named";
    WriteWholeFile(home + "/Morvaset.ini", "");
    WriteWholeFile(home + "/A.Prf", Settings + "* DB.1: Recipes\r\n");
    StartController();
    const std::string program = UnderWine() ? "MorvasetCapture.exe" : "morvaset-capture";

    const SensorResult written =
        RunCaptureIn(Box / "start", {"A.Prf", "DB", "-o", "B.Prf"}, {{"MORVASET_HOME", WindowsFormOf(home)}});
    EXPECT_EQ(written.ExitStatus, 0) << written.ErrorOutput;
    EXPECT_EQ(ReadWholeFile(home + "/B.Prf"),
              Settings + "* DB.1: Recipes\r\n" +
                  Lines({"# DB blocks captured from the controller", SimulatedFingerprint("DB", 1), "* DB.2: Mill",
                         SimulatedFingerprint("DB", 2, "MILL")}));
    EXPECT_FALSE(FileExistsAt(Box / "start/B.Prf"));

    std::filesystem::remove(home + "/Morvaset.ini");
    const SensorResult stopped = RunCaptureIn(Box / "start", {"A.Prf", "DB"}, {{"MORVASET_HOME", WindowsFormOf(home)}});
    EXPECT_EQ(stopped.ExitStatus, 1);
    std::string messages = stopped.ErrorOutput;
    std::erase(messages, '\r');
    EXPECT_EQ(messages, program + ": Error 1004: Invalid Starting-Path - \"" + WindowsFormOf(home) +
                            "\" (named by MORVASET_HOME): neither Morvaset.ini nor " +
                            (UnderWine() ? "Morvaset.exe" : "morvaset") + "\n");
}

}  // namespace
}  // namespace e2e
