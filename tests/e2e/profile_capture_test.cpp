// The profile capture run as a process against the simulated controller: the
// captured profile makes every block of the controller (Done) for the sensor.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <regex>

#include "e2e/peer_process.h"
#include "e2e/sandbox.h"
#include "e2e/sensor_process.h"
#include "support/expected_text.h"

namespace e2e {
namespace {

const std::string Settings = "IP-Addr....: 127.0.0.26\r\nSPS-Rack...: 0\r\nSPS-Slot...: 2\r\n";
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
const std::string OldProfile = Settings + "Description: Line 3\r\n* OB.1: Main cycle\r\n* DB.1:\r\n* DB.11: Values\r\n"
                                          "* DB.999: Gone\r\n";
const std::vector<std::string> AllTypes = {"OB", "FB", "FC", "DB", "SFB", "SFC", "SDB"};

struct Channel {
    std::string Name;
    std::string Status;
};

std::vector<Channel> Channels(const std::string& document) {
    static const std::regex channel("<Channel>([^<]*)</Channel>\r\n<Unit>Custom</Unit>\r\n<CustomUnit>([^<]*)</CustomUnit>");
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
    void StartController(const std::string& configuration) {
        Box.WriteFile("controller.conf", configuration);
        Peer = std::make_unique<PeerProcess>(SimulatorProgram(), std::vector<std::string>{Box / "controller.conf"});
    }
    std::vector<Channel> SensorChannels(const std::string& profile, const std::string& type) {
        const SensorResult result = RunSensorIn(Box.Path(), {profile, type + ","});
        EXPECT_EQ(result.ExitStatus, 0);
        EXPECT_FALSE(Contains(result.Output, "<Error>")) << result.Output;
        return Channels(result.Output);
    }
    // A run that fails: the given exit status, nothing on standard output.
    SensorResult ExpectFailedCapture(const std::vector<std::string>& arguments, int exitStatus) {
        const SensorResult result = RunCaptureIn(Box.Path(), arguments);
        EXPECT_EQ(result.ExitStatus, exitStatus);
        EXPECT_EQ(result.Output, "");
        return result;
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

// The whole profile on standard output, the summary on standard error.
TEST_F(ProfileCapture, WholeProfileOnStandardOutput) {
    StartController(Controller);
    Box.WriteFile("A.Prf", Settings + "* DB.1:\r\n* DB.10:x\r\n* DB.11: Values\r\n* DB.999: Gone");
    const SensorResult result = RunCaptureIn(Box.Path(), {"A.Prf", "DB,SDB"});
    EXPECT_EQ(result.ExitStatus, 0);
    EXPECT_EQ(result.Output,
              Settings + "* DB.1:\r\n* DB.10:x\r\n* DB.11: Values\r\n* DB.999: Gone\r\n" +
                  Lines({"# DB blocks captured from the controller", "* DB.1: Params, Line3", "* DB.12: (no text)",
                         "* DB.100: Recipes, Product, Qa_Team", "# SDB blocks captured from the controller"}));
    EXPECT_TRUE(Contains(Messages(result),
                         "DB: 5 blocks, 3 new lines, 1 without text, 1 reference to blocks not on the controller (kept)\n"
                         "SDB: 0 blocks, 0 new lines, 0 without text\n"
                         "To edit by hand (a reference line with one character after the colon sets them): DB.10:\n"))
        << result.ErrorOutput;
}

TEST_F(ProfileCapture, RefusedBlockInformationLeavesTheBlockWithoutText) {
    StartController(Address + "block DB 10 \"VALUES\" \"\" \"\"\nblock DB 12 \"MORE\" \"\" \"\"\nfault refuse info DB 10 D209\n");
    const SensorResult result = RunCaptureIn(Box.Path(), {"A.Prf", "DB"});
    EXPECT_EQ(result.ExitStatus, 0);
    EXPECT_TRUE(result.Output.ends_with(
        Lines({"# DB blocks captured from the controller", "* DB.10: (no text)", "* DB.12: More"})))
        << result.Output;
    EXPECT_TRUE(Contains(result.ErrorOutput, ": Block-Info DB 10: SPS CPU : ")) << result.ErrorOutput;
    EXPECT_TRUE(Contains(result.ErrorOutput, "(1 block information refused)")) << result.ErrorOutput;
}

TEST_F(ProfileCapture, FailedReadsEndWithNothingWritten) {
    struct Case {
        const char* Name;
        std::string Controller;  // none: nothing listens
        std::string Profile;
        std::vector<std::string> Messages;
    };
    const std::string logo = "IP-Addr....: 127.0.0.26\r\nSPS-Rack...: 0\r\nSPS-Slot...: 0\r\nSPS-Type...: LOGO!\r\n"
                             "SPS-Local..: 01.00\r\nSPS-Remote.: 02.00\r\n";
    const std::vector<Case> cases = {
        {"refused connection", "", Settings, {"Unit Connection: SPS TCP : Connection refused"}},
        {"refused list", Controller + "fault refuse list DB D209\n", Settings, {"List Blocks of Type: SPS CPU : "}},
        {"LOGO! unit", Address + "kind logo\n", logo, {"List Blocks in AG: SPS ", "a LOGO! unit lists no blocks"}},
        {"invalid profile", "", "SPS-Rack...: 0\r\n", {"Error 1007: Profile Parameters invalid..."}},
    };
    for (const Case& c : cases) {
        Peer.reset();
        if (!c.Controller.empty()) StartController(c.Controller);
        Box.WriteFile("A.Prf", c.Profile);
        const SensorResult result = ExpectFailedCapture({"A.Prf", "OB,DB", "-o", "B.Prf"}, 1);
        for (const std::string& message : c.Messages) EXPECT_TRUE(Contains(result.ErrorOutput, message)) << c.Name << ": " << result.ErrorOutput;
        EXPECT_FALSE(FileExistsAt(Box / "B.Prf")) << c.Name;
        EXPECT_FALSE(FileExistsAt(Box / "B.Prf.capture-part")) << c.Name;
    }
}

// Answers the setup and the lists, then nothing: the run ends after one
// receive time-out, as the sensor's does.
TEST_F(ProfileCapture, ControllerThatStopsAnsweringEndsTheRun) {
    const double limitSeconds = std::getenv("MORVASET_LAUNCHER") ? 90 : 15;
    StartController(Controller + "fault stall-after 6\n");
    const SensorResult result = ExpectFailedCapture({"A.Prf", "DB"}, 1);
    EXPECT_LT(result.Seconds, limitSeconds);
    EXPECT_TRUE(Contains(result.ErrorOutput, "nothing written")) << result.ErrorOutput;
}

TEST_F(ProfileCapture, DestinationProblems) {
    StartController(Controller);
    const SensorResult ontoSource = ExpectFailedCapture({"A.Prf", "-o", "./A.Prf"}, 2);
    EXPECT_TRUE(Contains(ontoSource.ErrorOutput, "is the source profile")) << ontoSource.ErrorOutput;
    EXPECT_EQ(ReadWholeFile(Box / "A.Prf"), OldProfile);
    const SensorResult noFolder = ExpectFailedCapture({"A.Prf", "-o", "missing/B.Prf"}, 1);
    EXPECT_TRUE(Contains(noFolder.ErrorOutput, "cannot create missing/B.Prf.capture-part")) << noFolder.ErrorOutput;
}

// A source profile over 16 MiB is refused before it is read, and before
// the controller is asked (none listens here). A sparse file.
TEST_F(ProfileCapture, SourceProfileLargerThan16MiBIsRefused) {
    std::filesystem::resize_file(Box / "A.Prf", 16 * 1024 * 1024 + 1);
    const SensorResult result = ExpectFailedCapture({"A.Prf", "DB", "-o", "B.Prf"}, 1);
    const std::string program = UnderWine() ? "MorvasetCapture.exe" : "morvaset-capture";
    EXPECT_EQ(Messages(result), program + ": Error 1006: Profile A.Prf is larger than 16 MiB... no profile is that "
                                          "large: check that the first parameter names the profile\n");
    EXPECT_FALSE(FileExistsAt(Box / "B.Prf"));
    EXPECT_FALSE(FileExistsAt(Box / "B.Prf.capture-part"));
}

TEST_F(ProfileCapture, UsageOnHelpAndOnWrongArguments) {
    const std::string program = UnderWine() ? "MorvasetCapture.exe" : "morvaset-capture";
    // "/?" is the Windows way to ask.
    for (const std::string help : {"--help", "/?"}) {
        const SensorResult result = RunCaptureIn(Box.Path(), {help});
        EXPECT_EQ(result.ExitStatus, 0) << help;
        EXPECT_TRUE(result.Output.starts_with("Usage: " + program + " PROFILE [TYPES] [-o NEW_PROFILE]")) << result.Output;
    }
    for (const std::vector<std::string>& arguments :
         std::vector<std::vector<std::string>>{{}, {"A.Prf", "XB"}, {"A.Prf", "-o"}, {"A.Prf", "DB", "FB"}}) {
        SCOPED_TRACE("arguments: " + testing::PrintToString(arguments));
        const SensorResult wrong = ExpectFailedCapture(arguments, 2);
        EXPECT_TRUE(Contains(wrong.ErrorOutput, "Usage: " + program + " PROFILE")) << wrong.ErrorOutput;
    }
}

}  // namespace
}  // namespace e2e
