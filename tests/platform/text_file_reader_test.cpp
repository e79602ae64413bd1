#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdio>
#include <fstream>
#include <vector>

#include "platform/platform.h"

namespace {

using namespace std::string_literals;  // "...\0..."s keeps its NUL bytes

// The file with that content, read to its end.
platform::TextFileLines ReadFile(const std::string& content) {
    char name[] = "/tmp/morvaset-text-XXXXXX";
    const int fd = mkstemp(name);
    if (fd >= 0) close(fd);
    std::ofstream(name, std::ios::binary) << content;
    platform::TextFileLines read = platform::ReadTextFileLines(name);
    EXPECT_TRUE(read.Read);
    std::remove(name);
    return read;
}

// The text in UTF-16 (little or big endian) with its byte order mark.
std::string Utf16(const std::u16string& text, bool bigEndian) {
    std::string bytes = bigEndian ? "\xfe\xff" : "\xff\xfe";
    for (const char16_t unit : text) {
        const char low = static_cast<char>(unit & 0xFF);
        const char high = static_cast<char>(unit >> 8);
        bytes += bigEndian ? std::string{high, low} : std::string{low, high};
    }
    return bytes;
}

TEST(TextFileReader, ByteOrderMarks) {
    using platform::TextEncoding;
    const std::string ue = "\xc3\xbc";
    const struct {
        const char* Case;
        std::string Content;
        TextEncoding Encoding;
        std::vector<std::string> Lines;
    } cases[] = {
        {"no mark: bytes as they are", "IP\r\nF\xfc\nx\r", TextEncoding::Bytes, {"IP", "F\xfc", "x\r"}},
        {"UTF-8 mark skipped", "\xef\xbb\xbfIP\r\nF" + ue + "\r\n", TextEncoding::Utf8, {"IP", "F" + ue}},
        {"UTF-8 mark alone", "\xef\xbb\xbf", TextEncoding::Utf8, {}},
        {"half a UTF-8 mark is text", "\xef\xbbx\n", TextEncoding::Bytes, {"\xef\xbbx"}},
        {"UTF-8 mark not at the start",
         "a\n\xef\xbb\xbf"
         "b",
         TextEncoding::Bytes,
         {"a",
          "\xef\xbb\xbf"
          "b"}},
        {"UTF-16 LE",
         Utf16(u"IP\r\nF\u00fc\n\u20ac\r", false),
         TextEncoding::Utf16Le,
         {"IP", "F" + ue, "\xe2\x82\xac\r"}},
        {"UTF-16 BE", Utf16(u"IP\r\nF\u00fc", true), TextEncoding::Utf16Be, {"IP", "F" + ue}},
        {"UTF-16 surrogate pair", Utf16(u"\U0001F600\n", false), TextEncoding::Utf16Le, {"\xf0\x9f\x98\x80"}},
        {"UTF-16 surrogates without their halves",
         Utf16(u"a\xd83d"
               "b\xde00\xd83d",
               false),
         TextEncoding::Utf16Le,
         {"a\xef\xbf\xbd"
          "b\xef\xbf\xbd\xef\xbf\xbd"}},
        {"UTF-16 NUL and an odd last byte",
         Utf16(u"a\0b"s.substr(0, 3), false) + "\x41",
         TextEncoding::Utf16Le,
         {"a\0b"s}},
        {"UTF-16 mark alone", "\xff\xfe", TextEncoding::Utf16Le, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Case);
        const platform::TextFileLines read = ReadFile(c.Content);
        EXPECT_EQ(read.Encoding, c.Encoding);
        EXPECT_EQ(read.Lines, c.Lines);
    }
}

// Where lines end: a break at the very end adds no line, one before it
// leaves an empty line; only the LF of CR LF ends a line, a CR before a CR LF
// stays.
TEST(TextFileReader, LineEnds) {
    const struct {
        const char* Case;
        std::string Content;
        std::vector<std::string> Lines;
    } cases[] = {
        {"empty file", "", {}},
        {"LF alone", "\n", {""}},
        {"CR LF alone", "\r\n", {""}},
        {"CR LF at the end", "a\r\nb\r\n", {"a", "b"}},
        {"no break at the end", "a\r\nb", {"a", "b"}},
        {"an empty last line", "a\n\r\n", {"a", ""}},
        {"CR CR LF", "a\r\r\n", {"a\r"}},
        {"NUL within a line", "a\0b\n\0"s, {"a\0b"s, "\0"s}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Case);
        EXPECT_EQ(ReadFile(c.Content).Lines, c.Lines);
    }
}

// A file that is not there, or one whose first read fails (the link to
// /proc/self/mem: a regular file whose read at its start fails with EIO),
// with the reason the error texts give.
TEST(TextFileReader, FileThatCannotBeRead) {
    char folder[] = "/tmp/morvaset-text-XXXXXX";
    ASSERT_NE(mkdtemp(folder), nullptr);
    const std::string unreadable = std::string(folder) + "/mem";
    ASSERT_EQ(symlink("/proc/self/mem", unreadable.c_str()), 0);
    const struct {
        std::string Name;
        std::string Reason;
    } cases[] = {{std::string(folder) + "/missing", "no such file"}, {unreadable, "read error"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        platform::TextFileLines read = platform::ReadTextFileLines(c.Name);
        EXPECT_FALSE(read.Read);
        EXPECT_EQ(platform::ReadFailureText(read.Error), c.Reason);
        EXPECT_TRUE(read.Lines.empty());
    }
    std::remove(unreadable.c_str());
    rmdir(folder);
}

// Long lines shortened for the report of a failure: length, start and end.
std::vector<std::string> Outline(const std::vector<std::string>& lines) {
    std::vector<std::string> outline;
    outline.reserve(lines.size());
    for (const std::string& line : lines) {
        outline.push_back(line.size() <= 40 ? line
                                            : std::to_string(line.size()) + " bytes: " + line.substr(0, 10) + "..." +
                                                  line.substr(line.size() - 10));
    }
    return outline;
}

// A line keeps its first 64 KiB as stored in the file; the rest of it is
// skipped and the next line is read as usual.
TEST(TextFileReader, LongLinesKeepTheirFirst64KiB) {
    constexpr std::size_t Limit = platform::LineLimitBytes;
    const std::string longLine(300 * 1024, 'x');
    const struct {
        const char* Case;
        std::string Content;
        std::vector<std::string> Lines;
    } cases[] = {
        {"bytes", longLine + "\r\nnext", {std::string(Limit, 'x'), "next"}},
        {"bytes, last line without an end", "first\n" + longLine, {"first", std::string(Limit, 'x')}},
        {"exactly the limit and CR LF", std::string(Limit, 'x') + "\r\nnext\n", {std::string(Limit, 'x'), "next"}},
        {"a CR at the cut ends no line",
         std::string(Limit - 1, 'x') + "\ry\r\nnext",
         {std::string(Limit - 1, 'x') + "\r", "next"}},
        {"UTF-8 mark", "\xef\xbb\xbf" + longLine + "\nnext", {std::string(Limit, 'x'), "next"}},
        {"UTF-16: half as many characters",
         Utf16(std::u16string(300 * 1024, u'x') + u"\r\nnext", false),
         {std::string(Limit / 2, 'x'), "next"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Case);
        EXPECT_EQ(Outline(ReadFile(c.Content).Lines), Outline(c.Lines));
    }
}

}  // namespace
