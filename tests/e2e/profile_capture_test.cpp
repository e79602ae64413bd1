// The profile capture run as a process against the simulated controller: the
// captured profile makes every block of the controller (Done) for the sensor.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <functional>
#include <iostream>
#include <optional>
#include <regex>
#include <set>
#include <thread>

#include "e2e/expected_output.h"
#include "e2e/peer_process.h"
#include "e2e/sandbox.h"
#include "e2e/sensor_process.h"
#include "e2e/simulated_controller.h"
#include "support/expected_text.h"

namespace e2e {
namespace {

const std::string Settings = ProfileSettingsFor("127.0.0.26");
const std::string Address = "address 127.0.0.26\n";

// Described, bare-referenced, text-less and mixed-case blocks of every type but SDB.
const std::string Controller = Address +
                               "block OB 1 \"MAIN\" \"CYCLE\" \"LINE3\"\n"
                               "block OB 82 \"DiagInt\" \"Diagnose\" \"mmeier\"\n"
                               "block OB 121 \"\" \"\" \"\"\n"
                               "block FB 10 \"Valve\" \"Actuator\" \"kwagner\"\n"
                               "block FB 20 \"sealer\" \"heat\" \"\"\n"
                               "block FC 2 \"LIMIT\" \"MATH\" \"LINE3\"\n"
                               "block DB 1 \"PARAMS\" \"LINE3\" \"\"\n"
                               "blocks DB 10 12 \"\" \"\" \"\"\n"
                               "block DB 100 \"RECIPES\" \"PRODUCT\" \"qa_team\"\n"
                               "block SFC 1 \"READ_CLK\" \"CLOCK\" \"SIEMENS\"\n"
                               "block SFB 4 \"TON\" \"IEC_TC\" \"SIEMENS\"\n";
const std::string OldProfile = Settings +
                               "Description: Line 3\r\n* OB.1: Main cycle\r\n* DB.1:\r\n* DB.11: Values\r\n"
                               "* DB.999: Gone\r\n";
const std::vector<std::string> AllTypes = {"OB", "FB", "FC", "DB", "SFB", "SFC", "SDB"};

struct Channel {
    std::string Name;
    std::string Status;
};

std::vector<Channel> Channels(const std::string& document) {
    static const std::regex channel(
        "<Channel>([^<]*)</Channel>\r\n<Unit>Custom</Unit>\r\n<CustomUnit>([^<]*)</CustomUnit>");
    std::vector<Channel> channels;
    for (std::sregex_iterator it(document.begin(), document.end(), channel), end; it != end; ++it) {
        channels.push_back(Channel{(*it)[1], (*it)[2]});
    }
    return channels;
}

bool Contains(const std::string& text, const std::string& part) { return text.find(part) != std::string::npos; }

// Standard error's text with LF line ends (the Windows program writes CR LF there).
std::string Messages(const SensorResult& result) {
    std::string text = result.ErrorOutput;
    std::erase(text, '\r');
    return text;
}

class ProfileCapture : public ::testing::Test {
  protected:
    void SetUp() override {
        Box.WriteFile("Morvaset.ini", "");
        Box.WriteFile("A.Prf", OldProfile);
    }
    void StartController(const std::string& configuration) { Peer = StartSimulator(Box, configuration); }
    std::vector<Channel> SensorChannels(const std::string& profile, const std::string& type) {
        const SensorResult result = RunSensorIn(Box.Path(), {profile, type + ","});
        EXPECT_EQ(result.ExitStatus, 0);
        EXPECT_FALSE(Contains(result.Output, "<Error>")) << result.Output;
        return Channels(result.Output);
    }
    // A run that fails: the given exit status, nothing on standard output.
    SensorResult ExpectFailedCapture(const std::vector<std::string>& arguments, int exitStatus) {
        SensorResult result = RunCaptureIn(Box.Path(), arguments);
        EXPECT_EQ(result.ExitStatus, exitStatus);
        EXPECT_EQ(result.Output, "");
        return result;
    }
    // The files of the fixture, and nothing else: no profile written, no temporary file left.
    static std::set<std::string> Untouched(bool withController) {
        std::set<std::string> names = {"A.Prf", "Morvaset.ini"};
        if (withController) names.insert("controller.conf");
        return names;
    }
    Sandbox Box;
    std::unique_ptr<PeerProcess> Peer;
};

// The property that matters: every block of every type (Done) with the
// captured profile, named as the sensor named it before.
TEST_F(ProfileCapture, RoundTripMakesEveryBlockDone) {
    StartController(Controller);
    const SensorResult capture = RunCaptureIn(Box.Path(), {"A.Prf", "all", "-o", "B.Prf"});
    ASSERT_EQ(capture.ExitStatus, 0) << capture.ErrorOutput;
    EXPECT_EQ(capture.Output, "");
    EXPECT_TRUE(ReadWholeFile(Box / "B.Prf").starts_with(OldProfile));
    for (const std::string& type : AllTypes) {
        const std::vector<Channel> before = SensorChannels("A.Prf", type);
        const std::vector<Channel> after = SensorChannels("B.Prf", type);
        ASSERT_EQ(after.size(), before.size()) << type;
        for (std::size_t i = 0; i < before.size(); ++i) {
            EXPECT_EQ(after[i].Status, "(Done)") << after[i].Name;
            const bool noText = before[i].Status == "(None)";
            EXPECT_EQ(after[i].Name, noText ? before[i].Name + " (no text)" : before[i].Name) << type;
        }
    }
}

// The whole profile on standard output, the summary on standard error: a
// fingerprint line for every listed block, after the reference line of a new one.
TEST_F(ProfileCapture, WholeProfileOnStandardOutput) {
    StartController(Controller);
    Box.WriteFile("A.Prf", Settings + "* DB.1:\r\n* DB.10:x\r\n* DB.11: Values\r\n* DB.999: Gone");
    const SensorResult result = RunCaptureIn(Box.Path(), {"A.Prf", "DB,SDB"});
    EXPECT_EQ(result.ExitStatus, 0);
    EXPECT_EQ(result.Output,
              Settings + "* DB.1:\r\n* DB.10:x\r\n* DB.11: Values\r\n* DB.999: Gone\r\n" +
                  Lines({"# DB blocks captured from the controller", "* DB.1: Params, Line3",
                         SimulatedFingerprint("DB", 1, "PARAMS", "LINE3"), SimulatedFingerprint("DB", 10),
                         SimulatedFingerprint("DB", 11), "* DB.12: (no text)", SimulatedFingerprint("DB", 12),
                         "* DB.100: Recipes, Product, Qa_Team",
                         SimulatedFingerprint("DB", 100, "RECIPES", "PRODUCT", "qa_team")}));
    EXPECT_EQ(Messages(result),
              "DB: 5 blocks, 3 new reference lines, 1 without text, 5 fingerprint lines added, 0 changed, 1 reference "
              "to blocks not on the controller (kept)\n"
              "SDB: 0 blocks, 0 new reference lines, 0 without text, 0 fingerprint lines added, 0 changed\n"
              "To edit by hand (a reference line with one character after the colon sets them): DB.10:\n");
}

TEST_F(ProfileCapture, RefusedBlockInformationLeavesTheBlockWithoutTextAndFingerprint) {
    StartController(Address +
                    "block DB 10 \"VALUES\" \"\" \"\"\nblock DB 12 \"MORE\" \"\" \"\"\nfault refuse info DB 10 D209\n");
    const SensorResult result = RunCaptureIn(Box.Path(), {"A.Prf", "DB"});
    EXPECT_EQ(result.ExitStatus, 0);
    EXPECT_EQ(result.Output, OldProfile + Lines({"# DB blocks captured from the controller", "* DB.10: (no text)",
                                                 "* DB.12: More", SimulatedFingerprint("DB", 12, "MORE")}));
    const std::string program = UnderWine() ? "MorvasetCapture.exe" : "morvaset-capture";
    EXPECT_EQ(Messages(result), program +
                                    ": Block-Info DB 10: SPS CPU : Item not available\n"
                                    "DB: 2 blocks, 2 new reference lines, 1 without text, 1 fingerprint line "
                                    "added, 0 changed, 1 block information refused, 3 references to blocks "
                                    "not on the controller (kept)\n");
}

TEST_F(ProfileCapture, FailedReadsEndWithNothingWritten) {
    struct Case {
        const char* Name;
        std::string Controller;  // none: nothing listens
        std::string Profile;
        std::vector<std::string> Messages;
    };
    const std::string logo =
        "IP-Addr....: 127.0.0.26\r\nSPS-Rack...: 0\r\nSPS-Slot...: 0\r\nSPS-Type...: LOGO!\r\n"
        "SPS-Local..: 01.00\r\nSPS-Remote.: 02.00\r\n";
    const std::vector<Case> cases = {
        {"refused connection",
         "",
         Settings,
         {"Unit Connection: SPS TCP : Connection refused\n",
          ": the controller could not be read: Unit Connection: SPS TCP : Connection refused; nothing written\n"}},
        {"refused list",
         Controller + "fault refuse list DB D209\n",
         Settings,
         {": List Blocks of Type: SPS CPU : Item not available\n",
          ": the controller could not be read: List Blocks of Type: SPS CPU : Item not available; nothing written\n"}},
        {"LOGO! unit",
         Address + "kind logo\n",
         logo,
         {": " + NoBlockDirectoryError + "\n",
          ": the controller could not be read (a LOGO! unit lists no blocks: there is nothing to capture): " +
              NoBlockDirectoryError + "; nothing written\n"}},
        {"invalid profile", "", "SPS-Rack...: 0\r\n", {"Error 1007: Profile Parameters invalid..."}},
    };
    for (const Case& c : cases) {
        Peer.reset();
        if (!c.Controller.empty()) StartController(c.Controller);
        Box.WriteFile("A.Prf", c.Profile);
        const SensorResult result = ExpectFailedCapture({"A.Prf", "OB,DB", "-o", "B.Prf"}, 1);
        const std::string messages = Messages(result);
        for (const std::string& message : c.Messages)
            EXPECT_TRUE(Contains(messages, message)) << c.Name << ": " << messages;
        EXPECT_EQ(FilesIn(Box.Path()), Untouched(FileExistsAt(Box / "controller.conf"))) << c.Name;
    }
}

// Answers the setup and the lists, then nothing: the run ends after one
// receive time-out, as the sensor's does.
TEST_F(ProfileCapture, ControllerThatStopsAnsweringEndsTheRun) {
    const double limitSeconds = std::getenv("MORVASET_LAUNCHER") ? 90 : 15;
    StartController(Controller + "fault stall-after 6\n");
    const SensorResult result = ExpectFailedCapture({"A.Prf", "DB"}, 1);
    EXPECT_LT(result.Seconds, limitSeconds);
    // The read that found no answer ends it, and is named where nothing is written.
    const std::string messages = Messages(result);
    EXPECT_TRUE(Contains(messages, ": the controller could not be read: Block-Info DB 12: SPS ")) << messages;
    EXPECT_TRUE(messages.ends_with("; nothing written\n")) << messages;
}

TEST_F(ProfileCapture, DestinationProblems) {
    StartController(Controller);
    const SensorResult ontoSource = ExpectFailedCapture({"A.Prf", "-o", "./A.Prf"}, 2);
    EXPECT_TRUE(Contains(ontoSource.ErrorOutput, "is the source profile")) << ontoSource.ErrorOutput;
    EXPECT_EQ(ReadWholeFile(Box / "A.Prf"), OldProfile);
    const SensorResult noFolder = ExpectFailedCapture({"A.Prf", "-o", "missing/B.Prf"}, 1);
    EXPECT_TRUE(Contains(noFolder.ErrorOutput, "cannot create a new file in the folder of missing/B.Prf: "))
        << noFolder.ErrorOutput;
    EXPECT_EQ(FilesIn(Box.Path()), Untouched(true));
}

// A source profile over 16 MiB is refused before it is read, and before
// the controller is asked (none listens here). A sparse file.
TEST_F(ProfileCapture, SourceProfileLargerThan16MiBIsRefused) {
    std::filesystem::resize_file(Box / "A.Prf", 16 * 1024 * 1024 + 1);
    const SensorResult result = ExpectFailedCapture({"A.Prf", "DB", "-o", "B.Prf"}, 1);
    const std::string program = UnderWine() ? "MorvasetCapture.exe" : "morvaset-capture";
    EXPECT_EQ(Messages(result), program + ": Error 1006: Profile " + WindowsFormOf(Box.Path()) +
                                    "\\A.Prf is larger than 16 MiB... no profile is that large: check that the first "
                                    "parameter names the profile\n");
    EXPECT_EQ(FilesIn(Box.Path()), Untouched(false));
}

// Usage and version on standard output, as asked; started bare, the usage
// too, as wrong use; an unknown type word named with the words there are.
TEST_F(ProfileCapture, UsageVersionAndWrongArguments) {
    const std::string program = UnderWine() ? "MorvasetCapture.exe" : "morvaset-capture";
    const std::string usageStart = "Usage: " + program + " PROFILE [TYPES] [-o NEW_PROFILE]";
    // "/?" is the Windows way to ask.
    for (const std::vector<std::string>& arguments :
         std::vector<std::vector<std::string>>{{"--help"}, {"-h"}, {"/?"}, {}}) {
        SCOPED_TRACE("arguments: " + testing::PrintToString(arguments));
        const SensorResult result = RunCaptureIn(Box.Path(), arguments);
        EXPECT_EQ(result.ExitStatus, arguments.empty() ? 2 : 0);
        EXPECT_TRUE(result.Output.starts_with(usageStart + " [--refresh] [--keep-missing] [--hash[=TYPES]]\r\n\r\n"))
            << result.Output;
        EXPECT_TRUE(result.Output.ends_with("2 wrong arguments.\r\n")) << result.Output;
        EXPECT_EQ(result.ErrorOutput, "");
    }
    for (const std::string version : {"--version", "-V"}) {
        const SensorResult result = RunCaptureIn(Box.Path(), {version});
        EXPECT_EQ(result.ExitStatus, 0) << version;
        EXPECT_TRUE(std::regex_match(result.Output, std::regex("MorvasetCapture \\d+(\\.\\d+)+\r\n"))) << result.Output;
    }
    for (const std::vector<std::string>& arguments :
         std::vector<std::vector<std::string>>{{"A.Prf", "XB,"}, {"A.Prf", "-o"}, {"A.Prf", "DB", "FB"}}) {
        SCOPED_TRACE("arguments: " + testing::PrintToString(arguments));
        const SensorResult wrong = ExpectFailedCapture(arguments, 2);
        EXPECT_TRUE(Contains(wrong.ErrorOutput, usageStart)) << wrong.ErrorOutput;
    }
    EXPECT_TRUE(Messages(ExpectFailedCapture({"A.Prf", "XB,"}, 2))
                    .starts_with(program +
                                 ": unknown block type \"XB\": the types are OB, FB, FC, DB, SFB, SFC and SDB, "
                                 "separated by commas (\"DB,\" as the sensor takes it), or ALL, for every "
                                 "type\n"));
}

// The accept in place keeps the profile's mode and owner, and the old file
// as the backup with them, whatever the umask (077 here: the plugin's user
// must still read the profile). POSIX alone: Windows has neither.
TEST_F(ProfileCapture, AcceptInPlaceKeepsModeOwnerAndBackup) {
    if (UnderWine()) GTEST_SKIP() << "no file modes on Windows";
    StartController(Address + "block DB 2 \"MILL\" \"\" \"\"\n");
    const std::string profile = Box / "A.Prf";
    ASSERT_EQ(chmod(profile.c_str(), 0640), 0);
    const bool root = geteuid() == 0;
    if (root) {
        ASSERT_EQ(chown(profile.c_str(), 4321, 4322), 0);
    }
    const mode_t umaskBefore = umask(077);
    const SensorResult result = RunCaptureIn(Box.Path(), {"A.Prf", "DB,", "--refresh"});
    umask(umaskBefore);
    EXPECT_EQ(result.ExitStatus, 0) << result.ErrorOutput;
    EXPECT_EQ(ReadWholeFile(Box / "A.Prf"), Settings + "Description: Line 3\r\n* OB.1: Main cycle\r\n" +
                                                Lines({"# DB blocks captured from the controller", "* DB.2: Mill",
                                                       SimulatedFingerprint("DB", 2, "MILL")}));
    EXPECT_EQ(ReadWholeFile(Box / "A.Prf.bak"), OldProfile);
    for (const std::string& name : {profile, profile + ".bak"}) {
        struct stat status {};
        ASSERT_EQ(stat(name.c_str(), &status), 0) << name;
        EXPECT_EQ(status.st_mode & 07777, 0640u) << name;
        if (root) {
            EXPECT_EQ(status.st_uid, 4321u) << name;
            EXPECT_EQ(status.st_gid, 4322u) << name;
        }
    }
    std::set<std::string> files = Untouched(true);
    files.insert({"A.Prf.bak", "Morvaset-Changes.log"});
    EXPECT_EQ(FilesIn(Box.Path()), files);
}

// Accepted again and again with nothing changed on the controller: the
// profile stays byte for byte (no comment line grows), and neither the
// backup nor the change log is touched.
TEST_F(ProfileCapture, AcceptsOfAnUnchangedControllerChangeNothing) {
    StartController(Controller);
    const SensorResult first = RunCaptureIn(Box.Path(), {"A.Prf", "--refresh"});
    ASSERT_EQ(first.ExitStatus, 0) << first.ErrorOutput;
    const std::string accepted = ReadWholeFile(Box / "A.Prf");
    const std::string log = ReadWholeFile(Box / "Morvaset-Changes.log");
    for (int round = 0; round < 5; ++round) {
        const SensorResult again = RunCaptureIn(Box.Path(), {"A.Prf", "--refresh"});
        EXPECT_EQ(again.ExitStatus, 0) << again.ErrorOutput;
        EXPECT_TRUE(
            Messages(again).ends_with(": nothing to accept: " + WindowsFormOf(Box.Path()) + "\\A.Prf stays as it is\n"))
            << again.ErrorOutput;
    }
    EXPECT_EQ(ReadWholeFile(Box / "A.Prf"), accepted);
    EXPECT_EQ(ReadWholeFile(Box / "A.Prf.bak"), OldProfile);
    EXPECT_EQ(ReadWholeFile(Box / "Morvaset-Changes.log"), log);
    std::set<std::string> files = Untouched(true);
    files.insert({"A.Prf.bak", "Morvaset-Changes.log"});
    EXPECT_EQ(FilesIn(Box.Path()), files);
    for (const std::string& type : AllTypes) {
        for (const Channel& channel : SensorChannels("A.Prf", type))
            EXPECT_EQ(channel.Status, "(Done)") << channel.Name;
    }
}

// A change log that cannot be written (a folder has its name) fails the run
// once the profile is replaced: the accept stands, and the run says so.
TEST_F(ProfileCapture, AcceptStandsWhenTheChangeLogFails) {
    StartController(Address + "block DB 2 \"MILL\" \"\" \"\"\n");
    std::filesystem::create_directory(Box / "Morvaset-Changes.log");
    const SensorResult result = RunCaptureIn(Box.Path(), {"A.Prf", "DB,", "--refresh"});
    EXPECT_EQ(result.ExitStatus, 1);
    const std::string program = UnderWine() ? "MorvasetCapture.exe" : "morvaset-capture";
    const std::string folder = WindowsFormOf(Box.Path());
    EXPECT_TRUE(Contains(Messages(result), program + ": profile accepted: " + folder + "\\A.Prf (the one before is " +
                                               folder + "\\A.Prf.bak)\n" + program +
                                               ": the profile is accepted, but the change log is not: cannot append "
                                               "to " +
                                               folder + "\\Morvaset-Changes.log: "))
        << result.ErrorOutput;
    EXPECT_EQ(ReadWholeFile(Box / "A.Prf.bak"), OldProfile);
    EXPECT_TRUE(Contains(ReadWholeFile(Box / "A.Prf"), "* DB.2: Mill\r\n"));
}

// Four accepts at once on four profiles of one folder: the change log holds
// every line of each, whole, each accept's lines together.
TEST_F(ProfileCapture, ParallelAcceptsKeepTheChangeLogWhole) {
    StartController(Controller);
    const std::vector<std::string> names = {"P1.Prf", "P2.Prf", "P3.Prf", "P4.Prf"};
    for (const std::string& name : names) Box.WriteFile(name, OldProfile);
    std::vector<std::thread> runs;
    std::vector<SensorResult> results(names.size());
    for (std::size_t i = 0; i < names.size(); ++i) {
        runs.emplace_back([&, i] { results[i] = RunCaptureIn(Box.Path(), {names[i], "DB,", "--refresh"}); });
    }
    for (std::thread& run : runs) run.join();
    const std::string log = LogWithoutTimeAndUser(ReadWholeFile(Box / "Morvaset-Changes.log"));
    std::size_t logged = 0;
    for (std::size_t i = 0; i < names.size(); ++i) {
        EXPECT_EQ(results[i].ExitStatus, 0) << results[i].ErrorOutput;
        std::string lines;
        for (const std::string block :
             {"DB.1\tadded", "DB.10\tadded", "DB.11\tadded", "DB.12\tadded", "DB.100\tadded", "DB.999\tremoved"}) {
            lines += names[i] + "\t" + block + "\r\n";
        }
        EXPECT_TRUE(Contains(log, lines)) << log;
        logged += lines.size();
    }
    EXPECT_EQ(log.size(), logged) << log;
}

// Command lines and name forms that once emptied, replaced or removed the
// source profile, wrote a profile without its lines, or left the temporary
// file. Each case in a folder of its own: afterwards the source is as it was,
// byte for byte, and the folder holds exactly what it held before and the
// profile written, if any.
TEST_F(ProfileCapture, SourceStaysAndNothingIsLeftWhateverTheNames) {
    StartController(Address + "block DB 2 \"MILL\" \"\" \"\"\n");
    const std::string captured =
        Lines({"# DB blocks captured from the controller", "* DB.2: Mill", SimulatedFingerprint("DB", 2, "MILL")});
    const std::string longName = std::string(246, 'n') + ".Prf";
    using Prepare = std::function<int(const Sandbox&)>;  // 0 made; else errno
    const auto made = [](int result) { return result == 0 ? 0 : errno; };
    const struct Case {
        const char* What;
        std::string Source;  // where the source profile lies in the folder
        std::vector<std::string> Arguments;
        Prepare Make;
        int ExitStatus;
        std::string Message;  // a part of standard error
        std::string Written;  // the profile written, if any
        bool LinuxOnly = false;
    } cases[] = {
        {"source named as the temporary file was",
         "X.capture-part",
         {"X.capture-part", "DB", "-o", "X"},
         nullptr,
         0,
         "profile written to ",
         "X"},
        {"hard link to the source named as the temporary file was",
         "A.Prf",
         {"A.Prf", "DB", "-o", "B.Prf"},
         [&](const Sandbox& box) { return made(link((box / "A.Prf").c_str(), (box / "B.Prf.capture-part").c_str())); },
         0,
         "profile written to ",
         "B.Prf"},
        {"-o the source by a name with .\\",
         "A.Prf",
         {".\\A.Prf", "DB", "-o", "A.Prf"},
         nullptr,
         2,
         "is the source profile; it is never written over",
         ""},
        {"-o the source by a name with a folder and ..",
         "sub/A.Prf",
         {"sub\\A.Prf", "DB", "-o", "sub\\..\\sub\\A.Prf"},
         nullptr,
         2,
         "is the source profile; it is never written over",
         ""},
        {"-o a hard link to the source",
         "A.Prf",
         {"A.Prf", "DB", "-o", "L.Prf"},
         [&](const Sandbox& box) { return made(link((box / "A.Prf").c_str(), (box / "L.Prf").c_str())); },
         2,
         "is the source profile; it is never written over",
         ""},
        {"-o a symbolic link to the source",
         "A.Prf",
         {"A.Prf", "DB", "-o", "S.Prf"},
         [&](const Sandbox& box) { return made(symlink("A.Prf", (box / "S.Prf").c_str())); },
         2,
         "is the source profile; it is never written over",
         ""},
        {"source in a folder, with \\",
         "sub/A.Prf",
         {"sub\\A.Prf", "DB", "-o", "B.Prf"},
         nullptr,
         0,
         "profile written to ",
         "B.Prf"},
        {"-o into a folder, with \\",
         "A.Prf",
         {"A.Prf", "DB", "-o", "sub\\B.Prf"},
         [&](const Sandbox& box) { return made(mkdir((box / "sub").c_str(), 0777)); },
         0,
         "profile written to ",
         "sub/B.Prf"},
        {"-o a name of 250 characters",
         "A.Prf",
         {"A.Prf", "DB", "-o", longName},
         nullptr,
         0,
         "profile written to ",
         longName},
        {"-o a folder",
         "A.Prf",
         {"A.Prf", "DB", "-o", "Dir.Prf"},
         [&](const Sandbox& box) { return made(mkdir((box / "Dir.Prf").c_str(), 0777)); },
         2,
         "Dir.Prf is not a regular file (a folder, a link, a device or a pipe); it is never replaced",
         ""},
        {"-o a named pipe",
         "A.Prf",
         {"A.Prf", "DB", "-o", "Pipe.Prf"},
         [&](const Sandbox& box) { return made(mkfifo((box / "Pipe.Prf").c_str(), 0666)); },
         2,
         "Pipe.Prf is not a regular file",
         ""},
        {"-o a device (like /dev/null)",
         "A.Prf",
         {"A.Prf", "DB", "-o", "Null.Prf"},
         [&](const Sandbox& box) { return made(mknod((box / "Null.Prf").c_str(), S_IFCHR | 0666, makedev(1, 3))); },
         2,
         "Null.Prf is not a regular file",
         "",
         true},
        {"-o a symbolic link to no file",
         "A.Prf",
         {"A.Prf", "DB", "-o", "Dangling.Prf"},
         [&](const Sandbox& box) { return made(symlink("Elsewhere.Prf", (box / "Dangling.Prf").c_str())); },
         2,
         "Dangling.Prf is not a regular file",
         "",
         true},
        {"-o the device NUL", "A.Prf", {"A.Prf", "DB", "-o", "NUL"}, nullptr, 2, "NUL is not a regular file", ""},
        {"-o into a folder that does not exist",
         "A.Prf",
         {"A.Prf", "DB", "-o", "missing\\B.Prf"},
         nullptr,
         1,
         "cannot create a new file in the folder of ",
         ""},
    };
    for (const Case& c : cases) {
        if (c.LinuxOnly && UnderWine()) continue;
        // NUL is a device to Windows alone.
        if (c.Arguments.back() == "NUL" && !UnderWine()) continue;
        SCOPED_TRACE(c.What);
        const Sandbox box;
        box.WriteFile("Morvaset.ini", "");
        box.WriteFile(c.Source, OldProfile);
        if (c.Make) {
            const int error = c.Make(box);
            if (error == EPERM) {
                std::cout << "not allowed to make the file for \"" << c.What << "\" here\n";
                continue;
            }
            ASSERT_EQ(error, 0) << std::strerror(error);
        }
        std::set<std::string> expected = FilesIn(box.Path());
        if (!c.Written.empty()) expected.insert(c.Written);
        const SensorResult result = RunCaptureIn(box.Path(), c.Arguments);
        EXPECT_EQ(result.ExitStatus, c.ExitStatus) << result.ErrorOutput;
        EXPECT_TRUE(Contains(Messages(result), c.Message)) << result.ErrorOutput;
        EXPECT_EQ(ReadWholeFile(box / c.Source), OldProfile);
        if (!c.Written.empty()) {
            EXPECT_EQ(ReadWholeFile(box / c.Written), OldProfile + captured);
        }
        EXPECT_EQ(FilesIn(box.Path()), expected);
    }
    struct stat status {};
    EXPECT_TRUE(stat("/dev/null", &status) == 0 && S_ISCHR(status.st_mode));
}

// Interrupted while it waits on a controller that has stopped answering: the
// temporary file is removed, the source stays, and the program ends as the
// signal ends it. Under wine, SIGINT stands for Ctrl-C: wine hands it to the
// program as a console event; SIGTERM and SIGHUP have no Windows counterpart.
TEST_F(ProfileCapture, InterruptionRemovesTheTemporaryFile) {
    const std::vector<int> signals = UnderWine() ? std::vector<int>{SIGINT} : std::vector<int>{SIGINT, SIGTERM, SIGHUP};
    for (const int signal : signals) {
        SCOPED_TRACE(strsignal(signal));
        Peer.reset();
        StartController(Controller + "fault stall-after 3\n");
        // Sent once the temporary file has been there for a while: the capture is waiting on the controller.
        std::optional<std::chrono::steady_clock::time_point> seen;
        const auto waiting = [&] {
            if (!seen && HoldsTemporaryFile(Box.Path())) seen = std::chrono::steady_clock::now();
            return seen && std::chrono::steady_clock::now() - *seen > std::chrono::milliseconds(500);
        };
        const SensorResult result =
            RunCaptureIn(Box.Path(), {"A.Prf", "DB", "-o", "B.Prf"}, {}, Interruption{signal, waiting});
        EXPECT_TRUE(seen.has_value());
        if (UnderWine()) {
            EXPECT_NE(result.ExitStatus, 1) << "not interrupted: " << result.ErrorOutput;
        } else {
            EXPECT_EQ(result.ExitStatus, 128 + signal) << result.ErrorOutput;
        }
        EXPECT_EQ(ReadWholeFile(Box / "A.Prf"), OldProfile);
        EXPECT_EQ(FilesIn(Box.Path()), Untouched(true));
    }
}

// Started in another folder, the capture takes a bare name from the home
// folder that the sensor finds (here through C:\Prtg_Path.Txt) and writes a
// bare -o name there; a name with a folder is taken from the current folder.
TEST_F(ProfileCapture, BareNamesAreInTheHomeFolderFromAnyFolder) {
    const std::string driveC = DriveCDirectory(Box.Path());
    const std::string pathFile = driveC + "/Prtg_Path.Txt";
    std::filesystem::create_directories(driveC);
    std::filesystem::remove(pathFile);
    const std::string root = UnderWine() ? Box / "root" : driveC + "/root";
    const std::string home = root + "/Custom Sensors/ExeXml";
    const std::string homeText = (UnderWine() ? WindowsFormOf(root) : "C:\\root") + "\\Custom Sensors\\ExeXml";
    WriteWholeFile(pathFile, (UnderWine() ? WindowsFormOf(root) : "C:\\root") + "\r\n");
    Box.WriteFile("elsewhere/A.Prf", Settings + "Description: elsewhere\r\n");
    std::filesystem::create_directories(home);
    WriteWholeFile(home + "/Morvaset.ini", "");
    WriteWholeFile(home + "/A.Prf", OldProfile);
    StartController(Address + "block DB 2 \"MILL\" \"\" \"\"\n");
    const std::string captured =
        Lines({"# DB blocks captured from the controller", "* DB.2: Mill", SimulatedFingerprint("DB", 2, "MILL")});

    const SensorResult inHome =
        RunCaptureIn(Box / "elsewhere", {"A.Prf", "DB", "-o", "B.Prf"}, DriveCEnvironment(Box.Path()));
    EXPECT_EQ(inHome.ExitStatus, 0) << inHome.ErrorOutput;
    EXPECT_EQ(ReadWholeFile(home + "/B.Prf"), OldProfile + captured);
    const std::string program = UnderWine() ? "MorvasetCapture.exe" : "morvaset-capture";
    EXPECT_TRUE(Messages(inHome).ends_with(program + ": profile written to " + homeText + "\\B.Prf\n"))
        << inHome.ErrorOutput;

    const SensorResult here =
        RunCaptureIn(Box / "elsewhere", {".\\A.Prf", "DB", "-o", ".\\C.Prf"}, DriveCEnvironment(Box.Path()));
    EXPECT_EQ(here.ExitStatus, 0) << here.ErrorOutput;
    EXPECT_EQ(ReadWholeFile(Box / "elsewhere/C.Prf"), Settings + "Description: elsewhere\r\n" + captured);

    std::filesystem::remove(pathFile);
    const SensorResult noHome = RunCaptureIn(Box / "elsewhere", {"A.Prf", "DB"}, DriveCEnvironment(Box.Path()));
    EXPECT_EQ(noHome.ExitStatus, 1);
    EXPECT_EQ(Messages(noHome), program + ": Error 1002: File \"C:\\Prtg_Path.Txt\" not found\n");
}

}  // namespace
}  // namespace e2e
