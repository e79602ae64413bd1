#include "blocks/block_inventory.h"

#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <fstream>

#include "blocks/block_channels.h"
#include "blocks/block_fingerprint.h"
#include "blocks/fill_block_table.h"
#include "blocks/header_text.h"
#include "blocks/merge_block_references.h"
#include "core/argument_line.h"
#include "output/result_writers.h"
#include "platform/sha256.h"
#include "plc/s7_client.h"
#include "plc/scripted/scripted_library.h"
#include "support/capture_context.h"
#include "support/s7_protocol.h"

namespace {

const char* const HeaderText = "<Text>(SPS) : Check/Verify Blocks for DB,</Text>";

std::string Channel(const std::string& name, int number, const std::string& unit) {
    return Lines({"", "<Result><Channel>" + name + "</Channel>", "<Unit>Custom</Unit>",
                  "<CustomUnit>" + unit + "</CustomUnit>", "<Value>" + std::to_string(number) + "</Value></Result>"});
}

// The run asks for what the argument line asks for.
void UseArguments(CapturedRun& attempt, const std::string& line) {
    attempt.Ctx.Request = ParseArgumentLine(line);
    attempt.Ctx.Inventory.emplace(*attempt.Ctx.Request.Type);
}

// A run of its own for the data blocks ("A.Prf DB, "), with a client.
void AskForDataBlocks(CapturedRun& attempt) {
    attempt.Ctx.Plc.Client = std::make_unique<TS7Client>();
    UseArguments(attempt, "A.Prf DB, ");
}

// The table's entries as the profile writes them ("DB.3: Known").
void SetEntries(CapturedRun& attempt, const std::vector<std::string>& texts) {
    BlockInventory& inventory = *attempt.Ctx.Inventory;
    inventory.Table.clear();
    for (const std::string& text : texts) {
        const std::string key = ReferenceKey(text);
        inventory.Table.push_back(BlockEntry{KeyNumber(inventory.Type, key).value(), text.substr(key.size())});
    }
}

void Fill(CapturedRun& attempt) { FillBlockTable(attempt.Ctx.Plc, attempt.Ctx.Output, *attempt.Ctx.Inventory); }

void Merge(CapturedRun& attempt) {
    MergeBlockReferences(attempt.Ctx.Output, *attempt.Ctx.Inventory, attempt.Ctx.ProfilePath);
}

void WriteResult(CapturedRun& attempt) {
    WriteBlockResult(attempt.Ctx.Plc, attempt.Ctx.Output, *attempt.Ctx.Inventory, attempt.Ctx.Request,
                     attempt.Ctx.Settings.Description, attempt.Ctx.Summary == SummarySetting::On);
}

// The header text alone, as a run with the summary channels written when
// its setting asks for them.
void WriteHeading(CapturedRun& attempt) {
    const RunContext& ctx = attempt.Ctx;
    WriteHeaderText(attempt.Ctx.Output, *ctx.Inventory,
                    RunText(ctx.Output.Result, ctx.Request, ctx.Settings.Description), "",
                    ctx.Summary == SummarySetting::On);
    WriteFooter(attempt.Ctx.Output);
}

class BlockInventoryTest : public ScriptedTest {
  protected:
    void SetUp() override {
        ScriptedTest::SetUp();
        run.StartTrace();
        AskForDataBlocks(run);
    }
    std::vector<std::string> UsedEntries() const {
        std::vector<std::string> used;
        for (const BlockEntry& entry : run.Ctx.Inventory->Table)
            used.push_back(EntryText(run.Ctx.Inventory->Type, entry));
        return used;
    }
    CapturedRun run;
};

TEST_F(BlockInventoryTest, EntriesInTheDeliveredOrder) {
    Script().Counts.DBCount = 3;
    Script().Numbers = {10, 1, 65535};
    Fill(run);
    EXPECT_EQ(UsedEntries(), (std::vector<std::string>{"DB.10:", "DB.1:", "DB.65535:"}));
    EXPECT_EQ(Script().Calls.back(), "ListBlocksOfType 65 3");
    EXPECT_EQ(run.Trace(), Lines({"hh:mm:ss SPS List Blocks in AG: OK", "hh:mm:ss SPS List Blocks of Type: OK"}));
}

// No blocks of the type: nothing is asked and nothing is reported as an error.
TEST_F(BlockInventoryTest, CapacityZeroIsAnEmptyTypeNotAnError) {
    Script().Counts.OBCount = 5;
    Script().Numbers = {1};
    Fill(run);
    EXPECT_TRUE(UsedEntries().empty());
    EXPECT_EQ(Script().Calls.back(), "ListBlocks");
    EXPECT_FALSE(RunFailed(run.Ctx.Output.Result));
    EXPECT_TRUE(run.Ctx.Inventory->ListRead);
    EXPECT_EQ(run.Output(), "");
}

TEST_F(BlockInventoryTest, CountAboveTheBufferAsksForAtMost8192) {
    Script().Counts.DBCount = 9000;
    Fill(run);
    EXPECT_EQ(Script().Calls.back(), "ListBlocksOfType 65 8192");
}

TEST_F(BlockInventoryTest, MoreBlocksThanTheTableKeepsTheFirst400AndTracesTheRest) {
    Script().Counts.FBCount = 450;
    for (std::uint16_t n = 1; n <= 450; ++n) Script().Numbers.push_back(n);
    UseArguments(run, "A.Prf FB, ");
    Fill(run);
    EXPECT_EQ(UsedEntries().size(), 400u);
    EXPECT_EQ(UsedEntries()[399], "FB.400:");
    EXPECT_EQ(run.Trace(), Lines({"hh:mm:ss SPS List Blocks in AG: OK", "hh:mm:ss SPS List Blocks of Type: OK",
                                  "hh:mm:ss SNS Block table full: 50 blocks left out"}));
}

TEST_F(BlockInventoryTest, RefusedCountsOrNumbersLeaveTheTableEmpty) {
    Script().ListBlocksResult = s7::ItemNotAvailable;
    Fill(run);
    EXPECT_EQ(Script().Calls.back(), "ListBlocks");
    Script().ListBlocksResult = 0;
    Script().Counts.DBCount = 2;
    Script().Numbers = {1, 2};
    Script().ListOfTypeResult = s7::ItemNotAvailable;
    Fill(run);
    EXPECT_TRUE(UsedEntries().empty());
    EXPECT_EQ(run.Errors(), (std::vector<std::string>{"List Blocks in AG: SPS CPU : text of 12582912",
                                                      "List Blocks of Type: SPS CPU : text of 12582912"}));
}

// LOGO!, S7-1200 and S7-1500 refuse the counts so on every scan: the error
// says that such a controller cannot be watched.
TEST_F(BlockInventoryTest, ControllerWithoutBlockDirectorySaysItCannotBeWatched) {
    Script().ListBlocksResult = FunctionNotAvailableResult;
    Fill(run);
    const std::string error =
        "SPS CPU : text of 20971520 - this controller does not list its program blocks (LOGO!, "
        "S7-1200 and S7-1500 do not), so it cannot be watched";
    EXPECT_EQ(run.Body(), Lines({"", "<Error>1</Error>", "<Text>List Blocks in AG: " + error + "</Text>"}));
    EXPECT_EQ(run.Trace(), Lines({"hh:mm:ss SPS List Blocks in AG --> " + error}));
    EXPECT_EQ(Script().Calls.back(), "ListBlocks");
    EXPECT_TRUE(UsedEntries().empty());
}

// A read that loses the connection ends the questions, and its error names
// the bare blocks left unread, the failed one included (DB 3 is described);
// a refusal by the CPU does neither.
TEST_F(BlockInventoryTest, LostConnectionAmongTheReadsNamesTheBlocksNotRead) {
    const struct {
        int Failing;
        int Result;
        std::string Error;
        std::vector<std::string> Calls;
    } cases[] = {
        {2, 0x000A006E, "SPS CPU : text of 655470 - 3 blocks not read", {"1", "2"}},
        {5, 0x0009006E, "SPS CPU : text of 589934 - 1 block not read", {"1", "2", "4", "5"}},
        {2, s7::ItemNotAvailable, "SPS CPU : text of 12582912", {"1", "2", "4", "5"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Error);
        ResetScript();
        CapturedRun attempt;
        attempt.StartTrace();
        AskForDataBlocks(attempt);
        SetEntries(attempt, {"DB.1:", "DB.2:", "DB.3: Known", "DB.4:", "DB.5:"});
        Script().InfoResults[c.Failing] = c.Result;
        WriteResult(attempt);
        std::vector<std::string> calls = {"Create"};
        for (const std::string& number : c.Calls) calls.push_back("GetAgBlockInfo 65 " + number);
        EXPECT_EQ(Script().Calls, calls);
        std::string document = Lines({"", "<Error>1</Error>",
                                      "<Text>(SPS) : Check/Verify Blocks for DB, - Block-Info DB " +
                                          std::to_string(c.Failing) + ": " + c.Error + "</Text>"});
        for (int n = 1; n <= 5; ++n) {
            const std::string number = std::to_string(n);
            document += n == 3 ? Channel("DB3: Known", 3, "(Done)") : Channel("DB" + number + ":", n, "(None)");
        }
        EXPECT_EQ(attempt.Body(), document);
        EXPECT_NE(attempt.Trace().find("hh:mm:ss SPS Block-Info DB " + std::to_string(c.Failing) + " --> " + c.Error +
                                       "\r\n"),
                  std::string::npos);
    }
}

// A described, a new, a bare block whose read fails right after, and a block
// without usable texts: nothing of one block's texts carries over.
TEST_F(BlockInventoryTest, ChannelsWithTheirStatusAndFailedReadsBetweenThem) {
    SetEntries(run, {"DB.1: From the profile", "DB.2:", "DB.3:", "DB.4:"});
    Script().Infos[2] = {"SIEMENS", "PROG", "VALVES"};
    Script().InfoResults[3] = s7::ItemNotAvailable;
    Script().Infos[4] = {"1ST", "", " "};
    WriteResult(run);
    EXPECT_EQ(run.Body(), Lines({"",
                                 "<Error>1</Error>",
                                 "<Text>(SPS) : Check/Verify Blocks for DB, - Block-Info DB 3: SPS CPU : text of "
                                 "12582912</Text>",
                                 "",
                                 "<Result><Channel>DB1: From the profile</Channel>",
                                 "<Unit>Custom</Unit>",
                                 "<CustomUnit>(Done)</CustomUnit>",
                                 "<Value>1</Value></Result>",
                                 "",
                                 "<Result><Channel>DB2: Valves, Prog, Siemens</Channel>",
                                 "<Unit>Custom</Unit>",
                                 "<CustomUnit>New...</CustomUnit>",
                                 "<Value>2</Value></Result>",
                                 "",
                                 "<Result><Channel>DB3:</Channel>",
                                 "<Unit>Custom</Unit>",
                                 "<CustomUnit>(None)</CustomUnit>",
                                 "<Value>3</Value></Result>",
                                 "",
                                 "<Result><Channel>DB4:</Channel>",
                                 "<Unit>Custom</Unit>",
                                 "<CustomUnit>(None)</CustomUnit>",
                                 "<Value>4</Value></Result>"}));
    EXPECT_EQ(
        run.Trace(),
        Lines({"hh:mm:ss SPS Block-Info DB 2: OK", "hh:mm:ss SPS Update: DB.2: Valves, Prog, Siemens",
               "hh:mm:ss SPS Block-Info DB 3 --> SPS CPU : text of 12582912", "hh:mm:ss SPS Block-Info DB 4: OK"}));
    EXPECT_EQ(UsedEntries()[1], "DB.2: Valves, Prog, Siemens");
    EXPECT_EQ(run.Ctx.Output.Result.Channels.size(), 4u);
}

// A record of another block than the one asked for (a repeated answer here)
// would shift every later description: reported once, nothing more asked.
TEST_F(BlockInventoryTest, AnswerOutOfStepEndsTheReads) {
    SetEntries(run, {"DB.10:", "DB.11:", "DB.12:", "DB.13:"});
    Script().Infos[10] = {"", "", "PUMPS"};
    Script().Infos[11] = {"", "", "VALVES"};
    Script().AnsweredNumbers[11] = 10;
    WriteResult(run);
    EXPECT_EQ(run.Body(),
              Lines({"",
                     "<Error>1</Error>",
                     "<Text>(SPS) : Check/Verify Blocks for DB, - Block-Info DB 11: SPS Answer out of step (block 10 "
                     "received) - 3 blocks not read</Text>",
                     "",
                     "<Result><Channel>DB10: Pumps</Channel>",
                     "<Unit>Custom</Unit>",
                     "<CustomUnit>New...</CustomUnit>",
                     "<Value>10</Value></Result>",
                     "",
                     "<Result><Channel>DB11:</Channel>",
                     "<Unit>Custom</Unit>",
                     "<CustomUnit>(None)</CustomUnit>",
                     "<Value>11</Value></Result>",
                     "",
                     "<Result><Channel>DB12:</Channel>",
                     "<Unit>Custom</Unit>",
                     "<CustomUnit>(None)</CustomUnit>",
                     "<Value>12</Value></Result>",
                     "",
                     "<Result><Channel>DB13:</Channel>",
                     "<Unit>Custom</Unit>",
                     "<CustomUnit>(None)</CustomUnit>",
                     "<Value>13</Value></Result>"}));
    EXPECT_EQ(run.Trace(), Lines({"hh:mm:ss SPS Block-Info DB 10: OK", "hh:mm:ss SPS Update: DB.10: Pumps",
                                  "hh:mm:ss SPS Block-Info DB 11 --> SPS Answer out of step (block 10 received) - 3 "
                                  "blocks not read"}));
    EXPECT_EQ(Script().Calls, (std::vector<std::string>{"Create", "GetAgBlockInfo 65 10", "GetAgBlockInfo 65 11"}));
    EXPECT_TRUE(run.Ctx.Plc.ConnectionLost);
    EXPECT_TRUE(run.Ctx.Plc.BrokenAnswer);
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
        AskForDataBlocks(attempt);
        attempt.UseClock(ScriptedClock());
        attempt.Ctx.Plc.Budget.Seconds = c.Budget;
        Script().Seconds = c.Seconds;
        Script().SecondsPerRequest = 1;
        Script().Counts.DBCount = 2;
        Script().Numbers = {1, 2};
        Fill(attempt);
        EXPECT_EQ(Script().Calls, c.Calls);
        const bool listed = c.Budget == 0;
        EXPECT_EQ(attempt.Ctx.Inventory->Table.size(), listed ? 2u : 0u);
        EXPECT_EQ(attempt.Body(), listed ? ""
                                         : Lines({"", "<Error>1</Error>",
                                                  "<Text>Run budget of 45 s used up: block list not read</Text>"}));
    }
}

// The list gets what is left of the budget as its own time limit; a list cut
// short by it keeps the numbers read, says how far it came and is not taken
// as complete (no summary is made from it).
TEST_F(BlockInventoryTest, ListCutShortByTheBudget) {
    run.UseClock(ScriptedClock());
    run.Ctx.Plc.Budget.Seconds = 45;
    Script().Seconds = 10;
    Script().SecondsPerRequest = 1;
    Script().Counts.DBCount = 300;
    Script().Numbers = {7, 3};
    Script().ListOfTypeResult = ListTimeUpResult;
    Fill(run);
    EXPECT_EQ(Script().Calls,
              (std::vector<std::string>{"Create", "ListBlocks", "SetParam 32 34000", "ListBlocksOfType 65 300"}));
    EXPECT_EQ(UsedEntries(), (std::vector<std::string>{"DB.7:", "DB.3:"}));
    EXPECT_FALSE(run.Ctx.Inventory->ListRead);
    EXPECT_TRUE(run.Ctx.Plc.Budget.UsedUp);
    const std::string message = "Run budget of 45 s used up: block list not complete (2 of 300 numbers read)";
    EXPECT_EQ(run.Body(), Lines({"", "<Error>1</Error>", "<Text>" + message + "</Text>"}));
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
        AskForDataBlocks(attempt);
        Script().Counts.DBCount = c.Counted;
        Script().Numbers = c.Numbers;
        Script().ListOfTypeResult = c.Result;
        Fill(attempt);
        EXPECT_TRUE(attempt.Ctx.Inventory->Table.empty());
        EXPECT_TRUE(attempt.Ctx.Inventory->Listed.empty());
        EXPECT_FALSE(attempt.Ctx.Inventory->ListRead);
        EXPECT_TRUE(attempt.Ctx.Plc.ConnectionLost);
        EXPECT_TRUE(attempt.Ctx.Plc.BrokenAnswer);
        EXPECT_EQ(attempt.Body(), Lines({"", "<Error>1</Error>", "<Text>List Blocks of Type: " + c.Error + "</Text>"}));
        EXPECT_EQ(attempt.Trace(),
                  Lines({"hh:mm:ss SPS List Blocks in AG: OK", "hh:mm:ss SPS List Blocks of Type --> " + c.Error}));
    }
}

