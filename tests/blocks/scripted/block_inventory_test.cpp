#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <fstream>

#include "blocks/block_channels.h"
#include "blocks/fill_block_table.h"
#include "blocks/merge_block_references.h"
#include "plc/s7_client.h"
#include "plc/scripted/scripted_library.h"
#include "core/argument_line.h"
#include "support/capture_context.h"

namespace {

class BlockInventoryTest : public ScriptedTest {
protected:
    void SetUp() override {
        ScriptedTest::SetUp();
        run.StartTrace();
        run.Ctx.Client = NewClient();
        UseArguments("A.Prf DB, ");
    }
    void UseArguments(const std::string& line) {
        run.Ctx.ArgumentLine = line;
        run.Ctx.BlockTypeWord = BlockTypeWord(line);
        run.Ctx.BlockTypeIndex = BlockTypeIndex(line);
    }
    std::vector<std::string> UsedEntries() const {
        std::vector<std::string> used;
        for (const std::string& entry : run.Ctx.Blocks) {
            if (!entry.empty()) used.push_back(entry);
        }
        return used;
    }
    CapturedRun run;
};

TEST_F(BlockInventoryTest, EntriesInTheDeliveredOrder) {
    Script().Counts.DBCount = 3;
    Script().Numbers = {10, 1, 65535};
    FillBlockTable(run.Ctx);
    EXPECT_EQ(UsedEntries(), (std::vector<std::string>{"DB.10:", "DB.1:", "DB.65535:"}));
    EXPECT_EQ(Script().Calls.back(), "ListBlocksOfType 65 3");
    EXPECT_EQ(run.Trace(), Lines({"hh:mm:ss SPS List Blocks in AG: OK", "hh:mm:ss SPS List Blocks of Type: OK"}));
}

// No blocks of the type, or a word that names no type: nothing is asked and
// nothing is reported as an error.
TEST_F(BlockInventoryTest, CapacityZeroIsAnEmptyTypeNotAnError) {
    for (const std::string line : {"A.Prf DB, ", "A.Prf ob, "}) {
        ResetScript();
        UseArguments(line);
        Script().Counts.OBCount = 5;
        Script().Numbers = {1};
        run.Ctx.ErrorFlag = false;
        FillBlockTable(run.Ctx);
        EXPECT_TRUE(UsedEntries().empty());
        EXPECT_EQ(Script().Calls.back(), "ListBlocks");
        EXPECT_FALSE(run.Ctx.ErrorFlag);
    }
    EXPECT_EQ(run.Output(), "");
}

TEST_F(BlockInventoryTest, CountAboveTheBufferAsksForAtMost8192) {
    Script().Counts.DBCount = 9000;
    FillBlockTable(run.Ctx);
    EXPECT_EQ(Script().Calls.back(), "ListBlocksOfType 65 8192");
}

TEST_F(BlockInventoryTest, MoreBlocksThanTheTableKeepsTheFirst400AndTracesTheRest) {
    Script().Counts.FBCount = 450;
    for (std::uint16_t n = 1; n <= 450; ++n) Script().Numbers.push_back(n);
    UseArguments("A.Prf FB, ");
    FillBlockTable(run.Ctx);
    EXPECT_EQ(UsedEntries().size(), 400u);
    EXPECT_EQ(run.Ctx.Blocks[399], "FB.400:");
    EXPECT_EQ(run.Trace(), Lines({"hh:mm:ss SPS List Blocks in AG: OK", "hh:mm:ss SPS List Blocks of Type: OK",
                                  "hh:mm:ss SNS Block table full: 50 blocks left out"}));
}

TEST_F(BlockInventoryTest, RefusedCountsOrNumbersLeaveTheTableEmpty) {
    Script().ListBlocksResult = 0x00C00000;
    FillBlockTable(run.Ctx);
    EXPECT_EQ(Script().Calls.back(), "ListBlocks");
    Script().ListBlocksResult = 0;
    Script().Counts.DBCount = 2;
    Script().Numbers = {1, 2};
    Script().ListOfTypeResult = 0x00C00000;
    FillBlockTable(run.Ctx);
    EXPECT_TRUE(UsedEntries().empty());
    EXPECT_EQ(run.Output(), Lines({"<Error>1</Error>", "<Text>List Blocks in AG: SPS CPU : text of 12582912</Text>", "",
                                   "<Error>1</Error>", "<Text>List Blocks of Type: SPS CPU : text of 12582912</Text>",
                                   ""}));
}

// A described, a new, a bare block whose read fails right after, and a block
// without usable texts: nothing of one block's texts carries over.
TEST_F(BlockInventoryTest, ChannelsWithTheirStatusAndFailedReadsBetweenThem) {
    run.Ctx.Blocks[0] = "DB.1: From the profile";
    run.Ctx.Blocks[1] = "DB.2:";
    run.Ctx.Blocks[2] = "DB.3:";
    run.Ctx.Blocks[3] = "DB.4:";
    Script().Infos[2] = {"SIEMENS", "PROG", "VALVES"};
    Script().InfoResults[3] = 0x00C00000;
    Script().Infos[4] = {"1ST", "", " "};
    WriteHeaderText(run.Ctx);
    WriteBlockChannels(run.Ctx);
    EXPECT_EQ(run.Output(),
              Lines({"", "<Text>(SPS) : Check/Verify Blocks for DB,</Text>", "", "<Result><Channel>DB1: From the profile</Channel>",
                     "<Unit>Custom</Unit>", "<CustomUnit>(Done)</CustomUnit>", "<Value>1</Value></Result>", "",
                     "<Result><Channel>DB2: Valves, Prog, Siemens</Channel>", "<Unit>Custom</Unit>",
                     "<CustomUnit>New...</CustomUnit>", "<Value>2</Value></Result>", "<Error>1</Error>",
                     "<Text>Block-Info DB 3: SPS CPU : text of 12582912</Text>", "", "", "<Result><Channel>DB3:</Channel>",
                     "<Unit>Custom</Unit>", "<CustomUnit>(None)</CustomUnit>", "<Value>3</Value></Result>", "",
                     "<Result><Channel>DB4:</Channel>", "<Unit>Custom</Unit>", "<CustomUnit>(None)</CustomUnit>",
                     "<Value>4</Value></Result>"}));
    EXPECT_EQ(run.Trace(), Lines({"hh:mm:ss SPS Block-Info DB 2: OK", "hh:mm:ss SPS Update: DB.2: Valves, Prog, Siemens",
                                  "hh:mm:ss SPS Block-Info DB 3 --> SPS CPU : text of 12582912",
                                  "hh:mm:ss SPS Block-Info DB 4: OK"}));
    EXPECT_EQ(run.Ctx.Blocks[1], "DB.2: Valves, Prog, Siemens");
    EXPECT_EQ(run.Ctx.ChannelCount, 4);
}

// A record of another block than the one asked for (a repeated answer here)
// would shift every later description: reported once, nothing more asked.
TEST_F(BlockInventoryTest, AnswerOutOfStepEndsTheReads) {
    for (std::size_t i = 0; i < 4; ++i) run.Ctx.Blocks[i] = "DB." + std::to_string(10 + i) + ":";
    Script().Infos[10] = {"", "", "PUMPS"};
    Script().Infos[11] = {"", "", "VALVES"};
    Script().AnsweredNumbers[11] = 10;
    WriteBlockChannels(run.Ctx);
    EXPECT_EQ(run.Output(),
              Lines({"", "<Result><Channel>DB10: Pumps</Channel>", "<Unit>Custom</Unit>", "<CustomUnit>New...</CustomUnit>",
                     "<Value>10</Value></Result>", "<Error>1</Error>",
                     "<Text>Block-Info DB 11: SPS Answer out of step (block 10 received)</Text>", "", "",
                     "<Result><Channel>DB11:</Channel>", "<Unit>Custom</Unit>", "<CustomUnit>(None)</CustomUnit>",
                     "<Value>11</Value></Result>", "", "<Result><Channel>DB12:</Channel>", "<Unit>Custom</Unit>",
                     "<CustomUnit>(None)</CustomUnit>", "<Value>12</Value></Result>", "",
                     "<Result><Channel>DB13:</Channel>", "<Unit>Custom</Unit>", "<CustomUnit>(None)</CustomUnit>",
                     "<Value>13</Value></Result>"}));
    EXPECT_EQ(run.Trace(), Lines({"hh:mm:ss SPS Block-Info DB 10: OK", "hh:mm:ss SPS Update: DB.10: Pumps",
                                  "hh:mm:ss SPS Block-Info DB 11 --> SPS Answer out of step (block 10 received)"}));
    EXPECT_EQ(Script().Calls, (std::vector<std::string>{"Create", "GetAgBlockInfo 65 10", "GetAgBlockInfo 65 11"}));
    EXPECT_TRUE(run.Ctx.ConnectionLost);
    EXPECT_TRUE(run.Ctx.BrokenAnswer);
}

// The run budget is checked before each request; once it is used up, one
// error names what is left unread and nothing more is asked.
TEST_F(BlockInventoryTest, RunBudgetUsedUpBeforeOrDuringTheList) {
    const struct {
        double Seconds;
        int Budget;
        std::vector<std::string> Calls;
    } cases[] = {
        {45, 45, {"Create"}},
        {44, 45, {"Create", "ListBlocks"}},
        {1e6, 0, {"Create", "ListBlocks", "SetParam 32 0", "ListBlocksOfType 65 2"}},  // no budget
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Seconds);
        ResetScript();
        CapturedRun attempt;
        attempt.Ctx.Client = NewClient();
        attempt.Ctx.BlockTypeWord = "DB";
        attempt.Ctx.BlockTypeIndex = 3;
        attempt.Ctx.TimeSource = &ScriptedClock();
        attempt.Ctx.RunBudgetSeconds = c.Budget;
        Script().Seconds = c.Seconds;
        Script().SecondsPerRequest = 1;
        Script().Counts.DBCount = 2;
        Script().Numbers = {1, 2};
        FillBlockTable(attempt.Ctx);
        EXPECT_EQ(Script().Calls, c.Calls);
        const bool listed = c.Budget == 0;
        EXPECT_EQ(attempt.Ctx.Blocks[0], listed ? "DB.1:" : "");
        EXPECT_EQ(attempt.Output(), listed ? "" : Lines({"<Error>1</Error>",
                                                         "<Text>Run budget of 45 s used up: block list not read</Text>",
                                                         ""}));
    }
}

