// Summary=Only: a run of one type writes its header text and the summary
// channels, and no block channel, so a type with hundreds of blocks stays
// within the monitor's channels per sensor; whole documents in each dialect
// and the requests the simulated controller served.
#include <gtest/gtest.h>

#include "e2e/controller_run.h"
#include "e2e/expected_output.h"

namespace e2e {
namespace {

const std::string SummaryOnly = "Summary=Only\r\n";
const std::string ProfileHead =
    "IP-Addr....: 127.0.0.36\r\nSPS-Rack...: 0\r\nSPS-Slot...: 2\r\nDescription: Line 6\r\n"
    "* DB.1: Recipes\r\n* DB.2: Motor data\r\n";
const std::string Db1Fingerprint =
    "= DB.1: code 2024-05-05, interface 2024-05-04, checksum D000, load 1234, mc7 1000, local 0, sbb 20, "
    "version 1.1, language DB, flags 01, name \"\", family \"\", author \"\"\r\n";
const std::string ControllerHead = "address 127.0.0.36\nclock 2026-12-15 10:30:45\npdu 240\n";
const std::string Db1 =
    "block DB 1 \"\" \"\" \"\" checksum=D001 code=2024-05-05 interface=2024-05-04 load=1234 mc7=1000 local=0 sbb=20 "
    "version=1.1 language=DB flags=01\n";
// DB 1 changed since its fingerprint, DB 2 gone, two new blocks (one with header texts).
const std::string Controller = ControllerHead + Db1 + "block DB 3 \"HACK\" \"\" \"X\"\nblock DB 4 \"\" \"\" \"\"\n";

std::vector<std::string> Head(const std::string& text) {
    return {"", "<Prtg>", "", "<Text>(SPS) Line 6: " + text + "</Text>"};
}
const std::vector<std::string> Foot = {"", "</Prtg>", ""};

std::vector<std::string> Summary(int notInProfile, int missing) {
    return Join({XmlLimitChannel("Blocks not in profile", notInProfile, "LimitMaxWarning", NotInProfileMessage),
                 XmlLimitChannel("Profile blocks missing", missing, "LimitMaxError", MissingMessage)});
}

std::string Requests(const std::vector<std::string>& requests) {
    std::string lines;
    for (const std::string& request : requests) lines += "127.0.0.36 1 " + request + "\n";
    return lines;
}

// No header texts are read: a new block counts whatever its texts, and only
// a fingerprinted block's information is asked for.
TEST(SummaryOnly, TheSummaryChannelsAloneAndOnlyTheChecksRead) {
    RunOutcome outcome = RunAgainstController("Xml", ProfileHead, Controller, {"DB,"}, SummaryOnly);
    ExpectWholeXml(outcome,
                   Join({Head("Check/Verify Blocks for DB, | new: DB3, DB4 | missing: DB2"), Summary(2, 1), Foot}));
    const std::string listed = Requests({"setup", "clock", "block-counts", "block-list DB"});
    EXPECT_EQ(outcome.Requests, listed);

    outcome = RunAgainstController("Xml", ProfileHead + Db1Fingerprint, Controller, {"DB,"}, SummaryOnly);
    ExpectWholeXml(
        outcome,
        Join(
            {Head(
                 "Check/Verify Blocks for DB, | new: DB3, DB4 | missing: DB2 | changed: DB1 (checksum D000 -&gt; D001)"),
             Summary(2, 1), XmlLimitChannel("Blocks changed", 1, "LimitMaxError", ChangedMessage),
             XmlLimitChannel("Blocks not verified", 0, "LimitMaxWarning", NotVerifiedMessage), Foot}));
    // Read twice: a change shows only when both reads agree.
    EXPECT_EQ(outcome.Requests, listed + Requests({"block-info DB 1", "block-info DB 1"}));

    // With ,NoChk every block is (Done), none is read; the missing one still counts.
    outcome = RunAgainstController("Xml", ProfileHead + Db1Fingerprint, Controller, {"DB,NoChk"}, SummaryOnly);
    ExpectWholeXml(outcome,
                   Join({Head("Edit/Modify for DB,NoChk | missing: DB2"), Summary(0, 1),
                         XmlLimitChannel("Blocks changed", 0, "LimitMaxError", ChangedMessage),
                         XmlLimitChannel("Blocks not verified", 0, "LimitMaxWarning", NotVerifiedMessage), Foot}));
    EXPECT_EQ(outcome.Requests, listed);
}

// The line dialects write the summary channels as channel lines, as
// Summary=On does before the block channels.
TEST(SummaryOnly, ChannelLinesInTheLineDialects) {
    const std::string text = "# (SPS) Line 6: Check/Verify Blocks for DB, | new: DB3, DB4 | missing: DB2";
    EXPECT_EQ(
        RunAgainstController("Statistic", ProfileHead, Controller, {"DB,"}, SummaryOnly).Document,
        Lines({text, "Message.Blocks_not_in_profile: Blocks not in profile (#)", "Statistic.Blocks_not_in_profile: 2",
               "", "Message.Profile_blocks_missing: Profile blocks missing (#)", "Statistic.Profile_blocks_missing: 1",
               "", ""}));
    EXPECT_EQ(RunAgainstController("ConText", ProfileHead, Controller, {"DB,"}, SummaryOnly).Document,
              Lines({text, "ConText.Blocks_not_in_profile 2, <Blocks not in profile (#)>",
                     "ConText.Profile_blocks_missing 1, <Profile blocks missing (#)>", ""}));
}

// 450 data blocks, none described: two channels, every block counted, and
// no word of blocks without a channel, as none has one.
TEST(SummaryOnly, ManyBlocksStayTwoChannels) {
    const RunOutcome outcome = RunAgainstController(
        "Xml", "IP-Addr....: 127.0.0.36\r\nSPS-Rack...: 0\r\nSPS-Slot...: 2\r\nDescription: Line 6\r\n",
        ControllerHead + "blocks DB 1 450 \"\" \"\" \"\"\n", {"DB,"}, SummaryOnly);
    ExpectWholeXml(
        outcome, Join({Head("Check/Verify Blocks for DB, | new: DB1, DB2, DB3, DB4, DB5, DB6, DB7, DB8, DB9, DB10 and "
                            "440 more"),
                       Summary(450, 0), Foot}));
}

// Without the block list nothing is summed up: the error alone.
TEST(SummaryOnly, TheErrorAloneWithoutTheBlockList) {
    ExpectWholeXml(
        RunAgainstController("Xml", ProfileHead, Controller + "fault refuse list DB D209\n", {"DB,"}, SummaryOnly),
        Join({{"", "<Prtg>"}, XmlError("List Blocks of Type: SPS CPU : Item not available"), Foot}));
}

}  // namespace
}  // namespace e2e
