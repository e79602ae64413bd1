#include "plc/block_info_record.h"

#include <gtest/gtest.h>

#include <cstring>

namespace {

BlockInfo InfoWith(const std::string& author, const std::string& family, const std::string& header) {
    BlockInfo info{};
    std::memcpy(info.Author, author.data(), author.size());
    std::memcpy(info.Family, family.data(), family.size());
    std::memcpy(info.Header, header.data(), header.size());
    return info;
}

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
        const BlockRecordTexts texts = DecodeBlockInfo(InfoWith(c.Field, c.Field, c.Field));
        EXPECT_EQ(texts.Author, c.Text);
        EXPECT_EQ(texts.Family, c.Text);
        EXPECT_EQ(texts.HeaderName, c.Text);
    }
    const BlockRecordTexts apart = DecodeBlockInfo(InfoWith("Author", "Family", "Header"));
    EXPECT_EQ(apart.Author, "Author");
    EXPECT_EQ(apart.Family, "Family");
    EXPECT_EQ(apart.HeaderName, "Header");
}

}  // namespace
