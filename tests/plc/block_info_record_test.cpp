/*
 * Tests DecodeBlockInfo, which turns a raw BlockInfo record into BlockInformation texts, numbers
 * and dates. InfoWith puts the same text into the Author, Family and Header fields, so each row of
 * the text table checks all three fields at once. A second case then checks that distinct texts
 * stay in their own fields. The numbers and dates are checked against the sample record from the
 * support headers, and a set of malformed date texts must each give no date.
 */
#include "plc/block_info_record.h"

#include <gtest/gtest.h>

#include <cstring>
#include <tuple>

#include "support/sample_block_information.h"

namespace {

// The record is value-initialised, so every byte after a text is NUL. The copy takes the text's
// full size, so callers pass texts that fit the field.
BlockInfo InfoWith(const std::string& author, const std::string& family, const std::string& header) {
    BlockInfo info{};
    std::memcpy(info.Author, author.data(), author.size());
    std::memcpy(info.Family, family.data(), family.size());
    std::memcpy(info.Header, header.data(), header.size());
    return info;
}

// The table gives the rule. A field is read up to its first NUL or its full width, and blanks and
// tabs are trimmed from both ends. The result is empty unless it starts with a letter, so "1ST",
// "_x" and a non-ASCII first byte all give "".
TEST(DecodeBlockInfo, FieldsUpToNulTrimmedAndStartingWithALetter) {
    const struct {
        std::string Field;
        std::string Text;
    } cases[] = {
        {"SIEMENS", "SIEMENS"},
        {"ABCDEFGHI", "ABCDEFGHI"},  // all nine characters, no NUL
        {"  ab", "ab"},
        {"1ST", ""},
        {"_x", ""},
        {"   ", ""},
        {std::string(9, '\0'), ""},
        {"\xe4"
         "bc",
         ""},
        {std::string("ab\0cd", 5), "ab"},
        {"a b \t", "a b"},
        {std::string(" \0zz", 4), ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(::testing::PrintToString(c.Field));
        const BlockInformation texts = DecodeBlockInfo(InfoWith(c.Field, c.Field, c.Field));
        EXPECT_EQ(texts.Author, c.Text);
        EXPECT_EQ(texts.Family, c.Text);
        EXPECT_EQ(texts.HeaderName, c.Text);
    }
    // Different texts land in their own members, so decoding one field from another's bytes would
    // fail here.
    const BlockInformation apart = DecodeBlockInfo(InfoWith("Author", "Family", "Header"));
    EXPECT_EQ(apart.Author, "Author");
    EXPECT_EQ(apart.Family, "Family");
    EXPECT_EQ(apart.HeaderName, "Header");
}

// Every number as the library decoded it; the dates as it rendered them,
// none for a text that is no date.
TEST(DecodeBlockInfo, NumbersAndDates) {
    const BlockInformation decoded = DecodeBlockInfo(SampleBlockInfoRecord());
    // The whole record is compared first, and the single fields after it give clearer messages
    // when one differs.
    EXPECT_EQ(decoded, SampleBlockInformation(10, "VALVES"));
    EXPECT_EQ(decoded.Number, 10);
    EXPECT_EQ(decoded.Language, 5);
    EXPECT_EQ(decoded.Flags, 1);
    EXPECT_EQ(decoded.Mc7Size, 1000);
    EXPECT_EQ(decoded.LoadSize, 1234);
    EXPECT_EQ(decoded.LocalData, 20);
    EXPECT_EQ(decoded.SbbLength, 28);
    EXPECT_EQ(decoded.Checksum, 0x1A2B);
    EXPECT_EQ(decoded.Version, 0x11);
    // ASSERT stops the test before the dereferences below if either date is missing.
    ASSERT_TRUE(decoded.CodeDate && decoded.InterfaceDate);
    EXPECT_EQ(std::make_tuple(decoded.CodeDate->Year, decoded.CodeDate->Month, decoded.CodeDate->Day),
              std::make_tuple(2024LL, 3LL, 1LL));
    EXPECT_EQ(decoded.InterfaceDate->Day, 11);

    // Each text breaks one rule: it is empty, has month 13, has 29 February in a non-leap year,
    // uses the wrong separator, has an unpadded month and day, or contains a non-digit.
    for (const char* text : {"", "2024/13/01", "2023/02/29", "2024-03-01", "2024/3/1", "20a4/03/01"}) {
        BlockInfo odd{};
        std::memcpy(odd.CodeDate, text, std::strlen(text));
        EXPECT_FALSE(DecodeBlockInfo(odd).CodeDate) << text;
    }
    BlockInfo full{};
    // Without a NUL the decoder stops at the field's width, and a text of nothing but digits is
    // still no date.
    std::memset(full.CodeDate, '1', sizeof full.CodeDate);  // no NUL
    EXPECT_FALSE(DecodeBlockInfo(full).CodeDate);
}

}  // namespace