// Described entries need no read and do not count among the unread.
TEST_F(BlockInventoryTest, RunBudgetUsedUpAmongTheReadsLeavesTheRestWithoutTexts) {
    SetEntries(run, {"DB.1:", "DB.2: Known", "DB.3:", "DB.4:", "DB.5:", "DB.6:"});
    for (int n = 1; n <= 6; ++n) Script().Infos[n] = {"", "", "DATA"};
    run.UseClock(ScriptedClock());
    run.Ctx.Plc.Budget.Seconds = 10;
    Script().Seconds = 7;
    Script().SecondsPerRequest = 1;
    WriteResult(run);
    EXPECT_EQ(Script().Calls, (std::vector<std::string>{"Create", "GetAgBlockInfo 65 1", "GetAgBlockInfo 65 3",
                                                        "GetAgBlockInfo 65 4"}));
    EXPECT_EQ(run.Body(), Lines({"", "<Error>1</Error>",
                                 "<Text>(SPS) : Check/Verify Blocks for DB, - Run budget of 10 s used up: 2 blocks not "
                                 "read</Text>"}) +
                              Channel("DB1: Data", 1, "New...") + Channel("DB2: Known", 2, "(Done)") +
                              Channel("DB3: Data", 3, "New...") + Channel("DB4: Data", 4, "New...") +
                              Channel("DB5:", 5, "(None)") + Channel("DB6:", 6, "(None)"));
    EXPECT_EQ(run.Trace(), Lines({"hh:mm:ss SPS Block-Info DB 1: OK", "hh:mm:ss SPS Update: DB.1: Data",
                                  "hh:mm:ss SPS Block-Info DB 3: OK", "hh:mm:ss SPS Update: DB.3: Data",
                                  "hh:mm:ss SPS Block-Info DB 4: OK", "hh:mm:ss SPS Update: DB.4: Data",
                                  "hh:mm:ss SNS Run budget of 10 s used up: 2 blocks not read"}));
}

