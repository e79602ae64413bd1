// The captured lines in the profile's own encoding: which encoding a profile
// has, a line of Windows-1252 bytes in each, and the profile's end in UTF-16.
#include "capture/profile_encoding.h"

#include <gtest/gtest.h>

#include "capture/captured_profile.h"

namespace {

using platform::TextEncoding;

// UTF-16 of a text of characters up to U+00FF, one per byte.
std::string Utf16(std::string_view latin1, bool bigEndian) {
    std::string units;
    for (const char c : latin1) units += bigEndian ? std::string{'\0', c} : std::string{c, '\0'};
    return units;
}

TEST(DetectProfileEncoding, FromTheMarkElseFromTheBytes) {
    const struct {
        const char* What;
        TextEncoding Mark;
        std::string Bytes;
        ProfileEncoding Expected;
    } cases[] = {
        {"ASCII only reads alike in both: ANSI", TextEncoding::Bytes, "IP-Addr....: 1\r\n", ProfileEncoding::Ansi},
        {"an umlaut in UTF-8", TextEncoding::Bytes, "F\xc3\xbcllstand\r\n", ProfileEncoding::Utf8},
        {"an umlaut in Windows-1252", TextEncoding::Bytes, "F\xfcllstand\r\n", ProfileEncoding::Ansi},
        {"UTF-8 with one byte that is not", TextEncoding::Bytes, "F\xc3\xbc \xfc", ProfileEncoding::Ansi},
        {"UTF-8 mark, ASCII only", TextEncoding::Utf8, "\xef\xbb\xbfIP", ProfileEncoding::Utf8},
        {"UTF-16 LE mark", TextEncoding::Utf16Le, "\xff\xfe" + Utf16("F\xfc", false), ProfileEncoding::Utf16Le},
        {"UTF-16 BE mark", TextEncoding::Utf16Be, "\xfe\xff" + Utf16("F\xfc", true), ProfileEncoding::Utf16Be},
    };
    for (const auto& c : cases) EXPECT_EQ(DetectProfileEncoding(c.Mark, c.Bytes), c.Expected) << c.What;
}

// Header texts as a controller sends them: an umlaut, the euro sign (0x80),
// an unassigned byte (0x81), CR, LF, a tab and ESC.
TEST(EncodedLine, InEachEncoding) {
    const std::string text = "* DB.2: M\xdchle\x80\x81 A\rB\nC\tD\x1b";
    const struct {
        ProfileEncoding Encoding;
        std::string Expected;
    } cases[] = {
        {ProfileEncoding::Ansi, "* DB.2: M\xdchle\x80\x81 A?B?C\tD?\r\n"},
        {ProfileEncoding::Utf8, "* DB.2: M\xc3\x9chle\xe2\x82\xac? A?B?C\tD?\r\n"},
        {ProfileEncoding::Utf16Le, Utf16("* DB.2: M\xdchle", false) + "\xac\x20" + Utf16("? A?B?C\tD?\r\n", false)},
        {ProfileEncoding::Utf16Be, Utf16("* DB.2: M\xdchle", true) + "\x20\xac" + Utf16("? A?B?C\tD?\r\n", true)},
    };
    for (const auto& c : cases) EXPECT_EQ(EncodedLine(text, c.Encoding), c.Expected) << static_cast<int>(c.Encoding);
}

// Where the profile ends: a last line without its end gets one, a profile of
// its mark alone none; a UTF-16 profile's odd last byte is no character.
TEST(CapturedProfileText, EndOfAProfileWithAMark) {
    const TypeCapture db{*BlockTypeNamed("DB"), 1, {{1, "", false}}, {}, 0};
    const std::string added = "# DB blocks captured from the controller\r\n* DB.1: (no text)\r\n";
    const struct {
        const char* What;
        ProfileEncoding Encoding;
        std::string Source;
        std::string Expected;
    } cases[] = {
        {"UTF-16 LE without a last line end", ProfileEncoding::Utf16Le, "\xff\xfe" + Utf16("IP", false),
         "\xff\xfe" + Utf16("IP\r\n", false) + Utf16(added, false)},
        {"UTF-16 BE with its line end", ProfileEncoding::Utf16Be, "\xfe\xff" + Utf16("IP\r\n", true),
         "\xfe\xff" + Utf16("IP\r\n", true) + Utf16(added, true)},
        {"UTF-16 LE with an odd last byte", ProfileEncoding::Utf16Le, "\xff\xfe" + Utf16("IP\r\n", false) + "X",
         "\xff\xfe" + Utf16("IP\r\n", false) + Utf16(added, false)},
        {"UTF-16 LE mark alone", ProfileEncoding::Utf16Le, "\xff\xfe", "\xff\xfe" + Utf16(added, false)},
        {"UTF-8 mark alone", ProfileEncoding::Utf8, "\xef\xbb\xbf", "\xef\xbb\xbf" + added},
        {"empty", ProfileEncoding::Ansi, "", added},
    };
    for (const auto& c : cases) EXPECT_EQ(CapturedProfileText(c.Source, c.Encoding, {db}), c.Expected) << c.What;
}

}  // namespace
