// The summary channels of Summary=On: counts of the blocks the profile does
// not describe and of the described blocks the controller lacks, with the
// limits that put the sensor into Warning and Error; whole documents.
#include <gtest/gtest.h>

#include "e2e/controller_run.h"
#include "e2e/expected_output.h"
#include "e2e/peer_process.h"
#include "e2e/sandbox.h"
#include "e2e/sensor_process.h"
#include "e2e/simulated_controller.h"

namespace e2e {
namespace {

const std::string SummaryOn = "Summary=On\r\n";
const std::string Profile =
    "IP-Addr....: 127.0.0.31\r\nSPS-Rack...: 0\r\nSPS-Slot...: 2\r\nDescription: Line 1\r\n"
    "* DB.1: Recipes\r\n* DB.2: Motor data\r\n* DB.5:\r\n* OB.7: Another type\r\n";
const std::string ControllerHead = "address 127.0.0.31\nclock 2026-12-15 10:30:45\npdu 240\n";
const std::string Db1 = "block DB 1 \"\" \"\" \"\"\n";
const std::string Db2 = "block DB 2 \"\" \"\" \"\"\n";
const std::string NewDb3 = "block DB 3 \"HACK\" \"\" \"X\"\n";
const std::string BareDb4 = "block DB 4 \"\" \"\" \"\"\n";

std::vector<std::string> SummaryLines(int notInProfile, int missing) {
    return Join({XmlLimitChannel("Blocks not in profile", notInProfile, "LimitMaxWarning", NotInProfileMessage),
                 XmlLimitChannel("Profile blocks missing", missing, "LimitMaxError", MissingMessage)});
}

const std::vector<std::string> Head = {"", "<Prtg>", "", "<Text>(SPS) Line 1: Check/Verify Blocks for DB,</Text>"};
// The head whose header text names the blocks behind the summary's counts.
std::vector<std::string> HeadNaming(const std::string& names) {
    return {"", "<Prtg>", "", "<Text>(SPS) Line 1: Check/Verify Blocks for DB," + names + "</Text>"};
}
const std::vector<std::string> Foot = {"", "</Prtg>", ""};

// The reference without description (DB.5) and the one of another type
// (OB.7) describe no data block, so neither counts as missing. The header
// text names the blocks behind each count above 0, the trace each missing
// block's reference line.
TEST(SummaryChannels, NewMissingBothAndNone) {
    const struct {
        const char* Name;
        std::string Blocks;
        std::string Names;
        std::vector<std::vector<std::string>> Channels;
        std::vector<std::string> Missing;
    } cases[] = {
        {"none",
         Db1 + Db2,
         "",
         {SummaryLines(0, 0), XmlChannel("DB1: Recipes", "1", "(Done)"), XmlChannel("DB2: Motor data", "2", "(Done)")},
         {}},
        {"new",
         Db1 + Db2 + NewDb3 + BareDb4,
         " | new: DB3, DB4",
         {SummaryLines(2, 0), XmlChannel("DB1: Recipes", "1", "(Done)"), XmlChannel("DB2: Motor data", "2", "(Done)"),
          XmlChannel("DB3: Hack, X", "3", "New..."), XmlChannel("DB4:", "4", "(None)")},
         {}},
        {"missing",
         Db1,
         " | missing: DB2",
         {SummaryLines(0, 1), XmlChannel("DB1: Recipes", "1", "(Done)")},
         {"hh:mm:ss SNS Missing: * DB.2: Motor data"}},
        {"both",
         Db1 + NewDb3,
         " | new: DB3 | missing: DB2",
         {SummaryLines(1, 1), XmlChannel("DB1: Recipes", "1", "(Done)"), XmlChannel("DB3: Hack, X", "3", "New...")},
         {"hh:mm:ss SNS Missing: * DB.2: Motor data"}},
        {"no blocks of the type",
         "block OB 7 \"\" \"\" \"\"\n",
         " | missing: DB1, DB2",
         {SummaryLines(0, 2)},
         {"hh:mm:ss SNS Missing: * DB.1: Recipes", "hh:mm:ss SNS Missing: * DB.2: Motor data"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        std::vector<std::string> lines = HeadNaming(c.Names);
        for (const auto& channel : c.Channels) lines.insert(lines.end(), channel.begin(), channel.end());
        lines.insert(lines.end(), Foot.begin(), Foot.end());
        const RunOutcome outcome = RunAgainstController("Xml", Profile, ControllerHead + c.Blocks, {"DB,"}, SummaryOn);
        ExpectWholeXml(outcome, lines);
        EXPECT_TRUE(outcome.Trace.ends_with(Lines(Join({c.Missing, {"hh:mm:ss SPS Ending Connection..."}}))))
            << outcome.Trace;
    }
}

// With ,NoChk every block is (Done): none counts as not in profile.
TEST(SummaryChannels, NoCheckMarksEveryBlockDone) {
    const RunOutcome outcome =
        RunAgainstController("", Profile, ControllerHead + Db1 + NewDb3, {"DB,NoChk"}, SummaryOn);
    ExpectWholeXml(outcome,
                   Join({{"", "<Prtg>", "", "<Text>(SPS) Line 1: Edit/Modify for DB,NoChk | missing: DB2</Text>"},
                         SummaryLines(0, 1),
                         XmlChannel("DB1: Recipes", "1", "(Done)"),
                         XmlChannel("DB3:", "3", "(Done)"),
                         Foot}));
}

// Without the block list the counts would be wrong: no summary.
TEST(SummaryChannels, NoSummaryWithoutTheBlockList) {
    for (const std::string fault : {"fault refuse counts 8104\n", "fault refuse list DB D209\n"}) {
        SCOPED_TRACE(fault);
        const RunOutcome outcome = RunAgainstController("", Profile, ControllerHead + Db1 + fault, {"DB,"}, SummaryOn);
        const std::string error = fault.find("counts") != std::string::npos
                                      ? NoBlockDirectoryError
                                      : "List Blocks of Type: SPS CPU : Item not available";
        ExpectWholeXml(outcome, Join({{"", "<Prtg>"}, XmlError(error), Foot}));
    }
}

// The summary comes after every block's reads, so the errors of those reads
// stand before it, and after the header text that names the blocks the
// reads found; blocks left unread once the connection is gone are (None),
// and count.
TEST(SummaryChannels, ErrorsOfTheReadsStandBeforeTheSummary) {
    const std::string controller =
        ControllerHead + Db1 + NewDb3 + BareDb4 + "block DB 6 \"LATE\" \"\" \"\"\nfault refuse info DB 4 D209\n";
    ExpectWholeXml(
        RunAgainstController("", Profile, controller, {"DB,"}, SummaryOn),
        Join({HeadNaming(" | new: DB3, DB4, DB6 | missing: DB2 - Block-Info DB 4: SPS CPU : Item not available"),
              SummaryLines(3, 1), XmlChannel("DB1: Recipes", "1", "(Done)"), XmlChannel("DB3: Hack, X", "3", "New..."),
              XmlChannel("DB4:", "4", "(None)"), XmlChannel("DB6: Late", "6", "New..."), Foot}));

    const std::string closing =
        ControllerHead + Db1 + NewDb3 + BareDb4 + "block DB 6 \"LATE\" \"\" \"\"\nfault close-after 5\n";
    ExpectWholeXml(
        RunAgainstController("", Profile, closing, {"DB,"}, SummaryOn),
        Join({XmlHead("(SPS) Line 1: Check/Verify Blocks for DB, | new: DB3, DB4, DB6 | missing: DB2",
                      "Block-Info DB 4: SPS ISO : An error occurred during recv TCP : Connection reset by peer - 2 "
                      "blocks not read"),
              SummaryLines(3, 1), XmlChannel("DB1: Recipes", "1", "(Done)"), XmlChannel("DB3: Hack, X", "3", "New..."),
              XmlChannel("DB4:", "4", "(None)"), XmlChannel("DB6:", "6", "(None)"), Foot}));
}

// Without a Summary line, or without Morvaset.ini at all (the program file
// marks the installation), the summary channels are written: the monitor
// fixes a channel when it first sees it, so a sensor created without them
// could never alarm.
TEST(SummaryChannels, OnUnlessSwitchedOff) {
    const std::string program = UnderWine() ? "Morvaset.exe" : "morvaset";
    const std::string document =
        Lines(Join({HeadNaming(" | new: DB3"), SummaryLines(1, 0), XmlChannel("DB1: Recipes", "1", "(Done)"),
                    XmlChannel("DB2: Motor data", "2", "(Done)"), XmlChannel("DB3: Hack, X", "3", "New..."), Foot}));
    for (const char* settings : {"OutputDialect=Xml\r\nRunBudget=45\r\n", "", static_cast<const char*>(nullptr)}) {
        SCOPED_TRACE(settings ? settings : "no Morvaset.ini");
        Sandbox box;
        box.WriteFile(settings ? "Morvaset.ini" : program, settings ? settings : "");
        box.WriteFile("A.Prf", Profile);
        const std::unique_ptr<PeerProcess> simulator = StartSimulator(box, ControllerHead + Db1 + Db2 + NewDb3);
        const SensorResult result = RunSensorIn(box.Path(), {"A.Prf", "DB,"});
        EXPECT_EQ(result.Output, document);
        EXPECT_EQ(result.ExitStatus, 0);
    }
}

// Summary=Off, in any case: the Xml document without the summary channels.
// The line dialects write them as channel lines, before the block channels
// (tests/e2e/line_dialects_test.cpp has them past Statistic's ten).
TEST(SummaryChannels, OffLeavesTheXmlDocumentAsItWasTheLineDialectsHaveChannelLines) {
    const std::string controller = ControllerHead + Db1 + NewDb3;
    const std::string withoutSummary =
        Lines(Join({Head, XmlChannel("DB1: Recipes", "1", "(Done)"), XmlChannel("DB3: Hack, X", "3", "New..."), Foot}));
    EXPECT_EQ(RunAgainstController("", Profile, controller, {"DB,"}).Document, withoutSummary);
    EXPECT_EQ(RunAgainstController("Xml", Profile, controller, {"DB,"}, "summary = on\r\nSUMMARY=off\r\n").Document,
              withoutSummary);
    const std::string text = "# (SPS) Line 1: Check/Verify Blocks for DB, | new: DB3 | missing: DB2";
    EXPECT_EQ(
        RunAgainstController("Statistic", Profile, controller, {"DB,"}, SummaryOn).Document,
        Lines({text, "Message.Blocks_not_in_profile: Blocks not in profile (#)", "Statistic.Blocks_not_in_profile: 1",
               "", "Message.Profile_blocks_missing: Profile blocks missing (#)", "Statistic.Profile_blocks_missing: 1",
               "", "Message.DB1__Recipes: DB1: Recipes ((Done))", "Statistic.DB1__Recipes: 1", "",
               "Message.DB3__Hack,_X: DB3: Hack, X (New...)", "Statistic.DB3__Hack,_X: 3", "", ""}));
    EXPECT_EQ(RunAgainstController("ConText", Profile, controller, {"DB,"}, SummaryOn).Document,
              Lines({text, "ConText.Blocks_not_in_profile 1, <Blocks not in profile (#)>",
                     "ConText.Profile_blocks_missing 1, <Profile blocks missing (#)>",
                     "ConText.DB1__Recipes 1, <DB1: Recipes ((Done))>",
                     "ConText.DB3__Hack,_X 3, <DB3: Hack, X (New...)>", ""}));
}

const std::string FiftyWithoutChannel = " - 50 of 450 blocks have no channel (a sensor shows 400 at most)";
const std::string FiftyBeyond = FiftyWithoutChannel + "; the summary channels (Summary=On) count them too";
const std::string Controller450 = ControllerHead + "blocks DB 1 450 \"\" \"\" \"\"\n";

// Blocks beyond the table's 400 have no channel, but the controller lists
// them: a profile that describes one misses nothing. With ,NoChk every block
// is (Done), those beyond the table too.
TEST(SummaryChannels, BlocksBeyondTheTableAreListedAllTheSame) {
    const RunOutcome outcome =
        RunAgainstController("", Profile + "* DB.420: Beyond\r\n", Controller450, {"DB,NoChk"}, SummaryOn);
    std::vector<std::string> lines =
        Join({{"", "<Prtg>", "", "<Text>(SPS) Line 1: Edit/Modify for DB,NoChk" + FiftyBeyond + "</Text>"},
              SummaryLines(0, 0),
              XmlChannel("DB1: Recipes", "1", "(Done)"),
              XmlChannel("DB2: Motor data", "2", "(Done)")});
    for (int n = 3; n <= 400; ++n) {
        const auto channel = XmlChannel("DB" + std::to_string(n) + ":", std::to_string(n), "(Done)");
        lines.insert(lines.end(), channel.begin(), channel.end());
    }
    lines.insert(lines.end(), Foot.begin(), Foot.end());
    ExpectWholeXml(outcome, lines);
}

// A profile that describes DB 1 to 400 and DB 450 (and optionally 401 to
// 449) of a controller with 450: nothing is read of the blocks beyond the
// table, the profile alone decides whether they count. The header text says
// that 50 blocks have no channel, with or without the summary, and that the
// summary channels count them only where they are written.
TEST(SummaryChannels, BlocksBeyondTheTableCountUnlessTheProfileDescribesThem) {
    const auto profileUpTo = [](int last) {
        std::string profile = "IP-Addr....: 127.0.0.31\r\nSPS-Rack...: 0\r\nSPS-Slot...: 2\r\nDescription: Line 1\r\n";
        for (int n = 1; n <= last; ++n)
            profile += "* DB." + std::to_string(n) + ": Block " + std::to_string(n) + "\r\n";
        return profile + "* DB.450: Last\r\n";
    };
    const auto document = [](const std::vector<std::string>& summary, const std::string& names) {
        const std::string beyond = summary.empty() ? FiftyWithoutChannel : FiftyBeyond;
        std::vector<std::string> lines =
            Join({{"", "<Prtg>", "", "<Text>(SPS) Line 1: Check/Verify Blocks for DB," + beyond + names + "</Text>"},
                  summary});
        for (int n = 1; n <= 400; ++n) {
            const std::string number = std::to_string(n);
            const auto channel = XmlChannel("DB" + number + ": Block " + number, number, "(Done)");
            lines.insert(lines.end(), channel.begin(), channel.end());
        }
        lines.insert(lines.end(), Foot.begin(), Foot.end());
        return lines;
    };
    // DB 401 to 449: a new block beyond the table warns.
    ExpectWholeXml(
        RunAgainstController("", profileUpTo(400), Controller450, {"DB,"}, SummaryOn),
        document(SummaryLines(49, 0),
                 " | new: DB401, DB402, DB403, DB404, DB405, DB406, DB407, DB408, DB409, DB410 and 39 more"));
    ExpectWholeXml(RunAgainstController("", profileUpTo(449), Controller450, {"DB,"}, SummaryOn),
                   document(SummaryLines(0, 0), ""));
    ExpectWholeXml(RunAgainstController("", profileUpTo(400), Controller450, {"DB,"}), document({}, ""));
}

}  // namespace
}  // namespace e2e