TEST_F(BlockInventoryTest, NoCheckReadsNothingAndMarksEveryBlockDone) {
    UseArguments(run, "A.Prf DB,NoChk ");
    run.Ctx.Settings.Description = "Line 3";
    SetEntries(run, {"DB.7:"});
    WriteResult(run);
    EXPECT_EQ(run.Body(),
              Lines({"", "<Text>(SPS) Line 3: Edit/Modify for DB,NoChk</Text>", "", "<Result><Channel>DB7:</Channel>",
                     "<Unit>Custom</Unit>", "<CustomUnit>(Done)</CustomUnit>", "<Value>7</Value></Result>"}));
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
        Fill(run);
        Merge(run);
        WriteResult(run);
    }
};

const char* const FiftyBeyond =
    " - 50 of 450 blocks have no channel (a sensor shows 400 at most); the summary channels (Summary=On) count them too";
// The same where no summary channel is written.
const char* const FiftyBeyondAlone = " - 50 of 450 blocks have no channel (a sensor shows 400 at most)";

// Nothing is read of the blocks beyond the table: the profile alone decides
// whether they count, by the merge's rule (the first reference line with
// anything after the colon sets the entry). In the table DB 7 is new.
TEST_F(BeyondTheTableTest, SummaryCountsTheUndescribedBlocksBeyondTheTable) {
    std::string profileText;
    for (int n = 1; n <= 400; ++n) {
        if (n != 7) profileText += "* DB." + std::to_string(n) + ": Block " + std::to_string(n) + "\r\n";
    }
    profileText +=
        "* DB.450: Last\r\n* DB.420:x\r\n* DB.420: Too late\r\n* DB.430:\r\n* DB.430: After the colon line\r\n"
        "* DB.0440: Leading zero\r\n";
    Script().Infos[7] = {"", "", "NEW"};
    run.Ctx.Summary = SummarySetting::On;
    Inventory(450, profileText);
    // 401 to 449 but 430 beyond the table (48), and DB 7.
    const std::string head =
        Lines({"",
               std::string("<Text>(SPS) Line 3: Check/Verify Blocks for DB,") + FiftyBeyond +
                   " | new: DB7, DB401, DB402, DB403, DB404, DB405, DB406, DB407, DB408, DB409 and 39 more | missing: "
                   "DB0440</Text>",
               "", "<Result><Channel>Blocks not in profile</Channel>", "<Unit>Count</Unit>", "<Value>49</Value>"});
    EXPECT_EQ(run.Body().substr(0, head.size()), head);
    // DB.0440: is described and matches no block.
    EXPECT_NE(run.Output().find(Lines(
                  {"<Result><Channel>Profile blocks missing</Channel>", "<Unit>Count</Unit>", "<Value>1</Value>"})),
              std::string::npos);
    EXPECT_EQ(run.Ctx.Inventory->BeyondTable.size(), 50u);
    const auto beyond = [this](std::uint16_t number) {
        return EntryText(run.Ctx.Inventory->Type, run.Ctx.Inventory->BeyondTable.at(number));
    };
    EXPECT_EQ(beyond(420), "DB.420:x");
    EXPECT_EQ(beyond(430), "DB.430: After the colon line");
    EXPECT_EQ(beyond(450), "DB.450: Last");
    EXPECT_EQ(beyond(401), "DB.401:");
    EXPECT_EQ(Script().Calls.back(), "GetAgBlockInfo 65 7");
    // The two summary channels and the table's 400.
    EXPECT_EQ(run.Ctx.Output.Result.Channels.size(), 402u);
    EXPECT_EQ(run.Trace(),
              Lines({"hh:mm:ss SPS List Blocks in AG: OK", "hh:mm:ss SPS List Blocks of Type: OK",
                     "hh:mm:ss SNS Block table full: 50 blocks left out", "hh:mm:ss SPS Block-Info DB 7: OK",
                     "hh:mm:ss SPS Update: DB.7: New", "hh:mm:ss SNS Missing: * DB.0440: Leading zero"}));
}

