#include "capture/profile_encoding.h"

#include <algorithm>
#include <optional>

#include "core/profile_line_encoding.h"
#include "core/text.h"
#include "core/windows_1252.h"

namespace {

const std::string_view Utf8Mark = "\xEF\xBB\xBF";
constexpr std::size_t Utf16MarkLength = 2;

bool IsUtf16(ProfileEncoding encoding) {
    return encoding == ProfileEncoding::Utf16Le || encoding == ProfileEncoding::Utf16Be;
}

// Every character of Windows-1252 lies in the Basic Multilingual Plane: one UTF-16 unit.
void AppendCharacter(std::string& text, char32_t c, ProfileEncoding encoding) {
    const char high = static_cast<char>(c >> 8);
    const char low = static_cast<char>(c & 0xFF);
    switch (encoding) {
        case ProfileEncoding::Ansi:
            text += low;
            break;
        case ProfileEncoding::Utf8:
            AppendUtf8(text, c);
            break;
        case ProfileEncoding::Utf16Le:
            text += {low, high};
            break;
        case ProfileEncoding::Utf16Be:
            text += {high, low};
            break;
    }
}

// The character that a byte of a Windows-1252 text stands for in a line.
char32_t LineCharacter(unsigned char byte, ProfileEncoding encoding) {
    if (byte < 0x20 && byte != '\t') return U'?';
    return encoding == ProfileEncoding::Ansi ? char32_t{byte} : Windows1252Character(byte);
}

// Each byte of a Windows-1252 text as a character of the encoding; no line end.
std::string EncodedText(std::string_view text, ProfileEncoding encoding) {
    std::string encoded;
    for (const char c : text) {
        AppendCharacter(encoded, LineCharacter(static_cast<unsigned char>(c), encoding), encoding);
    }
    return encoded;
}

// The unit (a byte, or a UTF-16 unit of two) at the position, which there must hold one.
char32_t UnitAt(std::string_view text, std::size_t at, ProfileEncoding encoding) {
    const auto byte = [&text](std::size_t i) { return char32_t{static_cast<unsigned char>(text[i])}; };
    switch (encoding) {
        case ProfileEncoding::Utf16Le:
            return byte(at) | byte(at + 1) << 8;
        case ProfileEncoding::Utf16Be:
            return byte(at) << 8 | byte(at + 1);
        default:
            return byte(at);
    }
}

// The text after the byte order mark.
std::string_view AfterMark(std::string_view bytes, ProfileEncoding encoding) {
    if (IsUtf16(encoding)) return bytes.substr(std::min(bytes.size(), Utf16MarkLength));
    if (encoding == ProfileEncoding::Utf8 && bytes.starts_with(Utf8Mark)) return bytes.substr(Utf8Mark.size());
    return bytes;
}

// The line's text without the blanks, tabs and CRs at its end, which a
// reader of the line passes by: a text appended follows the last field.
std::string_view WithoutTrailingBlanks(std::string_view line, ProfileEncoding encoding) {
    const std::size_t unit = IsUtf16(encoding) ? 2 : 1;
    while (line.size() >= unit) {
        const char32_t last = UnitAt(line, line.size() - unit, encoding);
        if (last != U' ' && last != U'\t' && last != U'\r') break;
        line.remove_suffix(unit);
    }
    return line;
}

// The profile's bytes with the text of each line of the given indexes
// (without its end) replaced by what the edit makes of it and the edit's
// argument, or the line left out, end and all, where the edit gives
// nothing; every other line end and every other byte stays.
template <typename Argument, typename Edit>
std::string EditedLines(std::string_view bytes, ProfileEncoding encoding, const std::map<std::size_t, Argument>& lines,
                        const Edit& edit) {
    const std::size_t unit = IsUtf16(encoding) ? 2 : 1;
    const std::string_view text = AfterMark(bytes, encoding);
    std::string edited(bytes.substr(0, bytes.size() - text.size()));
    std::size_t index = 0;
    std::size_t start = 0;
    while (start < text.size()) {
        std::size_t end = start;
        while (end + unit <= text.size() && UnitAt(text, end, encoding) != U'\n') end += unit;
        const bool ended = end + unit <= text.size();
        const std::size_t next = ended ? end + unit : text.size();
        const auto line = lines.find(index++);
        if (line == lines.end()) {
            edited += text.substr(start, next - start);
        } else {
            // The reader takes a CR before the LF for a part of the line end.
            const bool cr = ended && end >= start + unit && UnitAt(text, end - unit, encoding) == U'\r';
            const std::size_t textEnd = cr ? end - unit : end;
            const std::optional<std::string> kept = edit(text.substr(start, textEnd - start), line->second);
            if (kept) edited += *kept + std::string(text.substr(textEnd, next - textEnd));
        }
        start = next;
    }
    return edited;
}

}  // namespace