// The list gets what is left of the budget as its own time limit; a list cut
// short by it keeps the numbers read, says how far it came and is not taken
// as complete (no summary is made from it).
TEST_F(BlockInventoryTest, ListCutShortByTheBudget) {
    run.Ctx.TimeSource = &ScriptedClock();
    run.Ctx.RunBudgetSeconds = 45;
    Script().Seconds = 10;
    Script().SecondsPerRequest = 1;
    Script().Counts.DBCount = 300;
    Script().Numbers = {7, 3};
    Script().ListOfTypeResult = ListTimeUpResult;
    FillBlockTable(run.Ctx);
    EXPECT_EQ(Script().Calls, (std::vector<std::string>{"Create", "ListBlocks", "SetParam 32 34000",
                                                        "ListBlocksOfType 65 300"}));
    EXPECT_EQ(UsedEntries(), (std::vector<std::string>{"DB.7:", "DB.3:"}));
    EXPECT_FALSE(run.Ctx.BlockListRead);
    EXPECT_TRUE(run.Ctx.RunBudgetUsedUp);
    const std::string message = "Run budget of 45 s used up: block list not complete (2 of 300 numbers read)";
    EXPECT_EQ(run.Output(), Lines({"<Error>1</Error>", "<Text>" + message + "</Text>", ""}));
    EXPECT_EQ(run.Trace(), Lines({"hh:mm:ss SPS List Blocks in AG: OK", "hh:mm:ss SNS " + message}));
}

