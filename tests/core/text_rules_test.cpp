#include <gtest/gtest.h>

#include <cmath>

#include "core/date_time_text.h"
#include "core/text.h"
#include "core/windows_1252.h"

namespace {

TEST(Trim, RemovesCodesZeroToThirtyTwoAtBothEnds) {
    EXPECT_EQ(Trim(std::string("\0 \t a b \r\n\x1f", 10)), "a b");
    EXPECT_EQ(Trim("   "), "");
    EXPECT_EQ(Trim("\x7f"
                   "x"
                   "\xa0"),
              "\x7f"
              "x"
              "\xa0");
}

// 99 bytes, except that a UTF-8 text is not cut inside a character: its
// Xml form would otherwise read the whole text as Windows-1252.
TEST(CapCopy, CutsAtNinetyNineBytesButNotInsideAUtf8Character) {
    const std::string ue = "\xc3\xbc";        // two bytes
    const std::string euro = "\xe2\x82\xac";  // three bytes
    const struct {
        std::string Text;
        std::string Copy;
    } cases[] = {
        {std::string(120, 'x'), std::string(99, 'x')},
        {std::string(98, 'x') + ue + "y", std::string(98, 'x')},
        {std::string(97, 'x') + ue + "y", std::string(97, 'x') + ue},
        {std::string(97, 'x') + euro, std::string(97, 'x')},
        {std::string(98, 'x') + "\xfc\xfc", std::string(98, 'x') + "\xfc"},            // ANSI: bytes
        {"\xfc" + std::string(97, 'x') + ue, "\xfc" + std::string(97, 'x') + "\xc3"},  // not UTF-8 before the cut
        {std::string(98, 'x') + ue + "\xfc", std::string(98, 'x')},                    // UTF-8 up to the cut
        {ue + ue, ue + ue},
    };
    for (const auto& c : cases) EXPECT_EQ(CapCopy(c.Text), c.Copy) << c.Text;
}

TEST(DateTimeText, FixedFormsOfADateTimeValue) {
    const struct {
        double Value;
        const char* Date;
        const char* Time;
    } cases[] = {
        {0.0, "30.12.99", "00:00:00"},
        {1.5, "31.12.99", "12:00:00"},
        {2.0, "01.01.00", "00:00:00"},
        {46371.0 + (10 * 3600 + 30 * 60 + 45) / 86400.0, "15.12.26", "10:30:45"},
        {36585.0 + 86399.0 / 86400.0, "29.02.00", "23:59:59"},
        {-1.25, "29.12.99", "06:00:00"},
        {2958465.0, "31.12.99", "00:00:00"},  // 31 December 9999
        // 999.5 ms rounds up to the next second, the largest value below it down.
        {999.5 / 86400000, "30.12.99", "00:00:01"},
        {std::nextafter(999.5 / 86400000, 0.0), "30.12.99", "00:00:00"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(DateText(c.Value), c.Date) << c.Value;
        EXPECT_EQ(TimeText(c.Value), c.Time) << c.Value;
    }
    EXPECT_EQ(TimeText(platform::TimeOfDay{7, 5, 9}), "07:05:09");
}

}  // namespace

// What a fingerprint line of a UTF-8 profile gives back for the controller's
// Windows-1252 header texts.
TEST(Windows1252FromUtf8, EveryCharacterOfTheCodePageAndNoOther) {
    const struct {
        std::string Utf8;
        std::string Ansi;
    } cases[] = {
        {"", ""},
        {"MAIN_1", "MAIN_1"},
        {"F\xC3\xB6rder", "F\xF6rder"},          // U+00F6
        {"\xC2\xA0\xC3\xBF", "\xA0\xFF"},        // the first and last of the Latin-1 half
        {"\xE2\x82\xAC \xC5\xB8", "\x80 \x9F"},  // U+20AC and U+0178, from the 0x80 row
        {"\xC2\x81", "?"},                       // U+0081: a code the code page leaves unassigned
        {"\xE4\xB8\xAD", "?"},                   // U+4E2D: not in the code page
        {"\xF0\x9F\x98\x80x", "?x"},             // beyond the basic plane
        {"\xF6rder", "?rder"},                   // no UTF-8: a byte of its own
        {"A\xC3", "A?"},                         // cut short
        {"\xE0\x80\x80", "???"},                 // overlong
    };
    for (const auto& [utf8, ansi] : cases) EXPECT_EQ(Windows1252FromUtf8(utf8), ansi) << utf8;
}