// The summary channels as the document writes them.
std::string SummaryChannels(std::size_t notInProfile, std::size_t missing) {
    return Lines(
        {"", "<Result><Channel>Blocks not in profile</Channel>", "<Unit>Count</Unit>",
         "<Value>" + std::to_string(notInProfile) + "</Value>", "<LimitMaxWarning>0</LimitMaxWarning>",
         "<LimitWarningMsg>Blocks on the controller that the profile does not describe (New... or (None)): check "
         "who changed the program, then describe each in the profile with a line such as * DB.10: "
         "Description</LimitWarningMsg>",
         "<LimitMode>1</LimitMode></Result>", "", "<Result><Channel>Profile blocks missing</Channel>",
         "<Unit>Count</Unit>", "<Value>" + std::to_string(missing) + "</Value>", "<LimitMaxError>0</LimitMaxError>",
         "<LimitErrorMsg>Blocks that the profile describes are missing on the controller: check who changed the "
         "program; for a block removed on purpose, delete its reference line from the profile</LimitErrorMsg>",
         "<LimitMode>1</LimitMode></Result>"});
}

// The header text names the blocks behind each count above 0, ten at most,
// the trace each missing block's first describing line. Every block is read
// before the header text, yet the error of a read stands after it, as
// without the summary.
TEST_F(BeyondTheTableTest, SummaryNamesTheBlocksBehindItsCounts) {
    Script().InfoResults[2] = s7::ItemNotAvailable;
    Script().Infos[13] = {"", "", "LAST"};
    run.Ctx.Summary = SummarySetting::On;
    Inventory(13, "* DB.1: Known\r\n* DB.21: Gone\r\n* DB.20: Also gone\r\n* DB.21: Second line\r\n* DB.5:x\r\n");
    std::string document =
        Lines({"",
               "<Text>(SPS) Line 3: Check/Verify Blocks for DB, | new: DB2, DB3, DB4, DB5, DB6, DB7, DB8, DB9, DB10, "
               "DB11 and 2 more | missing: DB21, DB20 - Block-Info DB 2: SPS CPU : text of 12582912</Text>"}) +
        SummaryChannels(12, 2) + Channel("DB1: Known", 1, "(Done)");
    for (int n = 2; n <= 12; ++n) document += Channel("DB" + std::to_string(n) + (n == 5 ? ":x" : ":"), n, "(None)");
    document += Channel("DB13: Last", 13, "New...");
    EXPECT_EQ(run.Body(), document);
    const std::string trace = run.Trace();
    EXPECT_TRUE(trace.ends_with(Lines({"hh:mm:ss SPS Update: DB.13: Last", "hh:mm:ss SNS Missing: * DB.21: Gone",
                                       "hh:mm:ss SNS Missing: * DB.20: Also gone"})))
        << trace;
}