// A list that is not the answer to its request, or contradicts itself, is
// reported once as a broken answer: no entry is written, nothing more is
// asked and nothing of the run is summed up.
TEST_F(BlockInventoryTest, BrokenListAnswers) {
    const struct {
        const char* Name;
        int Counted;
        std::vector<std::uint16_t> Numbers;
        int Result;
        std::string Error;
    } cases[] = {
        {"a number twice", 3, {32, 5, 32}, 0, "SPS Broken answer (DB32 listed twice)"},
        {"fewer than counted", 300, {1, 2}, 0, "SPS Broken answer (2 numbers listed, 300 counted)"},
        {"answer out of step", 2, {1, 2}, AnswerOutOfStepResult, "SPS CPU : text of 41943040"},
        {"twice and cut short by the budget", 300, {4, 4}, ListTimeUpResult, "SPS Broken answer (DB4 listed twice)"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        ResetScript();
        CapturedRun attempt;
        attempt.StartTrace();
        attempt.Ctx.Client = NewClient();
        attempt.Ctx.BlockTypeWord = "DB";
        attempt.Ctx.BlockTypeIndex = 3;
        Script().Counts.DBCount = c.Counted;
        Script().Numbers = c.Numbers;
        Script().ListOfTypeResult = c.Result;
        FillBlockTable(attempt.Ctx);
        EXPECT_TRUE(std::all_of(attempt.Ctx.Blocks.begin(), attempt.Ctx.Blocks.end(),
                                [](const std::string& entry) { return entry.empty(); }));
        EXPECT_TRUE(attempt.Ctx.ListedBlocks.empty());
        EXPECT_FALSE(attempt.Ctx.BlockListRead);
        EXPECT_TRUE(attempt.Ctx.ConnectionLost);
        EXPECT_TRUE(attempt.Ctx.BrokenAnswer);
        EXPECT_EQ(attempt.Output(), Lines({"<Error>1</Error>", "<Text>List Blocks of Type: " + c.Error + "</Text>", ""}));
        EXPECT_EQ(attempt.Trace(), Lines({"hh:mm:ss SPS List Blocks in AG: OK",
                                          "hh:mm:ss SPS List Blocks of Type --> " + c.Error}));
    }
}

// Described entries need no read and do not count among the unread.
TEST_F(BlockInventoryTest, RunBudgetUsedUpAmongTheReadsLeavesTheRestWithoutTexts) {
    for (std::size_t i = 0; i < 6; ++i) {
        run.Ctx.Blocks[i] = "DB." + std::to_string(i + 1) + ":";
        Script().Infos[static_cast<int>(i + 1)] = {"", "", "DATA"};
    }
    run.Ctx.Blocks[1] = "DB.2: Known";
    run.Ctx.TimeSource = &ScriptedClock();
    run.Ctx.RunBudgetSeconds = 10;
    Script().Seconds = 7;
    Script().SecondsPerRequest = 1;
    WriteBlockChannels(run.Ctx);
    EXPECT_EQ(Script().Calls, (std::vector<std::string>{"Create", "GetAgBlockInfo 65 1", "GetAgBlockInfo 65 3",
                                                        "GetAgBlockInfo 65 4"}));
    const auto channel = [](const std::string& name, int number, const std::string& unit) {
        return Lines({"", "<Result><Channel>" + name + "</Channel>", "<Unit>Custom</Unit>",
                      "<CustomUnit>" + unit + "</CustomUnit>", "<Value>" + std::to_string(number) + "</Value></Result>"});
    };
    EXPECT_EQ(run.Output(), channel("DB1: Data", 1, "New...") + channel("DB2: Known", 2, "(Done)") +
                                channel("DB3: Data", 3, "New...") + channel("DB4: Data", 4, "New...") +
                                Lines({"<Error>1</Error>", "<Text>Run budget of 10 s used up: 2 blocks not read</Text>",
                                       ""}) +
                                channel("DB5:", 5, "(None)") + channel("DB6:", 6, "(None)"));
    EXPECT_EQ(run.Trace(), Lines({"hh:mm:ss SPS Block-Info DB 1: OK", "hh:mm:ss SPS Update: DB.1: Data",
                                  "hh:mm:ss SPS Block-Info DB 3: OK", "hh:mm:ss SPS Update: DB.3: Data",
                                  "hh:mm:ss SPS Block-Info DB 4: OK", "hh:mm:ss SPS Update: DB.4: Data",
                                  "hh:mm:ss SNS Run budget of 10 s used up: 2 blocks not read"}));
}

TEST_F(BlockInventoryTest, NoCheckReadsNothingAndMarksEveryBlockDone) {
    UseArguments("A.Prf DB,NoChk ");
    run.Ctx.Settings.Description = "Line 3";
    run.Ctx.Blocks[0] = "DB.7:";
    WriteHeaderText(run.Ctx);
    WriteBlockChannels(run.Ctx);
    EXPECT_EQ(run.Output(), Lines({"", "<Text>(SPS) Line 3: Edit/Modify for DB,NoChk</Text>", "",
                                   "<Result><Channel>DB7:</Channel>", "<Unit>Custom</Unit>",
                                   "<CustomUnit>(Done)</CustomUnit>", "<Value>7</Value></Result>"}));
    EXPECT_EQ(Script().Calls, (std::vector<std::string>{"Create"}));
}

// A profile in a temporary file, removed with it.
class TemporaryProfile {
public:
    explicit TemporaryProfile(const std::string& content) {
        char name[] = "/tmp/morvaset-profile-XXXXXX";
        const int fd = mkstemp(name);
        if (fd >= 0) close(fd);
        Path = name;
        std::ofstream(Path, std::ios::binary) << content;
    }
    ~TemporaryProfile() { std::remove(Path.c_str()); }
    TemporaryProfile(const TemporaryProfile&) = delete;
    TemporaryProfile& operator=(const TemporaryProfile&) = delete;
    std::string Path;
};

// The block layer from the list to the channels, DB 1 to count listed.
class BeyondTheTableTest : public BlockInventoryTest {
protected:
    void Inventory(int count, const std::string& profileText) {
        Script().Counts.DBCount = count;
        for (int n = 1; n <= count; ++n) Script().Numbers.push_back(static_cast<std::uint16_t>(n));
        const TemporaryProfile profile(profileText);
        run.Ctx.ProfilePath = profile.Path;
        run.Ctx.Settings.Description = "Line 3";
        FillBlockTable(run.Ctx);
        MergeBlockReferences(run.Ctx);
        WriteHeaderText(run.Ctx);
        WriteBlockChannels(run.Ctx);
    }
};

const char* const FiftyBeyond =
    " - 50 of 450 blocks have no channel (a sensor shows 400 at most); the summary channels (Summary=On) count them too";

// Nothing is read of the blocks beyond the table: the profile alone decides
// whether they count, by the merge's rule (the first reference line with
// anything after the colon sets the entry). In the table DB 7 is new.
TEST_F(BeyondTheTableTest, SummaryCountsTheUndescribedBlocksBeyondTheTable) {
    std::string profileText;
    for (int n = 1; n <= 400; ++n) {
        if (n != 7) profileText += "* DB." + std::to_string(n) + ": Block " + std::to_string(n) + "\r\n";
    }
    profileText += "* DB.450: Last\r\n* DB.420:x\r\n* DB.420: Too late\r\n* DB.430:\r\n* DB.430: After the colon line\r\n"
                   "* DB.0440: Leading zero\r\n";
    Script().Infos[7] = {"", "", "NEW"};
    run.Ctx.Summary = true;
    Inventory(450, profileText);
    // 401 to 449 but 430 beyond the table (48), and DB 7.
    const std::string head = Lines({"", std::string("<Text>(SPS) Line 3: Check/Verify Blocks for DB,") + FiftyBeyond + "</Text>",
                                    "", "<Result><Channel>Blocks not in profile</Channel>", "<Unit>Count</Unit>",
                                    "<Value>49</Value>"});
    EXPECT_EQ(run.Output().substr(0, head.size()), head);
    // DB.0440: is described and matches no block.
    EXPECT_NE(run.Output().find(Lines({"<Result><Channel>Profile blocks missing</Channel>", "<Unit>Count</Unit>",
                                       "<Value>1</Value>"})),
              std::string::npos);
    EXPECT_EQ(run.Ctx.BlocksBeyondTable.size(), 50u);
    EXPECT_EQ(run.Ctx.BlocksBeyondTable.at("DB.420:"), "DB.420:x");
    EXPECT_EQ(run.Ctx.BlocksBeyondTable.at("DB.430:"), "DB.430: After the colon line");
    EXPECT_EQ(run.Ctx.BlocksBeyondTable.at("DB.450:"), "DB.450: Last");
    EXPECT_EQ(run.Ctx.BlocksBeyondTable.at("DB.401:"), "DB.401:");
    EXPECT_EQ(Script().Calls.back(), "GetAgBlockInfo 65 7");
    EXPECT_EQ(run.Ctx.ChannelCount, 400);
    EXPECT_EQ(run.Trace(), Lines({"hh:mm:ss SPS List Blocks in AG: OK", "hh:mm:ss SPS List Blocks of Type: OK",
                                  "hh:mm:ss SNS Block table full: 50 blocks left out", "hh:mm:ss SPS Block-Info DB 7: OK",
                                  "hh:mm:ss SPS Update: DB.7: New"}));
}

// With ,NoChk every block is (Done), those beyond the table too.
TEST_F(BeyondTheTableTest, NoCheckCountsNoBlockBeyondTheTable) {
    UseArguments("A.Prf DB,NoChk ");
    run.Ctx.Summary = true;
    Inventory(450, "");
    const std::string head =
        Lines({"", std::string("<Text>(SPS) Line 3: Edit/Modify for DB,NoChk") + FiftyBeyond + "</Text>", "",
               "<Result><Channel>Blocks not in profile</Channel>", "<Unit>Count</Unit>", "<Value>0</Value>"});
    EXPECT_EQ(run.Output().substr(0, head.size()), head);
}

// The header text says it in every dialect, summary or not; one block is
// "has"; a full table with nothing beyond says nothing.
TEST_F(BeyondTheTableTest, HeaderTextNamesTheBlocksWithoutChannel) {
    const struct {
        OutputDialect Dialect;
        bool Summary;
        int Count;
        std::string Text;
    } cases[] = {
        {OutputDialect::Xml, false, 450, std::string("<Text>(SPS) Line 3: Check/Verify Blocks for DB,") + FiftyBeyond + "</Text>"},
        {OutputDialect::Statistic, true, 450, std::string("# (SPS) Line 3: Check/Verify Blocks for DB,") + FiftyBeyond},
        {OutputDialect::ConText, false, 450, std::string("# (SPS) Line 3: Check/Verify Blocks for DB,") + FiftyBeyond},
        {OutputDialect::Xml, true, 401,
         "<Text>(SPS) Line 3: Check/Verify Blocks for DB, - 1 of 401 blocks has no channel (a sensor shows 400 at most); "
         "the summary channels (Summary=On) count them too</Text>"},
        {OutputDialect::Xml, true, 400, "<Text>(SPS) Line 3: Check/Verify Blocks for DB,</Text>"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Count);
        ResetScript();
        CapturedRun attempt(c.Dialect);
        attempt.Ctx.Client = NewClient();
        attempt.Ctx.ArgumentLine = "A.Prf DB, ";
        attempt.Ctx.BlockTypeWord = "DB";
        attempt.Ctx.BlockTypeIndex = 3;
        attempt.Ctx.Settings.Description = "Line 3";
        attempt.Ctx.Summary = c.Summary;
        Script().Counts.DBCount = c.Count;
        for (int n = 1; n <= c.Count; ++n) Script().Numbers.push_back(static_cast<std::uint16_t>(n));
        const TemporaryProfile profile("");
        attempt.Ctx.ProfilePath = profile.Path;
        FillBlockTable(attempt.Ctx);
        MergeBlockReferences(attempt.Ctx);
        WriteHeaderText(attempt.Ctx);
        const std::string first = c.Dialect == OutputDialect::Xml ? Lines({"", c.Text}) : Lines({c.Text});
        EXPECT_EQ(attempt.Output(), first);
    }
}

TEST_F(BlockInventoryTest, HeaderTextLeftOutAfterAnError) {
    run.Ctx.ErrorFlag = true;
    WriteHeaderText(run.Ctx);
    EXPECT_EQ(run.Output(), "");
}

}  // namespace
