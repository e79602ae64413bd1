// Documents of runs with many errors, and traces of runs that overlap:
// whole documents and whole traces.
#include <gtest/gtest.h>

#include <set>
#include <thread>

#include "e2e/controller_run.h"
#include "e2e/expected_output.h"
#include "e2e/peer_process.h"
#include "e2e/sandbox.h"
#include "e2e/sensor_process.h"
#include "e2e/simulated_controller.h"

namespace e2e {
namespace {

std::size_t TextCharacters(const std::string& document) {
    const std::size_t start = document.find("<Text>");
    const std::size_t end = document.find("</Text>");
    if (start == std::string::npos || end == std::string::npos) return 0;
    return end - start - 6;  // the text is ASCII: characters beyond it are references
}

std::size_t Occurrences(const std::string& text, const std::string& part) {
    std::size_t count = 0;
    for (std::size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) ++count;
    return count;
}

// A controller that refuses every one of its 120 blocks' information: each
// block is not verified, which the summary counts (Warning); the one text
// names ten of them and five of the 120 errors, and the run is no error for
// the monitor, so that a change elsewhere would still show.
TEST(ErrorDocuments, OneHundredTwentyRefusedBlockHeaders) {
    constexpr int Blocks = 120;
    std::string controller = "address 127.0.0.61\nclock 2026-12-15 10:30:45\npdu 240\nblocks DB 1 120 \"\" \"\" \"\"\n";
    std::string profile = "IP-Addr....: 127.0.0.61\r\nSPS-Rack...: 0\r\nSPS-Slot...: 2\r\nDescription: Line 9\r\n";
    for (int n = 1; n <= Blocks; ++n) {
        controller += "fault refuse info DB " + std::to_string(n) + " D209\n";
        profile += "* DB." + std::to_string(n) + ": Block " + std::to_string(n) + "\r\n" +
                   SimulatedFingerprint("DB", static_cast<unsigned>(n)) + "\r\n";
    }
    const RunOutcome outcome = RunAgainstController("Xml", profile, controller, {"DB,"}, "Summary=On\r\n");

    std::string errors;
    for (int n = 1; n <= 5; ++n)
        errors +=
            (n == 1 ? "" : "; ") + std::string("Block-Info DB ") + std::to_string(n) + ": SPS CPU : Item not available";
    const std::string text =
        "(SPS) Line 9: Check/Verify Blocks for DB, | not verified: DB1, DB2, DB3, DB4, DB5, DB6, DB7, DB8, DB9, DB10 "
        "and 110 more - 120 errors: " +
        errors + " and 115 more";
    std::vector<std::string> lines =
        Join({{"", "<Prtg>", "", "<Text>" + text + "</Text>"},
              XmlLimitChannel("Blocks not in profile", 0, "LimitMaxWarning", NotInProfileMessage),
              XmlLimitChannel("Profile blocks missing", 0, "LimitMaxError", MissingMessage),
              XmlLimitChannel("Blocks changed", 0, "LimitMaxError", ChangedMessage),
              XmlLimitChannel("Blocks not verified", Blocks, "LimitMaxWarning", NotVerifiedMessage)});
    for (int n = 1; n <= Blocks; ++n) {
        lines = Join({lines, XmlChannel("DB" + std::to_string(n) + ": Block " + std::to_string(n), std::to_string(n),
                                        "(Done)")});
    }
    ExpectWholeXml(outcome, Join({lines, {"", "</Prtg>", ""}}));
    EXPECT_EQ(Occurrences(outcome.Document, "<Text>"), 1U);
    EXPECT_EQ(Occurrences(outcome.Document, "<Error>"), 0U);
    EXPECT_LE(TextCharacters(outcome.Document), 2000U);
    EXPECT_EQ(Occurrences(outcome.Trace, "SPS Block-Info DB "), static_cast<std::size_t>(Blocks));
}

// The line dialects name five errors and count the rest; the blocks that
// the controller refused are new to the profile, and named as such.
TEST(ErrorDocuments, LineDialectsNameFiveErrors) {
    std::string controller = "address 127.0.0.61\nclock 2026-12-15 10:30:45\npdu 240\nblocks DB 1 7 \"\" \"\" \"\"\n";
    for (int n = 1; n <= 7; ++n) controller += "fault refuse info DB " + std::to_string(n) + " D209\n";
    const std::string profile =
        "IP-Addr....: 127.0.0.61\r\nSPS-Rack...: 0\r\nSPS-Slot...: 2\r\nDescription: Line 9\r\n";
    std::vector<std::string> errorLines;
    for (int n = 1; n <= 5; ++n)
        errorLines.push_back("# Error: Block-Info DB " + std::to_string(n) + ": SPS CPU : Item not available");
    errorLines.push_back("# Error: ... and 2 more");
    std::vector<std::string> channels;
    for (int n = 1; n <= 7; ++n)
        channels.push_back("ConText.DB" + std::to_string(n) + "_ " + std::to_string(n) + ", <DB" + std::to_string(n) +
                           ": ((None))>");
    const RunOutcome outcome = RunAgainstController("ConText", profile, controller, {"DB,"});
    EXPECT_EQ(outcome.Document,
              Lines(Join({{"# (SPS) Line 9: Check/Verify Blocks for DB, | new: DB1, DB2, DB3, DB4, DB5, DB6, DB7"},
                          errorLines,
                          channels,
                          {""}})));
    EXPECT_EQ(outcome.ExitStatus, 0);
}

// Several traced runs at once, against two controllers: Profiler.Trc holds
// one whole run's trace, as that run alone writes it, and no run's own file
// is left.
TEST(OverlappingTraces, ProfilerTrcHoldsOneWholeRun) {
    Sandbox box;
    box.WriteFile("a.conf", "address 127.0.0.62\nclock 2026-12-15 10:30:45\npdu 240\nblocks DB 1 60 \"A\" \"\" \"\"\n");
    box.WriteFile("b.conf", "address 127.0.0.63\nclock 2026-12-15 10:30:45\npdu 240\nblocks DB 1 90 \"B\" \"\" \"\"\n");
    const PeerProcess a(SimulatorProgram(), {box / "a.conf"});
    const PeerProcess b(SimulatorProgram(), {box / "b.conf"});
    box.WriteFile("Morvaset.ini", "OutputDialect=Xml\r\n");
    box.WriteFile("A.Prf", ProfileSettingsFor("127.0.0.62"));
    box.WriteFile("B.Prf", ProfileSettingsFor("127.0.0.63"));
    const auto run = [&](const std::string& profile) {
        return RunSensorIn(box.Path(), {profile, "DB,", "Profiler.Prf"}).ExitStatus;
    };
    // Each run alone: its whole trace.
    std::set<std::string> wholeTraces;
    for (const std::string profile : {"A.Prf", "B.Prf"}) {
        ASSERT_EQ(run(profile), 0);
        wholeTraces.insert(MaskTimeStamps(ReadWholeFile(box / "Profiler.Trc")));
    }
    ASSERT_EQ(wholeTraces.size(), 2U);

    for (int round = 0; round < 3; ++round) {
        SCOPED_TRACE(round);
        std::vector<int> statuses(5, -1);
        std::vector<std::thread> runs;
        for (int i = 0; i < 5; ++i) runs.emplace_back([&, i] { statuses[i] = run(i % 2 == 0 ? "A.Prf" : "B.Prf"); });
        for (std::thread& thread : runs) thread.join();
        EXPECT_EQ(statuses, std::vector<int>(5, 0));
        const std::string trace = MaskTimeStamps(ReadWholeFile(box / "Profiler.Trc"));
        EXPECT_TRUE(wholeTraces.contains(trace)) << trace;
        for (const std::string& name : FilesIn(box.Path())) EXPECT_FALSE(name.ends_with(".part")) << name;
    }
}

}  // namespace
}  // namespace e2e
