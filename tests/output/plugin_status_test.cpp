#include "output/plugin_status.h"

#include <gtest/gtest.h>

#include "core/run_summary.h"
#include "core/text.h"

namespace {

std::vector<FoundBlock> Blocks(int from, int to) {
    std::vector<FoundBlock> blocks;
    for (int n = from; n <= to; ++n) blocks.push_back({"DB" + std::to_string(n), ""});
    return blocks;
}

// A run of the data blocks that listed the number of blocks.
RunSummary DataBlocks(std::size_t listed) {
    RunSummary summary;
    summary.Listed[static_cast<std::size_t>(BlockTypes[3].Index)] = listed;
    return summary;
}

// Critical outranks Warning, whichever counts there are beside.
TEST(PluginStatus, StateFromTheCounts) {
    const auto with = [](std::vector<FoundBlock> SummaryBlocks::*count) {
        RunSummary summary = DataBlocks(3);
        (summary.Blocks.*count).push_back({"DB1", ""});
        return summary;
    };
    RunSummary notListed = DataBlocks(3);
    notListed.NotListed.push_back({"SFB", "refused"});
    RunSummary both = with(&SummaryBlocks::NotInProfile);
    both.Blocks.Changed.push_back({"DB2", ""});
    const struct {
        const char* Name;
        RunSummary Summary;
        PluginState State;
    } cases[] = {
        {"clean", DataBlocks(3), PluginState::Ok},
        {"not in profile", with(&SummaryBlocks::NotInProfile), PluginState::Warning},
        {"not verified", with(&SummaryBlocks::NotVerified), PluginState::Warning},
        {"type not listed", notListed, PluginState::Warning},
        {"missing", with(&SummaryBlocks::Missing), PluginState::Critical},
        {"changed", with(&SummaryBlocks::Changed), PluginState::Critical},
        {"new and changed", both, PluginState::Critical},
    };
    for (const auto& c : cases) EXPECT_EQ(StateOf(c.Summary), c.State) << c.Name;
}

// The parts of the counts above 0 in their order, ten names each at most;
// the count of blocks when every count is 0; the subject left out when empty.
TEST(PluginStatus, StatusLineNamesTheBlocksBehindEachCount) {
    const std::string clean = "not_in_profile=0;0;;0 missing=0;;0;0 changed=0;;0;0 not_verified=0;0;;0";
    RunSummary eleven = DataBlocks(11);
    eleven.Blocks.NotInProfile = Blocks(1, 11);
    RunSummary every = DataBlocks(4);
    every.Blocks = {{{"DB20", ""}}, {{"DB5", "DB.5: Valves"}}, true, {{"DB1", "load 1 -> 2"}}, {{"DB2", "why"}}};
    const struct {
        std::string Subject;
        RunSummary Summary;
        std::string Line;
    } cases[] = {
        {"Line 3", DataBlocks(123), "MORVASET OK - Line 3: 123 blocks as in the profile | blocks=123;;;0 " + clean},
        {"Line 3", DataBlocks(1), "MORVASET OK - Line 3: 1 block as in the profile | blocks=1;;;0 " + clean},
        {"", DataBlocks(0), "MORVASET OK - 0 blocks as in the profile | blocks=0;;;0 " + clean},
        {"Line 3", eleven,
         "MORVASET WARNING - Line 3: 11 not in profile (DB1, DB2, DB3, DB4, DB5, DB6, DB7, DB8, DB9, DB10 and 1 more) "
         "| blocks=11;;;0 not_in_profile=11;0;;0 missing=0;;0;0 changed=0;;0;0 not_verified=0;0;;0"},
        {"Line 3", every,
         "MORVASET CRITICAL - Line 3: 1 not in profile (DB20), 1 missing (DB5), 1 changed (DB1), 1 not verified (DB2) "
         "| blocks=4;;;0 not_in_profile=1;0;;0 missing=1;;0;0 changed=1;;0;0 not_verified=1;0;;0"},
        {"Hall | 2", DataBlocks(2), "MORVASET OK - Hall / 2: 2 blocks as in the profile | blocks=2;;;0 " + clean},
    };
    for (const auto& c : cases) EXPECT_EQ(SummaryStatusLine(c.Subject, c.Summary), c.Line);
}

// ALL: a count per listed type after the total, none for a type not listed;
// with NoChk nothing is compared, so the alert counts are left out.
TEST(PluginStatus, EveryTypeCountsEachListedType) {
    RunSummary all;
    all.AllTypes = true;
    all.Listed = {1, 2, 3, 4, std::nullopt, 0, 0};
    all.NotListed = {{"SFB", "List Blocks of Type SFB: SPS CPU : Item not available"}, {"SDB", "connection lost"}};
    EXPECT_EQ(SummaryStatusLine("Line 3", all),
              "MORVASET WARNING - Line 3: 2 types not listed (SFB, SDB) | blocks=10;;;0 ob=1;;;0 fb=2;;;0 fc=3;;;0 "
              "db=4;;;0 sfc=0;;;0 sdb=0;;;0 not_in_profile=0;0;;0 missing=0;;0;0 changed=0;;0;0 not_verified=0;0;;0");
    all.NotListed.pop_back();
    all.Compared = false;
    all.Listed[6] = 1;
    EXPECT_EQ(SummaryStatusLine("Line 3", all),
              "MORVASET WARNING - Line 3: 1 type not listed (SFB) | blocks=11;;;0 ob=1;;;0 fb=2;;;0 fc=3;;;0 db=4;;;0 "
              "sfc=0;;;0 sdb=1;;;0");
    all.NotListed.clear();
    EXPECT_EQ(SummaryStatusLine("Line 3", all),
              "MORVASET OK - Line 3: 11 blocks listed | blocks=11;;;0 ob=1;;;0 fb=2;;;0 fc=3;;;0 db=4;;;0 sfc=0;;;0 "
              "sdb=1;;;0");
}

// A line per block (and type) behind a count, in the status line's order;
// a line end in a text cannot split a line.
TEST(PluginStatus, LongTextALinePerBlock) {
    RunSummary summary = DataBlocks(4);
    summary.Blocks = {{{"DB20", ""}, {"DB21", ""}},
                      {{"DB5", "DB.5: Valves"}},
                      true,
                      {{"OB1", "checksum 1A2B -> 1A2C, load 900 -> 902"}},
                      {{"DB11", "Block-Info DB 11: SPS CPU : Item not available"}}};
    summary.NotListed = {{"SFB", "run budget used up"}};
    EXPECT_EQ(AttentionLines(summary),
              (std::vector<std::string>{"DB20: not in profile", "DB21: not in profile", "DB5: missing (* DB.5: Valves)",
                                        "OB1: changed (checksum 1A2B -> 1A2C, load 900 -> 902)",
                                        "DB11: not verified (Block-Info DB 11: SPS CPU : Item not available)",
                                        "SFB: not listed (run budget used up)"}));
    summary.Blocks = {{}, {{"DB5", "DB.5: Two\r\nlines | and a bar"}}, false, {}, {}};
    summary.NotListed.clear();
    EXPECT_EQ(AttentionLines(summary), std::vector<std::string>{"DB5: missing (* DB.5: Two??lines / and a bar)"});
}

// Every text reaches the monitor in UTF-8: one that is no valid UTF-8 (an
// ANSI profile's description, the controller's header texts) is taken as
// Windows-1252; a UTF-8 one (from a UTF-8 or UTF-16 profile) stays.
TEST(PluginStatus, TextsInUtf8) {
    const struct {
        const char* What;
        std::string Text;
        std::string Expected;
    } cases[] = {
        {"ASCII", "DB.5: Valves", "DB.5: Valves"},
        {"Windows-1252 umlauts and the euro sign", "F\xf6rder \x80 M\xdcHLE",
         "F\xc3\xb6rder \xe2\x82\xac M\xc3\x9cHLE"},
        {"an unassigned byte",
         "A\x81"
         "B",
         "A?B"},
        {"UTF-8 stays", "F\xc3\xb6rder \xe2\x86\x92", "F\xc3\xb6rder \xe2\x86\x92"},
        {"a bar and a line end beside an umlaut", "a|b\r\xfc", "a/b?\xc3\xbc"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(PluginText(c.Text), c.Expected) << c.What;
        EXPECT_TRUE(IsUtf8(PluginText(c.Text))) << c.What;
    }
}

TEST(PluginStatus, UnknownLineCarriesTheMessageAlone) {
    EXPECT_EQ(UnknownStatusLine("Line 3", "Unit Connection: SPS TCP : Connection refused"),
              "MORVASET UNKNOWN - Line 3: Unit Connection: SPS TCP : Connection refused");
    EXPECT_EQ(UnknownStatusLine("", "Error 1006: x|y\n"), "MORVASET UNKNOWN - Error 1006: x/y?");
}

}  // namespace
