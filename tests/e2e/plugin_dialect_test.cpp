// OutputDialect=Plugin: one status line with performance data, the long
// text, each line ended by LF alone, and the state as the exit status: for
// each state, and UNKNOWN for each way a run can fail to count.
#include <gtest/gtest.h>

#include "e2e/controller_run.h"
#include "e2e/expected_output.h"
#include "e2e/peer_process.h"
#include "e2e/sandbox.h"
#include "e2e/sensor_process.h"
#include "e2e/simulated_controller.h"

namespace e2e {
namespace {

const std::string Settings = ProfileSettingsFor("127.0.0.35");
const std::string Profile =
    Settings +
    "Description: Line 5\r\n* DB.1: Recipes\r\n* DB.2: Motors\r\n"
    "= DB.2: code 2024-05-05, interface 2024-05-04, checksum D000, load 1234, mc7 1000, local 0, sbb 20, "
    "version 1.1, language DB, flags 01, name \"\", family \"\", author \"\"\r\n";
const std::string ControllerHead = "address 127.0.0.35\nclock 2026-12-15 10:30:45\npdu 240\n";
const std::string Db1 = "block DB 1 \"\" \"\" \"\"\n";
const std::string Db2 =
    "block DB 2 \"\" \"\" \"\" checksum=D000 code=2024-05-05 interface=2024-05-04 load=1234 mc7=1000 local=0 sbb=20 "
    "version=1.1 language=DB flags=01\n";
const std::string Controller = ControllerHead + Db1 + Db2;
const std::string NewBlocks = "block DB 20 \"NEW\" \"\" \"\"\nblock DB 21 \"\" \"\" \"\"\n";

// The performance data of a data block run: blocks listed, then the four counts.
std::string Performance(int blocks, int notInProfile, int missing, int changed, int notVerified) {
    return "blocks=" + std::to_string(blocks) + ";;;0 not_in_profile=" + std::to_string(notInProfile) +
           ";0;;0 missing=" + std::to_string(missing) + ";;0;0 changed=" + std::to_string(changed) +
           ";;0;0 not_verified=" + std::to_string(notVerified) + ";0;;0";
}

void ExpectPlugin(const RunOutcome& outcome, const std::string& lines, int exitStatus) {
    EXPECT_EQ(outcome.Document, lines);
    EXPECT_EQ(outcome.ExitStatus, exitStatus);
}

// A run of one type counted: OK, WARNING for blocks that the profile does
// not describe or that could not be verified, CRITICAL for a missing or a
// changed one, whichever else there is; UNKNOWN, with the counts, when the
// connection was lost among the reads. Only the fingerprinted block is read.
TEST(PluginDialect, EachStateOfACountedRun) {
    const struct {
        const char* Name;
        std::string Controller;
        std::string Lines;
        int ExitStatus;
    } cases[] = {
        {"clean", Controller, "MORVASET OK - Line 5: 2 blocks as in the profile | " + Performance(2, 0, 0, 0, 0) + "\n",
         0},
        {"new blocks", Controller + NewBlocks,
         "MORVASET WARNING - Line 5: 2 not in profile (DB20, DB21) | " + Performance(4, 2, 0, 0, 0) +
             "\nDB20: not in profile\nDB21: not in profile\n",
         1},
        {"refused information", Controller + "fault refuse info DB 2 D209\n",
         "MORVASET WARNING - Line 5: 1 not verified (DB2) | " + Performance(2, 0, 0, 0, 1) +
             "\nDB2: not verified (Block-Info DB 2: SPS CPU : Item not available)\n",
         1},
        // The setup, the clock, the counts and the list answered, then the connection ends.
        {"connection lost at the check", Controller + "fault close-after 4\n",
         "MORVASET UNKNOWN - Line 5: 1 not verified (DB2) - Block-Info DB 2: SPS ISO : An error occurred during recv "
         "TCP : Connection reset by peer - 1 block not read | " +
             Performance(2, 0, 0, 0, 1) +
             "\nDB2: not verified (Block-Info DB 2: SPS ISO : An error occurred during recv TCP : Connection reset by "
             "peer)\n",
         3},
        {"missing block", ControllerHead + Db2,
         "MORVASET CRITICAL - Line 5: 1 missing (DB1) | " + Performance(1, 0, 1, 0, 0) +
             "\nDB1: missing (* DB.1: Recipes)\n",
         2},
        {"changed block", ReplaceFirst(Controller, "checksum=D000", "checksum=D001"),
         "MORVASET CRITICAL - Line 5: 1 changed (DB2 (checksum D000 -> D001)) | " + Performance(2, 0, 0, 1, 0) +
             "\nDB2: changed (checksum D000 -> D001)\n",
         2},
        {"new and missing", ControllerHead + Db2 + NewBlocks,
         "MORVASET CRITICAL - Line 5: 2 not in profile (DB20, DB21), 1 missing (DB1) | " + Performance(3, 2, 1, 0, 0) +
             "\nDB20: not in profile\nDB21: not in profile\nDB1: missing (* DB.1: Recipes)\n",
         2},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        const RunOutcome outcome = RunAgainstController("Plugin", Profile, c.Controller, {"DB,"});
        ExpectPlugin(outcome, c.Lines, c.ExitStatus);
        EXPECT_EQ(outcome.Requests.find("block-info DB 20"), std::string::npos) << outcome.Requests;
    }
}

// Without a description the status line names the profile; the summary
// setting makes no difference, nor does a plugin ever write a block channel.
TEST(PluginDialect, NamesTheProfileWithoutADescription) {
    const std::string withoutDescription = ReplaceFirst(Profile, "Description: Line 5\r\n", "");
    ExpectPlugin(RunAgainstController("Plugin", withoutDescription, Controller, {"DB,"}, "Summary=On\r\n"),
                 "MORVASET OK - A.Prf: 2 blocks as in the profile | " + Performance(2, 0, 0, 0, 0) + "\n", 0);
}

// UNKNOWN, with the error that ended the count (the earlier errors after
// it) and no performance data.
TEST(PluginDialect, UnknownForEachWayARunCannotCount) {
    const std::string noDirectory =
        "List Blocks in AG: SPS CPU : Function not available - this controller does not list its program blocks "
        "(LOGO!, S7-1200 and S7-1500 do not), so it cannot be watched";
    const std::string db3 =
        "= DB.3: code 2024-05-05, interface 2024-05-04, checksum D000, load 1234, mc7 1000, local 0, sbb 20, "
        "version 1.1, language DB, flags 01, name \"\", family \"\", author \"\"\r\n";
    const struct {
        const char* Name;
        std::string Profile;
        std::string Controller;
        std::vector<std::string> Words;
        std::string MoreSettings;
        std::string Lines;
    } cases[] = {
        {"no connection",
         Profile,
         "",
         {"DB,"},
         "",
         "MORVASET UNKNOWN - Line 5: Unit Connection: SPS TCP : Connection refused\n"},
        {"no block directory",
         Profile,
         Controller + "fault refuse counts 8104\n",
         {"ALL,"},
         "",
         "MORVASET UNKNOWN - Line 5: " + noDirectory + "\n"},
        {"refused list",
         Profile,
         Controller + "fault refuse list DB D209\n",
         {"DB,"},
         "",
         "MORVASET UNKNOWN - Line 5: List Blocks of Type: SPS CPU : Item not available\n"},
        {"every type with blocks refused",
         Profile,
         Controller + "block OB 1 \"\" \"\" \"\"\nfault refuse list DB D209\nfault refuse list OB D209\n",
         {"ALL,"},
         "",
         "MORVASET UNKNOWN - Line 5: List Blocks of Type DB: SPS CPU : Item not available\nList Blocks of Type OB: "
         "SPS CPU : Item not available\n"},
        // Connected within the budget (two answers 0.3 s late), used up by
        // the clock and the counts: a later answer would cut the connection.
        {"run budget used up before the list",
         Profile,
         Controller + "fault delay-us 300000\n",
         {"DB,"},
         "RunBudget=1\r\n",
         "MORVASET UNKNOWN - Line 5: Run budget of 1 s used up: block list not read\n"},
        {"answer out of step",
         Profile,
         Controller + "fault rogue replayed-counts\n",
         {"DB,"},
         "",
         "MORVASET UNKNOWN - Line 5: List Blocks of Type: SPS CLI : Answer out of step\n"},
        {"answer out of step among the checks",
         Profile + db3,
         Controller + "block DB 3 \"\" \"\" \"\"\nfault rogue repeated-info DB 2\n",
         {"DB,"},
         "",
         "MORVASET UNKNOWN - Line 5: Block-Info DB 3: SPS CLI : Answer out of step - 1 block not read\n"},
        {"unknown block type",
         Profile,
         Controller,
         {"db,"},
         "",
         "MORVASET UNKNOWN - Line 5: Unknown block type \"db,\": the word after the profile name must be OB, FB, "
         "FC, DB, SFB, SFC, SDB or ALL in capitals with a comma after it, such as \"DB,\", \"DB,NoChk\" or \"ALL,\"\n"},
        {"invalid profile",
         "IP-Addr....: 127.0.0.35\r\nSPS-Rack...: 0\r\nDescription: Line 5\r\n",
         Controller,
         {"DB,"},
         "",
         "MORVASET UNKNOWN - A.Prf: Error 1007: Profile Parameters invalid... SPS-Slot...: missing\n"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        ExpectPlugin(RunAgainstController("Plugin", c.Profile, c.Controller, c.Words, c.MoreSettings), c.Lines, 3);
    }
}

// Before the run reaches the controller: a profile that is not there, a
// Morvaset.ini that states the plugin dialect beside an invalid value, and a
// trace file that cannot be created. The profile's name stands for its
// description.
TEST(PluginDialect, UnknownBeforeTheController) {
    const struct {
        const char* Name;
        std::string Settings;
        std::vector<std::string> Arguments;
        std::string Before;  // the message before the home folder's Windows form, and after it
        std::string After;
    } cases[] = {
        {"missing profile", "OutputDialect=Plugin\r\n", {"B.Prf", "DB,"}, "Error 1006: Profile ", "\\B.Prf missing..."},
        {"invalid setting",
         "OutputDialect=Plugin\r\nRunBudget=x\r\n",
         {"A.Prf", "DB,"},
         "Invalid RunBudget \"x\" in ",
         "\\Morvaset.ini, line 2 (use whole seconds, 0 for none)"},
        {"trace file",
         "OutputDialect=Plugin\r\n",
         {"A.Prf", "DB,", "Profiler.Prf"},
         "Trace file ",
         "\\Profiler.Trc cannot be created"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        Sandbox box;
        box.WriteFile("Morvaset.ini", c.Settings);
        box.WriteFile("A.Prf", Profile);
        box.MakeDirectory("Profiler.Trc");  // a folder where the trace file would go
        const SensorResult result = RunSensorIn(box.Path(), c.Arguments);
        EXPECT_EQ(result.Output, "MORVASET UNKNOWN - " + c.Arguments.front() + ": " + c.Before +
                                     WindowsFormOf(box.Path()) + c.After + "\n");
        EXPECT_EQ(result.ExitStatus, 3);
    }
}

// A trace that can no longer be written (a file size limit on the run
// stands in for a full disk), in the banner before the document or at its
// last line: the count stands, so the state is WARNING, or CRITICAL for a
// changed block, with the trace error after the counts. (Under wine the wine
// server has to run already, as tools/ci/windows.sh starts it.)
TEST(PluginDialect, TraceErrorIsAWarningUnlessWorse) {
    const std::string changed = ReplaceFirst(Controller, "checksum=D000", "checksum=D001");
    const struct {
        const char* Name;
        std::string Controller;
        bool AtTheEnd;
        std::string Counts;
        int ExitStatus;
    } cases[] = {
        {"in the banner", Controller, false, "WARNING - Line 5: 2 blocks as in the profile", 1},
        {"at the end", Controller, true, "WARNING - Line 5: 2 blocks as in the profile", 1},
        {"changed", changed, false, "CRITICAL - Line 5: 1 changed (DB2 (checksum D000 -> D001))", 2},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        Sandbox box;
        const std::unique_ptr<PeerProcess> simulator =
            PrepareControllerRun(box, "OutputDialect=Plugin\r\n", Profile, c.Controller);
        const bool clean = c.ExitStatus == 1;
        const std::vector<std::string> arguments = {"A.Prf", "DB,", "Profiler.Prf"};
        // The whole trace first, without a limit.
        ASSERT_EQ(RunSensorIn(box.Path(), arguments).ExitStatus, clean ? 0 : 2);
        const std::size_t whole = ReadWholeFile(box / "Profiler.Trc").size();
        const std::size_t limit = c.AtTheEnd ? whole - 10 : 100;
        const SensorResult result = RunSensorIn(box.Path(), arguments, {}, StandardOutput::Captured, limit);
        EXPECT_EQ(ReadWholeFile(box / "Profiler.Trc").size(), limit);
        EXPECT_EQ(result.Output, "MORVASET " + c.Counts + " - Trace file " + WindowsFormOf(box.Path()) +
                                     "\\Profiler.Trc could not be written | " + Performance(2, 0, 0, clean ? 0 : 1, 0) +
                                     (clean ? "\n" : "\nDB2: changed (checksum D000 -> D001)\n"));
        EXPECT_EQ(result.ExitStatus, c.ExitStatus);
    }
}

// MORVASET_DIALECT, as the plugin wrapper sets it, states the dialect over
// Morvaset.ini's; a value that names none is refused before anything else,
// in the default dialect: a silent fall-back would give a form that a plugin's
// monitor takes for OK.
TEST(PluginDialect, DialectStatedByTheEnvironment) {
    const struct {
        const char* Settings;
        const char* Stated;
        std::string Output;
        int ExitStatus;
    } cases[] = {
        {"OutputDialect=Xml\r\n", "Plugin", "MORVASET UNKNOWN - B.Prf: Error 1006: Profile @\\B.Prf missing...\n", 3},
        {"OutputDialect=Xml\r\nSummary=Yes\r\n", "plugin",
         "MORVASET UNKNOWN - B.Prf: Invalid Summary \"Yes\" in @\\Morvaset.ini, line 2 (use On, Off or Only)\n", 3},
        {"OutputDialect=Plugin\r\n", "Xml", XmlFatal("Error 1006: Profile @\\B.Prf missing..."), 0},
        {"OutputDialect=Plugin\r\n", "Nagios",
         XmlFatal("Invalid MORVASET_DIALECT \"Nagios\" (use Xml, Statistic, ConText or Plugin)"), 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.Settings) + c.Stated);
        Sandbox box;
        box.WriteFile("Morvaset.ini", c.Settings);
        const SensorResult result = RunSensorIn(box.Path(), {"B.Prf", "DB,"}, {{"MORVASET_DIALECT", c.Stated}});
        EXPECT_EQ(result.Output, InSandbox(c.Output, WindowsFormOf(box.Path())));
        EXPECT_EQ(result.ExitStatus, c.ExitStatus);
    }
}

// The monitor reads nothing then: UNKNOWN by the exit status alone.
TEST(PluginDialect, UnknownWhenStandardOutputFails) {
    Sandbox box;
    box.WriteFile("Morvaset.ini", "OutputDialect=Plugin\r\n");
    EXPECT_EQ(RunSensorIn(box.Path(), {"Missing.Prf", "DB,"}, {}, StandardOutput::Closed).ExitStatus, 3);
}

}  // namespace
}  // namespace e2e