// No summary from a run with an answer out of step: no names either, and the
// header text stands before the error as ever.
TEST_F(BeyondTheTableTest, NoNamesWithoutTheSummary) {
    Script().Infos[1] = {"", "", "FIRST"};
    Script().AnsweredNumbers[2] = 1;
    run.Ctx.Summary = SummarySetting::On;
    Inventory(3, "* DB.9: Gone\r\n");
    EXPECT_EQ(
        run.Body(),
        Lines({"", "<Error>1</Error>",
               "<Text>(SPS) Line 3: Check/Verify Blocks for DB, - Block-Info DB 2: SPS Answer out of step (block 1 "
               "received) - 2 blocks not read</Text>"}) +
            Channel("DB1: First", 1, "New...") + Channel("DB2:", 2, "(None)") + Channel("DB3:", 3, "(None)"));
    EXPECT_EQ(run.Trace().find("SNS Missing"), std::string::npos);
}

// With ,NoChk every block is (Done), those beyond the table too.
TEST_F(BeyondTheTableTest, NoCheckCountsNoBlockBeyondTheTable) {
    UseArguments(run, "A.Prf DB,NoChk ");
    run.Ctx.Summary = SummarySetting::On;
    Inventory(450, "");
    const std::string head =
        Lines({"", std::string("<Text>(SPS) Line 3: Edit/Modify for DB,NoChk") + FiftyBeyond + "</Text>", "",
               "<Result><Channel>Blocks not in profile</Channel>", "<Unit>Count</Unit>", "<Value>0</Value>"});
    EXPECT_EQ(run.Body().substr(0, head.size()), head);
}

// The header text says it in every dialect, summary or not, and that the
// summary channels count them only where they are written; one block is
// "has"; a full table with nothing beyond says nothing.
TEST_F(BeyondTheTableTest, HeaderTextNamesTheBlocksWithoutChannel) {
    const struct {
        OutputDialect Dialect;
        SummarySetting Summary;
        int Count;
        std::string Text;
    } cases[] = {
        {OutputDialect::Xml, SummarySetting::Off, 450,
         std::string("<Text>(SPS) Line 3: Check/Verify Blocks for DB,") + FiftyBeyondAlone + "</Text>"},
        {OutputDialect::Statistic, SummarySetting::On, 450,
         std::string("# (SPS) Line 3: Check/Verify Blocks for DB,") + FiftyBeyond},
        {OutputDialect::ConText, SummarySetting::Off, 450,
         std::string("# (SPS) Line 3: Check/Verify Blocks for DB,") + FiftyBeyondAlone},
        {OutputDialect::Xml, SummarySetting::On, 401,
         "<Text>(SPS) Line 3: Check/Verify Blocks for DB, - 1 of 401 blocks has no channel (a sensor shows 400 at most); "
         "the summary channels (Summary=On) count them too</Text>"},
        {OutputDialect::Xml, SummarySetting::On, 400, "<Text>(SPS) Line 3: Check/Verify Blocks for DB,</Text>"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Count);
        ResetScript();
        CapturedRun attempt(c.Dialect);
        AskForDataBlocks(attempt);
        attempt.Ctx.Settings.Description = "Line 3";
        attempt.Ctx.Summary = c.Summary;
        Script().Counts.DBCount = c.Count;
        for (int n = 1; n <= c.Count; ++n) Script().Numbers.push_back(static_cast<std::uint16_t>(n));
        const TemporaryProfile profile("");
        attempt.Ctx.ProfilePath = profile.Path;
        Fill(attempt);
        Merge(attempt);
        WriteHeading(attempt);
        const std::string whole = c.Dialect == OutputDialect::Xml ? Lines({"", "<Prtg>", "", c.Text, "", "</Prtg>", ""})
                                                                  : Lines({c.Text, ""});
        EXPECT_EQ(attempt.Output(), whole);
    }
}

TEST_F(BlockInventoryTest, HeaderTextLeftOutAfterAnError) {
    ReportError(run.Ctx.Output, "List Blocks of Type: SPS CPU : Function not available");
    WriteHeading(run);
    EXPECT_EQ(run.Output(),
              Lines({"", "<Prtg>", "", "<Error>1</Error>",
                     "<Text>List Blocks of Type: SPS CPU : Function not available</Text>", "", "</Prtg>", ""}));
}

// The blocks' fingerprints against what the scripted library gives: every
// number field 0, no dates, the texts and checksum the script sets.
class FingerprintCheckTest : public BeyondTheTableTest {
  protected:
    static std::string Print(std::uint16_t number, const std::string& name = "", int checksum = 0) {
        BlockInformation information;
        information.Number = number;
        information.HeaderName = name;
        information.Checksum = checksum;
        return FingerprintLine(BlockTypes[3], information) + "\r\n";
    }
    std::vector<std::string> InfoCalls() const {
        std::vector<std::string> calls;
        for (const std::string& call : Script().Calls) {
            if (call.starts_with("GetAgBlockInfo")) calls.push_back(call);
        }
        return calls;
    }
    // DB 1 unchanged, DB 2 with another checksum, DB 3 new and changed, DB 4
    // refused, DB 5 without a fingerprint, DB 6 with a malformed first line.
    void ScanSix() {
        Script().Infos[2] = {"", "", "", 0x1A2C};
        Script().Infos[3] = {"", "", "PUMPS", 0};
        Script().InfoResults[4] = s7::ItemNotAvailable;
        Inventory(6, "* DB.1: One\r\n* DB.2: Two\r\n* DB.4: Four\r\n* DB.5: Five\r\n* DB.6: Six\r\n" + Print(1) +
                         Print(2, "", 0x1A2B) + Print(3, "PUMPS", 0x0001) + Print(4) + Print(1, "LATER") +
                         "= DB.6: checksum 0000\r\n" + Print(6));
    }
};

