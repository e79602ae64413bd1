#include "blocks/block_entry.h"

#include <gtest/gtest.h>

#include "blocks/merge_block_references.h"
#include "core/block_table.h"

namespace {

TEST(BlockEntry, NumberNameAndDescribedState) {
    const struct {
        std::string Entry;
        std::string Number;
        std::string Channel;
        bool Described;
    } cases[] = {
        {"DB.10:", "10", "DB10:", false},
        {"OB.1: Main loop", "1", "OB1: Main loop", true},
        {"OB.1: ", "1", "OB1: ", false},
        {"OB.1:x", "1", "OB1:x", false},
        {"OB.1: x", "1", "OB1: x", true},
        {"SFB.65535:", "65535", "SFB65535:", false},
        {"FC.7: a.b: c", "7", "FC7: a.b: c", true},
        {"FB.2: " + std::string(120, 'd'), "2", "FB2:" + std::string(" ") + std::string(98, 'd'), true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Entry);
        EXPECT_EQ(EntryNumber(c.Entry), c.Number);
        EXPECT_EQ(ChannelName(c.Entry), c.Channel);
        EXPECT_EQ(IsDescribed(c.Entry), c.Described);
    }
    EXPECT_EQ(BlockEntryText("DB", 65535), "DB.65535:");
}

TEST(BlockEntry, DescriptionJoinsTheNonEmptyTexts) {
    EXPECT_EQ(BlockDescription("Main", "Prog", "Siemens"), "Main, Prog, Siemens");
    EXPECT_EQ(BlockDescription("", "", "Siemens"), "Siemens");
    EXPECT_EQ(BlockDescription("Main", "", "Siemens"), "Main, Siemens");
    EXPECT_EQ(BlockDescription("", "Prog", ""), "Prog");
    EXPECT_EQ(BlockDescription("", "", ""), "");
}

BlockTable TableOf(std::initializer_list<std::string> entries) {
    BlockTable table;
    std::size_t i = 0;
    for (const std::string& entry : entries) table[i++] = entry;
    return table;
}

TEST(MergeReferenceLine, FirstReferenceWithTextWins) {
    const struct {
        std::vector<std::string> Lines;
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
        BlockTable table = TableOf({"DB.1:", "DB.10:"});
        for (const std::string& line : c.Lines) MergeReferenceLine(table, line);
        EXPECT_EQ(table[1], c.Entry) << ::testing::PrintToString(c.Lines);
        EXPECT_EQ(table[0], "DB.1:");
    }
}

TEST(MergeReferenceLine, WalksToTheFirstEmptyEntryAcrossTheWholeTable) {
    BlockTable table;
    for (std::size_t i = 0; i < table.size(); ++i) table[i] = "DB." + std::to_string(i + 1) + ":";
    MergeReferenceLine(table, "* DB.400: Last");
    EXPECT_EQ(table[399], "DB.400: Last");
    BlockTable gap = TableOf({"DB.1:", "", "DB.3:"});
    MergeReferenceLine(gap, "* DB.3: Beyond the gap");
    EXPECT_EQ(gap[2], "DB.3:");
}

}  // namespace
