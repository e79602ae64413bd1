// The one rule by which a profile's lines are read: a byte order mark
// decides for the whole file, else each line by itself.
#include "core/profile_line_encoding.h"

#include <gtest/gtest.h>

namespace {

using platform::TextEncoding;

TEST(ProfileLineEncoding, MarkElseEachLine) {
    const struct {
        const char* What;
        TextEncoding Mark;
        std::string Line;
        LineEncoding Expected;
        std::string Windows1252;
    } cases[] = {
        {"ASCII", TextEncoding::Bytes, "name \"A\"", LineEncoding::Windows1252, "name \"A\""},
        {"an umlaut in ANSI", TextEncoding::Bytes, "F\xfc", LineEncoding::Windows1252, "F\xfc"},
        {"an umlaut in UTF-8", TextEncoding::Bytes, "F\xc3\xbc", LineEncoding::Utf8, "F\xfc"},
        {"the euro sign in UTF-8", TextEncoding::Bytes, "\xe2\x82\xac", LineEncoding::Utf8, "\x80"},
        {"UTF-8 beside a byte that is not", TextEncoding::Bytes, "\xc3\xbc\xfc", LineEncoding::Windows1252,
         "\xc3\xbc\xfc"},
        {"a lone lead byte", TextEncoding::Bytes, "\xc3", LineEncoding::Windows1252, "\xc3"},
        {"a UTF-8 mark: ASCII", TextEncoding::Utf8, "A", LineEncoding::Utf8, "A"},
        {"a UTF-8 mark: a character Windows-1252 lacks", TextEncoding::Utf8, "\xe2\x86\x92", LineEncoding::Utf8, "?"},
        // The reader hands UTF-16 lines on in UTF-8.
        {"a UTF-16 mark", TextEncoding::Utf16Le, "F\xc3\xbc", LineEncoding::Utf8, "F\xfc"},
        {"a UTF-16 mark, a broken sequence", TextEncoding::Utf16Be, "\xfc", LineEncoding::Utf8, "?"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(ProfileLineEncoding(c.Mark, c.Line), c.Expected) << c.What;
        EXPECT_EQ(Windows1252Line(c.Mark, c.Line), c.Windows1252) << c.What;
    }
}

// A text that a line without a mark would give back as other bytes.
TEST(ProfileLineEncoding, MisreadInLine) {
    EXPECT_TRUE(MisreadInLine("M\xc3\xbcHLE"));
    EXPECT_TRUE(MisreadInLine("\xe2\x82\xac"));
    for (const char* text : {"", "VALVES", "M\xdcHLE", "\xc3\xbc\xfc", "\xc3?"})
        EXPECT_FALSE(MisreadInLine(text)) << text;
}

}  // namespace