const char* const MalformedSix = "hh:mm:ss SNS Fingerprint ignored (no code): = DB.6: checksum 0000";

// One read per fingerprinted or undescribed block, none for the others, a
// second one for a block that looks changed; a changed block's unit says so
// whatever its status; the trace names each field that moved.
TEST_F(FingerprintCheckTest, ChangedBlocksWithoutTheSummary) {
    ScanSix();
    EXPECT_EQ(InfoCalls(),
              (std::vector<std::string>{"GetAgBlockInfo 65 1", "GetAgBlockInfo 65 2", "GetAgBlockInfo 65 2",
                                        "GetAgBlockInfo 65 3", "GetAgBlockInfo 65 3", "GetAgBlockInfo 65 4"}));
    EXPECT_EQ(run.Body(), Lines({"", "<Error>1</Error>",
                                 "<Text>(SPS) Line 3: Check/Verify Blocks for DB, - Block-Info DB 4: SPS CPU : text of "
                                 "12582912</Text>"}) +
                              Channel("DB1: One", 1, "(Done)") + Channel("DB2: Two", 2, "Changed!") +
                              Channel("DB3: Pumps", 3, "Changed!") + Channel("DB4: Four", 4, "(Done)") +
                              Channel("DB5: Five", 5, "(Done)") + Channel("DB6: Six", 6, "(Done)"));
    EXPECT_EQ(run.Trace(),
              Lines({"hh:mm:ss SPS List Blocks in AG: OK", "hh:mm:ss SPS List Blocks of Type: OK", MalformedSix,
                     "hh:mm:ss SPS Block-Info DB 1: OK", "hh:mm:ss SPS Block-Info DB 2: OK",
                     "hh:mm:ss SPS Block-Info DB 2: OK", "hh:mm:ss SPS Changed: DB.2: checksum 1A2B -> 1A2C",
                     "hh:mm:ss SPS Block-Info DB 3: OK", "hh:mm:ss SPS Update: DB.3: Pumps",
                     "hh:mm:ss SPS Block-Info DB 3: OK", "hh:mm:ss SPS Changed: DB.3: checksum 0001 -> 0000",
                     "hh:mm:ss SPS Block-Info DB 4 --> SPS CPU : text of 12582912"}));
}

// The two more channels count the changed and the unverified blocks (DB 6
// for its malformed line, without a read), and the header text names them.
TEST_F(FingerprintCheckTest, SummaryCountsChangedAndUnverifiedBlocks) {
    run.Ctx.Summary = SummarySetting::On;
    ScanSix();
    const std::string limits =
        Lines({"", "<Result><Channel>Blocks changed</Channel>", "<Unit>Count</Unit>", "<Value>2</Value>",
               "<LimitMaxError>0</LimitMaxError>",
               "<LimitErrorMsg>Blocks whose information differs from their fingerprint line in the profile (unit "
               "Changed!; the trace names the fields): check who changed them; to accept a change, refresh the "
               "fingerprints with the capture's --refresh</LimitErrorMsg>",
               "<LimitMode>1</LimitMode></Result>", "", "<Result><Channel>Blocks not verified</Channel>",
               "<Unit>Count</Unit>", "<Value>2</Value>", "<LimitMaxWarning>0</LimitMaxWarning>",
               "<LimitWarningMsg>Blocks with a fingerprint line that could not be checked (the controller did not "
               "give their information, two reads of it differed, or the line is malformed), so that no change "
               "could be seen: see the text and the error messages of the scan; for a block that the controller "
               "refuses on every scan, remove its fingerprint line; --refresh rewrites a malformed "
               "one</LimitWarningMsg>",
               "<LimitMode>1</LimitMode></Result>"});
    EXPECT_EQ(run.Body(),
              Lines({"",
                     "<Text>(SPS) Line 3: Check/Verify Blocks for DB, | new: DB3 | changed: DB2 (checksum 1A2B -&gt; "
                     "1A2C), DB3 (checksum 0001 -&gt; 0000) | not verified: DB4, DB6 (fingerprint line malformed "
                     "(no code)) - Block-Info DB 4: SPS CPU : text of 12582912</Text>"}) +
                  SummaryChannels(1, 0) + limits + Channel("DB1: One", 1, "(Done)") +
                  Channel("DB2: Two", 2, "Changed!") + Channel("DB3: Pumps", 3, "Changed!") +
                  Channel("DB4: Four", 4, "(Done)") + Channel("DB5: Five", 5, "(Done)") +
                  Channel("DB6: Six", 6, "(Done)"));
}

// The line dialects name the blocks found in their header text whatever
// Summary= says, the summary's reads included; with Summary=On the summary
// channels stand before the block channels.
TEST_F(FingerprintCheckTest, LineDialectsNameTheBlocksFoundWithAnySummary) {
    const std::string text =
        "# (SPS) Line 3: Check/Verify Blocks for DB, | new: DB3 | changed: DB2 (checksum 1A2B -> 1A2C), DB3 (checksum "
        "0001 -> 0000) | not verified: DB4, DB6 (fingerprint line malformed (no code))";
    const std::string channels =
        Lines({"ConText.DB1__One 1, <DB1: One ((Done))>", "ConText.DB2__Two 2, <DB2: Two (Changed!)>",
               "ConText.DB3__Pumps 3, <DB3: Pumps (Changed!)>", "ConText.DB4__Four 4, <DB4: Four ((Done))>",
               "ConText.DB5__Five 5, <DB5: Five ((Done))>", "ConText.DB6__Six 6, <DB6: Six ((Done))>", ""});
    SelectDialect(run.Ctx.Output, OutputDialect::ConText);
    run.Ctx.Summary = SummarySetting::Off;
    ScanSix();
    EXPECT_EQ(run.Ended(), Lines({text, "# Error: Block-Info DB 4: SPS CPU : text of 12582912"}) + channels);
}

