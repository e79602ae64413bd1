/*
 * Tests the texts of one block-table entry and the merge of profile reference lines into the
 * table. An entry's full text is its canonical key, such as "DB.10:", followed by its stored text,
 * and its channel name drops the dot. Only the canonical key names a block, and the first
 * reference line with anything after its colon sets an entry's text.
 */
#include <gtest/gtest.h>

#include "blocks/block_inventory.h"
#include "blocks/merge_block_references.h"

namespace {

// Dereferenced without a check, so the cases need DB to be a named type.
const BlockType DB = *BlockTypeNamed("DB");

TEST(BlockEntry, TextsOfAnEntry) {
    const struct {
        BlockType Type;
        BlockEntry Entry;
        std::string Text;
        // In the last case EntryText keeps all 120 letters, but the channel name cuts the text
        // part to CopyLimit, 99 characters: the blank and 98 letters.
        std::string Channel;
        // A text is described when it starts with a blank and has at least one more character, so
        // " " and "x" are not described and " x" is.
        bool Described;
    } cases[] = {
        {DB, {10, ""}, "DB.10:", "DB10:", false},
        {*BlockTypeNamed("OB"), {1, " Main loop"}, "OB.1: Main loop", "OB1: Main loop", true},
        {DB, {1, " "}, "DB.1: ", "DB1: ", false},
        {DB, {1, "x"}, "DB.1:x", "DB1:x", false},
        {DB, {1, " x"}, "DB.1: x", "DB1: x", true},
        {*BlockTypeNamed("SFB"), {65535, ""}, "SFB.65535:", "SFB65535:", false},
        {DB, {0, ""}, "DB.0:", "DB0:", false},
        {DB, {7, " a.b: c"}, "DB.7: a.b: c", "DB7: a.b: c", true},
        {DB, {2, " " + std::string(120, 'd')}, "DB.2: " + std::string(120, 'd'), "DB2: " + std::string(98, 'd'), true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Text);
        EXPECT_EQ(EntryText(c.Type, c.Entry), c.Text);
        EXPECT_EQ(ChannelName(c.Type, c.Entry), c.Channel);
        EXPECT_EQ(IsDescribed(c.Entry), c.Described);
        // The entry and its written text must give the same answer, so the two rules agree.
        EXPECT_EQ(IsDescribedReference(c.Text), c.Described);
    }
}

// Only the key the sensor itself writes for a block names it: a reference
// with another spelling of the number names no listed block.
TEST(BlockEntry, KeyNumberTakesOnlyTheBlocksOwnKey) {
    const struct {
        std::string Key;
        // A key is accepted only as TYPE.N: with N from 0 to 65535 and no leading zero, sign or
        // blank, so "DB.0:" passes and "DB.00:" does not.
        std::optional<std::uint16_t> Number;
    } cases[] = {
        {"DB.10:", 10},
        {"DB.0:", 0},
        {"DB.65535:", 65535},
        {"DB.65536:", std::nullopt},
        {"DB.010:", std::nullopt},
        {"DB.00:", std::nullopt},
        {"DB.10 :", std::nullopt},
        {"DB. 10:", std::nullopt},
        {"DB.+1:", std::nullopt},
        {"DB.:", std::nullopt},
        {"DB.10", std::nullopt},
        {"OB.10:", std::nullopt},
        {"DB10:", std::nullopt},
        {"", std::nullopt},
        {"DB.1x:", std::nullopt},
        {"DB.999999:", std::nullopt},
    };
    for (const auto& c : cases) EXPECT_EQ(KeyNumber(DB, c.Key), c.Number) << c.Key;
}

TEST(BlockEntry, DescriptionJoinsTheNonEmptyTexts) {
    // An empty text is skipped together with its separator, and the remaining texts keep their
    // order.
    EXPECT_EQ(BlockDescription("Main", "Prog", "Siemens"), "Main, Prog, Siemens");
    EXPECT_EQ(BlockDescription("", "", "Siemens"), "Siemens");
    EXPECT_EQ(BlockDescription("Main", "", "Siemens"), "Main, Siemens");
    EXPECT_EQ(BlockDescription("", "Prog", ""), "Prog");
    EXPECT_EQ(BlockDescription("", "", ""), "");
}

TEST(MergeReferenceLine, FirstReferenceWithTextWins) {
    const struct {
        std::vector<std::string> Lines;
        // In the long case the entry stops at 99 characters: "DB.10: " takes 7 of them, which
        // leaves 92 letters.
        std::string Entry;
    } cases[] = {
        {{"* DB.10: Values"}, "DB.10: Values"},
        {{"* DB.10: Values", "* DB.10: Later"}, "DB.10: Values"},
        {{"* DB.10:", "* DB.10: Later"}, "DB.10: Later"},  // a line ending at the colon leaves it
        {{"* DB.10: ", "* DB.10: Later"}, "DB.10: "},      // one character sets it, bare
        {{"* DB.010: Zero"}, "DB.10:"},
        {{"* DB.10 : Blank"}, "DB.10:"},
        {{"* DB.10"}, "DB.10:"},
        {{"* DB.10: " + std::string(120, 'v')}, "DB.10: " + std::string(92, 'v')},
    };
    for (const auto& c : cases) {
        // Each case gets a fresh two-entry table, and entry 0 must stay bare, so a line changes
        // only the entry its key names.
        std::vector<BlockEntry> table = {{1, ""}, {10, ""}};
        for (const std::string& line : c.Lines) MergeReferenceLine(table, DB, line);
        EXPECT_EQ(EntryText(DB, table[1]), c.Entry) << ::testing::PrintToString(c.Lines);
        EXPECT_EQ(EntryText(DB, table[0]), "DB.1:");
    }
}

TEST(MergeReferenceLine, ReachesTheLastEntryOfAFullTable) {
    std::vector<BlockEntry> table;
    // The entries are numbered from 1 up to BlockTableSize, so index 399 holds DB 400, and the
    // merge must reach an entry at the table's end, not only one near its start.
    for (std::uint16_t n = 1; n <= BlockTableSize; ++n) table.push_back({n, ""});
    MergeReferenceLine(table, DB, "* DB.400: Last");
    EXPECT_EQ(EntryText(DB, table[399]), "DB.400: Last");
}

}  // namespace