ProfileEncoding DetectProfileEncoding(platform::TextEncoding mark, const std::vector<std::string>& lines) {
    switch (mark) {
        case platform::TextEncoding::Utf8:
            return ProfileEncoding::Utf8;
        case platform::TextEncoding::Utf16Le:
            return ProfileEncoding::Utf16Le;
        case platform::TextEncoding::Utf16Be:
            return ProfileEncoding::Utf16Be;
        case platform::TextEncoding::Bytes:
            break;
    }
    bool utf8 = false;
    for (const std::string& line : lines) {
        if (ProfileLineEncoding(mark, line) == LineEncoding::Utf8) utf8 = true;
        else if (BeyondAscii(line)) return ProfileEncoding::Ansi;
    }
    return utf8 ? ProfileEncoding::Utf8 : ProfileEncoding::Ansi;
}

std::string EncodedLine(std::string_view text, ProfileEncoding encoding) {
    std::string line = EncodedText(text, encoding);
    AppendCharacter(line, U'\r', encoding);
    AppendCharacter(line, U'\n', encoding);
    return line;
}

std::string LineAsRead(std::string_view text, ProfileEncoding encoding) {
    // The text file reader hands UTF-16 lines on in UTF-8; a UTF-8 line reads
    // alike with its mark and without.
    if (encoding == ProfileEncoding::Ansi)
        return Windows1252Line(platform::TextEncoding::Bytes, EncodedText(text, encoding));
    return Windows1252Line(platform::TextEncoding::Utf8, EncodedText(text, ProfileEncoding::Utf8));
}

std::string ReplacedLines(std::string_view bytes, ProfileEncoding encoding,
                          const std::map<std::size_t, std::string>& lines) {
    return EditedLines(bytes, encoding, lines, [encoding](std::string_view, const std::string& text) {
        return std::optional(EncodedText(text, encoding));
    });
}

std::string RemovedLines(std::string_view bytes, ProfileEncoding encoding, const std::set<std::size_t>& lines) {
    std::map<std::size_t, bool> removed;
    for (const std::size_t line : lines) removed.emplace(line, true);
    return EditedLines(bytes, encoding, removed, [](std::string_view, bool) { return std::optional<std::string>(); });
}

std::string ExtendedLines(std::string_view bytes, ProfileEncoding encoding,
                          const std::map<std::size_t, std::string>& tails) {
    return EditedLines(bytes, encoding, tails, [encoding](std::string_view old, const std::string& tail) {
        return std::optional(std::string(WithoutTrailingBlanks(old, encoding)) + EncodedText(tail, encoding));
    });
}

std::string_view WholeCharacters(std::string_view bytes, ProfileEncoding encoding) {
    return IsUtf16(encoding) && bytes.size() % 2 == 1 ? bytes.substr(0, bytes.size() - 1) : bytes;
}

bool EndsWithLineEnd(std::string_view bytes, ProfileEncoding encoding) {
    const std::string_view text = AfterMark(bytes, encoding);
    if (text.empty()) return true;
    switch (encoding) {
        case ProfileEncoding::Utf16Le:
            return text.ends_with(std::string_view("\n\0", 2));
        case ProfileEncoding::Utf16Be:
            return text.ends_with(std::string_view("\0\n", 2));
        default:
            return text.ends_with('\n');
    }
}