// A recorded code hash: the block's code uploaded and hashed on every scan,
// after its information; without one nothing is uploaded. A hash that moved
// is a change only when a second upload gives the same code.
TEST_F(FingerprintCheckTest, CodeHashesAreCheckedByUpload) {
    const std::vector<std::uint8_t> code = {0x70, 0x01, 0x02, 0x03};
    const std::vector<std::uint8_t> patched = {0x70, 0x01, 0x02, 0x04};
    const std::string recorded = CodeHashText(*platform::Sha256(code));
    const std::string now = CodeHashText(*platform::Sha256(patched));
    const struct {
        const char* Case;
        std::string Line;
        std::vector<std::uint8_t> Body;
        std::vector<std::uint8_t> Later;  // the code of the second upload, where it differs
        int UploadResult;
        std::string Unit;
        std::size_t Uploads;
        std::string LastTrace;
    } cases[] = {
        {"no hash recorded", Print(1), code, {}, 0, "(Done)", 0, "hh:mm:ss SPS Block-Info DB 1: OK"},
        {"same code", Print(1) + ", hash " + recorded, code, {}, 0, "(Done)", 1, "hh:mm:ss SPS Upload DB 1: OK"},
        {"code changed under the same header",
         Print(1) + ", hash " + recorded,
         patched,
         {},
         0,
         "Changed!",
         2,
         "hh:mm:ss SPS Changed: DB.1: code hash " + recorded + " -> " + now},
        {"code changed, the second upload differs", Print(1) + ", hash " + recorded, patched, code, 0, "(Done)", 2,
         "hh:mm:ss SPS Upload DB 1 --> SNS two uploads gave different code"},
        {"same code first, then other code", Print(1) + ", hash " + recorded, code, patched, 0, "(Done)", 1,
         "hh:mm:ss SPS Upload DB 1: OK"},
        {"upload refused",
         Print(1) + ", hash " + recorded,
         code,
         {},
         s7::ItemNotAvailable,
         "(Done)",
         1,
         "hh:mm:ss SPS Upload DB 1 --> SPS CPU : text of 12582912"},
        {"information changed, upload refused",
         Print(1, "", 7) + ", hash " + recorded,
         code,
         {},
         s7::ItemNotAvailable,
         "Changed!",
         1,
         "hh:mm:ss SPS Changed: DB.1: checksum 0007 -> 0000"},
        {"upload out of time",
         Print(1) + ", hash " + recorded,
         code,
         {},
         UploadTimeUpResult,
         "(Done)",
         1,
         "hh:mm:ss SNS Run budget of 0 s used up: 1 block not read"},
        {"upload answers broken",
         Print(1) + ", hash " + recorded,
         code,
         {},
         BrokenUploadResult,
         "(Done)",
         1,
         "hh:mm:ss SPS Upload DB 1 --> SPS CPU : text of 45088768 - 1 block not read"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Case);
        ResetScript();
        CapturedRun attempt;
        AskForDataBlocks(attempt);
        attempt.StartTrace();
        attempt.Ctx.Summary = SummarySetting::On;
        Script().Counts.DBCount = 1;
        Script().Numbers = {1};
        Script().Bodies[1] = c.Body;
        if (!c.Later.empty()) Script().LaterBodies[1] = c.Later;
        Script().UploadResults[1] = c.UploadResult;
        // The print's line end moves behind the hash; the information gives the code's size.
        std::string line = c.Line;
        line.erase(line.find("\r\n"), 2);
        line.replace(line.find("mc7 0"), 5, "mc7 4");
        const TemporaryProfile profile("* DB.1: One\r\n" + line + "\r\n");
        attempt.Ctx.ProfilePath = profile.Path;
        Fill(attempt);
        Merge(attempt);
        WriteResult(attempt);
        const auto uploads = std::count_if(Script().Calls.begin(), Script().Calls.end(),
                                           [](const std::string& call) { return call.starts_with("Upload"); });
        EXPECT_EQ(static_cast<std::size_t>(uploads), c.Uploads);
        EXPECT_NE(attempt.Ended().find("<CustomUnit>" + c.Unit + "</CustomUnit>"), std::string::npos)
            << attempt.Output();
        const std::string trace = attempt.Trace();
        EXPECT_NE(trace.find(c.LastTrace + "\r\n"), std::string::npos) << c.LastTrace << "\n" << trace;
        // Broken answers leave nothing summed up.
        const bool unverified =
            c.Unit != "Changed!" && ((c.UploadResult != 0 && c.UploadResult != BrokenUploadResult) || c.Later == code);
        EXPECT_EQ(attempt.Output().find("<Channel>Blocks not verified</Channel>\r\n<Unit>Count</Unit>\r\n<Value>1<") !=
                      std::string::npos,
                  unverified)
            << attempt.Output();
    }
}

// Every channel name of a document, in order.
std::vector<std::string> ChannelNames(const std::string& document) {
    std::vector<std::string> names;
    const std::string open = "<Channel>";
    for (std::size_t at = document.find(open); at != std::string::npos; at = document.find(open, at + 1)) {
        const std::size_t from = at + open.size();
        names.push_back(document.substr(from, document.find('<', from) - from));
    }
    return names;
}

