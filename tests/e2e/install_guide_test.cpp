// The install guide's worked example and the package's sample files, run as
// the guide describes them: the result and the trace the guide shows, byte
// for byte (the guide's documentation address stands for a loopback one).
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <iterator>
#include <sstream>

#include "e2e/controller_run.h"
#include "e2e/expected_output.h"
#include "e2e/peer_process.h"
#include "e2e/sandbox.h"
#include "e2e/sensor_process.h"
#include "e2e/simulated_controller.h"

namespace e2e {
namespace {

const std::string Controller =
    "address 127.0.0.33\nclock 2024-06-03 14:01:30\npdu 240\nblock DB 1 \"\" \"\" \"\"\n"
    "block DB 10 \"RECIPE\" \"LINE1\" \"HANS\"\nblock OB 1 \"\" \"\" \"\"\n";

std::string SourceFile(const std::string& relative) {
    const char* root = std::getenv("MORVASET_SOURCE_DIR");
    return root ? ReadWholeFile(std::string(root) + "/" + relative) : std::string();
}

// The guide's lines from the first one after the marker that opens a block
// up to the block's end: an indented block (its lines without their
// blanks: four, seven within a numbered step) or a fenced one.
std::vector<std::string> BlockAfter(const std::string& guide, const std::string& marker, std::size_t indent = 4) {
    std::istringstream in(guide.substr(guide.find(marker) + marker.size()));
    const std::string blanks(indent, ' ');
    std::vector<std::string> lines;
    std::string line;
    while (std::getline(in, line) && !line.starts_with(blanks) && !line.starts_with("```")) {
    }
    if (line.starts_with("```")) {
        while (std::getline(in, line) && !line.starts_with("```")) lines.push_back(line);
        return lines;
    }
    do lines.push_back(line.substr(indent));
    while (std::getline(in, line) && line.starts_with(blanks));
    return lines;
}

class InstallGuide : public ::testing::Test {
  protected:
    void SetUp() override {
        Guide = SourceFile("docs/install.md");
        ASSERT_NE(Guide, "") << "MORVASET_SOURCE_DIR names no source tree";
    }
    std::string Guide;
};

// The package's Morvaset.ini turns the summary channels on.
TEST_F(InstallGuide, WorkedExampleGivesTheResultAndTraceTheGuideShows) {
    const std::string profile =
        Replaced(Lines(BlockAfter(Guide, "`Line1.Prf` in the home folder:")), "192.0.2.10", "127.0.0.33");
    const auto startSimulator = [](const Sandbox& box) { return StartSimulator(box, Controller); };
    const RunOutcome outcome = RunWithPeer("", profile, startSimulator, {"DB,"}, SourceFile("dist/Morvaset.ini"));
    EXPECT_EQ(outcome.Document, Lines(BlockAfter(Guide, "the parameters\n`Line1.Prf DB,` the sensor writes:")));
    EXPECT_EQ(XmlProblems(outcome.Document), "");

    // The profile of this run is A.Prf.
    std::vector<std::string> trace = BlockAfter(Guide, "For the example above:");
    for (std::string& line : trace) {
        line = "hh:mm:ss" + Replaced(Replaced(line.substr(8), "192.0.2.10", "127.0.0.33"), "Line1.Prf", "A.Prf");
    }
    EXPECT_EQ(outcome.Trace, Lines(trace));
}

// The capture's examples for the worked example's controller: the lines a
// baseline adds to Line1.Prf, then, with the baseline saved as Line1.Prf
// and data block 10 downloaded again, the standard error of the accept in
// place, the old profile kept as the backup.
TEST_F(InstallGuide, CaptureExamplesGiveWhatTheGuideShows) {
    const Sandbox box;
    box.WriteFile("Morvaset.ini", "");
    const std::string profile =
        Replaced(Lines(BlockAfter(Guide, "`Line1.Prf` in the home folder:")), "192.0.2.10", "127.0.0.55");
    box.WriteFile("Line1.Prf", profile);
    const auto startController = [&box](const std::string& recipeFields) {
        return StartSimulator(
            box,
            "address 127.0.0.55\nblock DB 1 \"\" \"\" \"\"\nblock OB 1 \"\" \"\" \"\"\n"
            "block DB 10 \"RECIPE\" \"LINE1\" \"HANS\" interface=2024-02-11 mc7=1000 sbb=20 version=1.1 " +
                recipeFields + "\n");
    };
    auto controller = startController("code=2024-03-01 checksum=1A2B load=1234");
    const SensorResult baseline = RunCaptureIn(box.Path(), {"Line1.Prf", "DB,", "-o", "Line1-new.Prf"});
    EXPECT_EQ(baseline.ExitStatus, 0) << baseline.ErrorOutput;
    const std::string captured = ReadWholeFile(box / "Line1-new.Prf");
    EXPECT_EQ(captured, profile + Lines(BlockAfter(Guide, "adds these lines to", 7)));

    controller.reset();
    controller = startController("code=2024-06-03 checksum=1A2C load=1236");
    box.WriteFile("Line1.Prf", captured);
    const SensorResult refresh = RunCaptureIn(box.Path(), {"Line1.Prf", "DB,", "--refresh"});
    EXPECT_EQ(refresh.ExitStatus, 0) << refresh.ErrorOutput;
    EXPECT_EQ(ReadWholeFile(box / "Line1.Prf.bak"), captured);
    std::string shown = Lines(BlockAfter(Guide, "data block 10 was downloaded"));
    shown = Replaced(shown, "C:\\Program Files (x86)\\PRTG Network Monitor\\Custom Sensors\\ExeXml",
                     WindowsFormOf(box.Path()));
    if (!UnderWine()) shown = Replaced(shown, "MorvasetCapture.exe", "morvaset-capture");
    std::string messages = refresh.ErrorOutput;
    if (!UnderWine()) messages = Replaced(messages, "\n", "\r\n");
    EXPECT_EQ(messages, shown);
}

// The guide's steps for PRTG as written: the capture's command line of step
// 2, its file saved as the profile (step 4), then the sensor of every type
// with the package's Morvaset.ini. A controller with system blocks too: the
// first scan finds nothing new, missing or changed, and no error.
TEST_F(InstallGuide, GuideCaptureGivesACleanFirstScanOfEveryType) {
    const Sandbox box;
    box.WriteFile("Morvaset.ini", SourceFile("dist/Morvaset.ini"));
    box.WriteFile("Line1.Prf",
                  Replaced(Lines(BlockAfter(Guide, "`Line1.Prf` in the home folder:")), "192.0.2.10", "127.0.0.56"));
    const std::unique_ptr<PeerProcess> controller =
        StartSimulator(box,
                       "address 127.0.0.56\nclock 2024-06-03 14:01:30\npdu 240\nblock OB 1 \"\" \"\" \"\"\n"
                       "block DB 1 \"\" \"\" \"\"\n"
                       "block FC 2 \"VALVES\" \"\" \"\"\nblock DB 10 \"RECIPE\" \"LINE1\" \"HANS\"\n"
                       "block SFC 46 \"STP\" \"\" \"\"\nblock SFB 4 \"TON\" \"\" \"\"\nblock SDB 0 \"\" \"\" \"\"\n");

    std::istringstream command(BlockAfter(Guide, "2. Capture:", 7).front());
    std::vector<std::string> words{std::istream_iterator<std::string>(command), std::istream_iterator<std::string>()};
    ASSERT_EQ(words.front(), "MorvasetCapture.exe");
    const SensorResult capture = RunCaptureIn(box.Path(), {words.begin() + 1, words.end()});
    ASSERT_EQ(capture.ExitStatus, 0) << capture.ErrorOutput;
    std::filesystem::rename(box / "Line1-new.Prf", box / "Line1.Prf");

    const SensorResult scan = RunSensorIn(box.Path(), {"Line1.Prf", "ALL,"});
    EXPECT_EQ(XmlProblems(scan.Output), "");
    EXPECT_EQ(scan.Output.find("<Error>"), std::string::npos) << scan.Output;
    EXPECT_NE(scan.Output.find("\r\n<Text>(SPS) Line 1 packing machine: Check/Verify Blocks for ALL,</Text>\r\n"),
              std::string::npos)
        << scan.Output;
    for (const std::string alert :
         {"Blocks not in profile", "Profile blocks missing", "Blocks changed", "Blocks not verified"}) {
        EXPECT_NE(scan.Output.find("<Channel>" + alert + "</Channel>\r\n<Unit>Count</Unit>\r\n<Value>0</Value>"),
                  std::string::npos)
            << alert;
    }
}

// The plugin example: the worked example's profile and controller, every
// type in one run; the status line and the long text, each ended by LF.
TEST_F(InstallGuide, PluginExampleGivesTheLinesAndExitStatusTheGuideShows) {
    const std::string profile =
        Replaced(Lines(BlockAfter(Guide, "`Line1.Prf` in the home folder:")), "192.0.2.10", "127.0.0.34");
    const RunOutcome outcome =
        RunAgainstController("Plugin", profile, Replaced(Controller, "127.0.0.33", "127.0.0.34"), {"ALL,"});
    std::string lines;
    for (const std::string& line :
         BlockAfter(Guide, "the parameters `Line1.Prf ALL,` the sensor\nwrites, and ends with exit status 1:"))
        lines += line + "\n";
    EXPECT_EQ(outcome.Document, lines);
    EXPECT_EQ(outcome.ExitStatus, 1);
}

// A template copied without editing describes no block: its examples are comments.
TEST_F(InstallGuide, TemplateCopiedUnchangedMarksNoBlockKnown) {
    const std::string profile =
        Replaced(SourceFile("dist/profiles/Template.Prf"), "IP-Addr....: 127.0.0.1\r\n", "IP-Addr....: 127.0.0.33\r\n");
    const RunOutcome outcome = RunAgainstController("", profile, Controller, {"OB,"});
    EXPECT_EQ(outcome.Document,
              Lines(Join({{"", "<Prtg>", "", "<Text>(SPS) Line 1 packing machine: Check/Verify Blocks for OB,</Text>"},
                          XmlChannel("OB1:", "1", "(None)"),
                          {"", "</Prtg>", ""}})));
}

// "The words are case-sensitive: profiler.prf asks for no trace." An
// address the program refuses at once keeps the runs short.
TEST(InstallGuideWords, TraceSwitchIsCaseSensitive) {
    for (const auto& [word, traced] : {std::pair{"Profiler.Prf", true}, std::pair{"profiler.prf", false}}) {
        SCOPED_TRACE(word);
        const Sandbox box;
        box.WriteFile("Morvaset.ini", "");
        box.WriteFile("A.Prf", "IP-Addr....: plc-line-1\r\nSPS-Rack...: 0\r\nSPS-Slot...: 2\r\n");
        const SensorResult result = RunSensorIn(box.Path(), {"A.Prf", "DB,", word});
        EXPECT_EQ(result.ExitStatus, 0);
        EXPECT_EQ(FileExistsAt(box / "Profiler.Trc"), traced);
    }
}

}  // namespace
}  // namespace e2e
