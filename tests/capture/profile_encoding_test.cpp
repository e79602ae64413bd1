// The captured lines in the profile's own encoding: which encoding a profile
// has, a line of Windows-1252 bytes in each and as the sensor reads it back,
// lines replaced or extended in place, and the profile's end in UTF-16.
#include "capture/profile_encoding.h"

#include <gtest/gtest.h>

#include <map>

#include "capture/capture_fixture.h"
#include "capture/captured_profile.h"

namespace {

using platform::TextEncoding;

// The lines as the text file reader hands them on.
TEST(DetectProfileEncoding, FromTheMarkElseFromTheLines) {
    const struct {
        const char* What;
        TextEncoding Mark;
        std::vector<std::string> Lines;
        ProfileEncoding Expected;
    } cases[] = {
        {"ASCII only reads alike in both: ANSI", TextEncoding::Bytes, {"IP-Addr....: 1"}, ProfileEncoding::Ansi},
        {"an umlaut in UTF-8", TextEncoding::Bytes, {"IP", "F\xc3\xbcllstand"}, ProfileEncoding::Utf8},
        {"an umlaut in Windows-1252", TextEncoding::Bytes, {"F\xfcllstand"}, ProfileEncoding::Ansi},
        {"UTF-8 with one byte that is not", TextEncoding::Bytes, {"F\xc3\xbc \xfc"}, ProfileEncoding::Ansi},
        {"a UTF-8 line and an ANSI line", TextEncoding::Bytes, {"F\xc3\xbc", "\xfc"}, ProfileEncoding::Ansi},
        {"UTF-8 mark, ASCII only", TextEncoding::Utf8, {"IP"}, ProfileEncoding::Utf8},
        {"UTF-16 LE mark", TextEncoding::Utf16Le, {"F\xc3\xbc"}, ProfileEncoding::Utf16Le},
        {"UTF-16 BE mark", TextEncoding::Utf16Be, {"F\xc3\xbc"}, ProfileEncoding::Utf16Be},
    };
    for (const auto& c : cases) EXPECT_EQ(DetectProfileEncoding(c.Mark, c.Lines), c.Expected) << c.What;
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
    const std::string added = "# DB blocks captured from the controller\r\n* DB.1: (no text)\r\n";
    const struct {
        const char* What;
        std::string Source;
        std::string Expected;
    } cases[] = {
        {"UTF-16 LE without a last line end", "\xff\xfe" + Utf16("IP", false),
         "\xff\xfe" + Utf16("IP\r\n", false) + Utf16(added, false)},
        {"UTF-16 BE with its line end", "\xfe\xff" + Utf16("IP\r\n", true),
         "\xfe\xff" + Utf16("IP\r\n", true) + Utf16(added, true)},
        {"UTF-16 LE with an odd last byte", "\xff\xfe" + Utf16("IP\r\n", false) + "X",
         "\xff\xfe" + Utf16("IP\r\n", false) + Utf16(added, false)},
        {"UTF-16 LE mark alone", "\xff\xfe", "\xff\xfe" + Utf16(added, false)},
        {"UTF-8 mark alone", "\xef\xbb\xbf", "\xef\xbb\xbf" + added},
        {"empty", "", added},
    };
    // The block's information refused: its reference line alone.
    const BlockType db = *BlockTypeNamed("DB");
    for (const auto& c : cases) EXPECT_EQ(RunTypeCapture(db, c.Source, {1}, {}).Profile, c.Expected) << c.What;
}

// The sensor reads a line back in Windows-1252 from every encoding; bytes
// that are valid UTF-8 come back as other bytes from an ANSI line, which is
// why the capture writes such a header text in hex.
TEST(LineAsRead, InEachEncoding) {
    const std::string text = "name \"F\xf6rder \x80\"";
    for (const ProfileEncoding encoding :
         {ProfileEncoding::Ansi, ProfileEncoding::Utf8, ProfileEncoding::Utf16Le, ProfileEncoding::Utf16Be}) {
        EXPECT_EQ(LineAsRead(text, encoding), text) << static_cast<int>(encoding);
    }
    EXPECT_EQ(LineAsRead("M\xc3\xbc", ProfileEncoding::Ansi), "M\xfc");
    EXPECT_EQ(LineAsRead("M\xc3\xbc", ProfileEncoding::Utf8), "M\xc3\xbc");
}

// Lines replaced by their index, as the text file reader counts them: each
// keeps its own end, every other byte stays.
TEST(ReplacedLines, KeepEachLinesEnd) {
    const struct {
        const char* What;
        ProfileEncoding Encoding;
        std::string Bytes;
        std::map<std::size_t, std::string> Lines;
        std::string Expected;
    } cases[] = {
        {"CR LF", ProfileEncoding::Ansi, "a\r\nb\r\nc\r\n", {{1, "B\xfc"}}, "a\r\nB\xfc\r\nc\r\n"},
        {"LF alone", ProfileEncoding::Ansi, "a\nb\nc\n", {{0, "A"}, {2, "C"}}, "A\nb\nC\n"},
        {"mixed ends, an empty line counts", ProfileEncoding::Ansi, "a\n\r\nc\r\nd\n", {{2, "C"}}, "a\n\r\nC\r\nd\n"},
        {"last line without its end", ProfileEncoding::Ansi, "a\r\nb", {{1, "B"}}, "a\r\nB"},
        // The reader keeps a CR that no LF follows as a part of the line.
        {"CR without LF at the end", ProfileEncoding::Ansi, "a\r\nb\r", {{1, "B"}}, "a\r\nB"},
        {"CR inside a line", ProfileEncoding::Ansi, "a\rb\r\nc\r\n", {{0, "A"}}, "A\r\nc\r\n"},
        {"no line of that index", ProfileEncoding::Ansi, "a\r\n", {{1, "B"}}, "a\r\n"},
        {"UTF-8 mark",
         ProfileEncoding::Utf8,
         "\xef\xbb\xbf"
         "a\r\nb\n",
         {{0, "\xfc"}},
         "\xef\xbb\xbf\xc3\xbc\r\nb\n"},
        {"UTF-16 LE",
         ProfileEncoding::Utf16Le,
         "\xff\xfe" + Utf16("a\r\nb\nc", false),
         {{1, "\xfc"}, {2, "C"}},
         "\xff\xfe" + Utf16("a\r\n\xfc\nC", false)},
        {"UTF-16 BE",
         ProfileEncoding::Utf16Be,
         "\xfe\xff" + Utf16("a\r\nb\r\n", true),
         {{1, "\x80"}},
         "\xfe\xff" + Utf16("a\r\n", true) + "\x20\xac" + Utf16("\r\n", true)},
        // A unit whose high byte is that of CR or LF is neither.
        {"UTF-16 LE units that only look like line ends",
         ProfileEncoding::Utf16Le,
         "\xff\xfe"
         "\x00\x0a\x00\x0d" +
             Utf16("\r\nb\r\n", false),
         {{0, "A"}},
         "\xff\xfe" + Utf16("A\r\nb\r\n", false)},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(ReplacedLines(c.Bytes, c.Encoding, c.Lines), c.Expected) << c.What;
    }
}

// Lines extended at the end of their text: their bytes and their ends stay,
// but for blanks, tabs and a CR left before the end, which would stand
// between the last field and the new one.
TEST(ExtendedLines, BeforeEachLinesEnd) {
    const struct {
        const char* What;
        ProfileEncoding Encoding;
        std::string Bytes;
        std::map<std::size_t, std::string> Tails;
        std::string Expected;
    } cases[] = {
        {"CR LF and LF alone", ProfileEncoding::Ansi, "a\r\nb\nc\n", {{0, "+"}, {1, "\xfc"}}, "a+\r\nb\xfc\nc\n"},
        {"last line without its end", ProfileEncoding::Ansi, "a\r\nb", {{1, "+"}}, "a\r\nb+"},
        {"UTF-8 text kept as it is", ProfileEncoding::Utf8, "\xc3\xbc\r\n", {{0, "\xfc"}}, "\xc3\xbc\xc3\xbc\r\n"},
        {"UTF-16 BE",
         ProfileEncoding::Utf16Be,
         "\xfe\xff" + Utf16("a\r\nb\r\n", true),
         {{1, "+"}},
         "\xfe\xff" + Utf16("a\r\nb+\r\n", true)},
        {"blanks and tabs at the end", ProfileEncoding::Ansi, "a \t \r\nb\t\n", {{0, "+"}, {1, "+"}}, "a+\r\nb+\n"},
        {"a CR before CR LF, a blank inside", ProfileEncoding::Utf8, "a b\r\r\n", {{0, "+"}}, "a b+\r\n"},
        {"UTF-16 LE, a blank at the end",
         ProfileEncoding::Utf16Le,
         "\xff\xfe" + Utf16("a \r\n", false),
         {{0, "+"}},
         "\xff\xfe" + Utf16("a+\r\n", false)},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(ExtendedLines(c.Bytes, c.Encoding, c.Tails), c.Expected) << c.What;
    }
}

}  // namespace