// A profile without fingerprint lines keeps the two summary channels of old;
// with ,NoChk nothing is read and nothing counts.
TEST_F(FingerprintCheckTest, ChannelsOnlyForAFingerprintedProfile) {
    const std::vector<std::string> two = {"Blocks not in profile", "Profile blocks missing", "DB1: One"};
    const std::vector<std::string> four = {"Blocks not in profile", "Profile blocks missing", "Blocks changed",
                                           "Blocks not verified", "DB1: One"};
    const struct {
        std::string Arguments;
        std::string Profile;
        std::size_t Reads;
        std::vector<std::string> Channels;
    } cases[] = {
        {"A.Prf DB, ", "* DB.1: One\r\n", 0, two},
        {"A.Prf DB, ", "* DB.1: One\r\n= DB.1: x\r\n", 0, four},
        {"A.Prf DB,NoChk ", "* DB.1: One\r\n" + Print(1, "", 1), 0, four},
        // Changed: read twice, to confirm it.
        {"A.Prf DB, ", "* DB.1: One\r\n" + Print(1, "", 1), 2, four},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Arguments + c.Profile);
        ResetScript();
        CapturedRun attempt;
        AskForDataBlocks(attempt);
        UseArguments(attempt, c.Arguments);
        attempt.Ctx.Summary = SummarySetting::On;
        Script().Counts.DBCount = 1;
        Script().Numbers = {1};
        const TemporaryProfile profile(c.Profile);
        attempt.Ctx.ProfilePath = profile.Path;
        Fill(attempt);
        Merge(attempt);
        WriteResult(attempt);
        EXPECT_EQ(InfoCalls().size(), c.Reads);
        EXPECT_EQ(ChannelNames(attempt.Ended()), c.Channels);
        EXPECT_EQ(attempt.Output().find("<CustomUnit>Changed!") != std::string::npos, c.Reads > 0);
    }
}

// UTF-16 little endian with its byte order mark, from a text of ASCII and Latin-1 characters.
std::string Utf16LeProfile(const std::u16string& text) {
    std::string bytes = "\xFF\xFE";
    for (const char16_t c : text) {
        bytes += static_cast<char>(c & 0xFF);
        bytes += static_cast<char>(c >> 8);
    }
    return bytes;
}

// A header text beyond ASCII compares as the controller sends it (Windows-1252)
// whatever encoding the profile is stored in: no change is made up, a real one shows.
TEST_F(FingerprintCheckTest, HeaderTextsCompareInEveryEncoding) {
    const std::string fields =
        "code none, interface none, checksum 0000, load 0, mc7 0, local 0, sbb 0, version 0.0, "
        "language 0, flags 00, family \"\", author \"\", name ";
    const struct {
        const char* Encoding;
        std::string Profile;
        std::string Unit;
    } cases[] = {
        {"ANSI", "* DB.1: One\r\n= DB.1: " + fields + "\"F\xF6rder\"\r\n", "(Done)"},
        {"ANSI, changed", "* DB.1: One\r\n= DB.1: " + fields + "\"F\xFCrder\"\r\n", "Changed!"},
        {"UTF-8 with its mark", "\xEF\xBB\xBF* DB.1: One\r\n= DB.1: " + fields + "\"F\xC3\xB6rder\"\r\n", "(Done)"},
        {"UTF-8 without a mark", "* DB.1: One\r\n= DB.1: " + fields + "\"F\xC3\xB6rder\"\n", "(Done)"},
        {"UTF-8, changed", "* DB.1: One\r\n= DB.1: " + fields + "\"F\xC3\xBCrder\"\n", "Changed!"},
        {"UTF-16",
         Utf16LeProfile(u"* DB.1: One\r\n= DB.1: code none, interface none, checksum 0000, load 0, mc7 0, "
                        u"local 0, sbb 0, version 0.0, language 0, flags 00, family \"\", author \"\", "
                        u"name \"F\u00F6rder\"\r\n"),
         "(Done)"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Encoding);
        ResetScript();
        CapturedRun attempt;
        AskForDataBlocks(attempt);
        Script().Counts.DBCount = 1;
        Script().Numbers = {1};
        Script().Infos[1] = {"", "", "F\xF6rder", 0};
        const TemporaryProfile profile(c.Profile);
        attempt.Ctx.ProfilePath = profile.Path;
        Fill(attempt);
        Merge(attempt);
        WriteResult(attempt);
        EXPECT_EQ(attempt.Body(),
                  Lines({"", "<Text>(SPS) : Check/Verify Blocks for DB,</Text>"}) + Channel("DB1: One", 1, c.Unit));
    }
}

// A malformed first line leaves its block not verified, named with the
// line's problem, in the table and beyond it, without a read; a later
// well-formed line of the block does not count.
TEST_F(FingerprintCheckTest, MalformedLinesAreNotVerifiedInAndBeyondTheTable) {
    run.Ctx.Summary = SummarySetting::On;
    std::string profile;
    for (std::uint16_t n = 1; n <= 402; ++n) profile += "* DB." + std::to_string(n) + ": B\r\n";
    Inventory(402, profile + "= DB.401: checksum 0000\r\n= DB.2: code x\r\n" + Print(2));
    EXPECT_TRUE(InfoCalls().empty());
    const std::string output = run.Body();
    EXPECT_NE(output.find(" | not verified: DB2 (fingerprint line malformed (code: 'x' is no value of it)), DB401 "
                          "(fingerprint line malformed (no code))</Text>"),
              std::string::npos)
        << output;
    EXPECT_NE(output.find(
                  Lines({"<Result><Channel>Blocks not verified</Channel>", "<Unit>Count</Unit>", "<Value>2</Value>"})),
              std::string::npos);
}

// Once the budget is used up, every fingerprinted block left counts as not
// verified, those beyond the table too.
TEST_F(FingerprintCheckTest, BudgetUsedUpLeavesTheRestNotVerified) {
    run.Ctx.Plc.Budget.Seconds = 2;
    run.Ctx.Plc.Clock = &ScriptedClock();
    run.Ctx.Output.Clock = &ScriptedClock();
    Script().SecondsPerRequest = 0.5;
    run.Ctx.Summary = SummarySetting::On;
    std::string profile;
    for (std::uint16_t n = 1; n <= 402; ++n) profile += "* DB." + std::to_string(n) + ": B\r\n" + Print(n);
    Inventory(402, profile);
    // DB 1 and 2 read, then the budget is used up.
    EXPECT_EQ(InfoCalls().size(), 2U);
    const std::string output = run.Body();
    EXPECT_NE(output.find("| not verified: DB3, DB4, DB5, DB6, DB7, DB8, DB9, DB10, DB11, DB12 and 390 more - Run "
                          "budget of 2 s used up: 400 blocks not read</Text>"),
              std::string::npos);
    EXPECT_NE(output.find(Lines(
                  {"<Result><Channel>Blocks not verified</Channel>", "<Unit>Count</Unit>", "<Value>400</Value>"})),
              std::string::npos);
}

}  // namespace
