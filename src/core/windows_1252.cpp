/*
 * Converts between Windows-1252 and UTF-8 through one table for bytes 0x80 to 0x9F. Decoding looks
 * a byte up in it, and encoding searches it for a character, so both directions share the same
 * unassigned positions.
 */
#include "core/windows_1252.h"

#include <algorithm>
#include <array>

#include "core/text.h"

namespace {

constexpr char32_t Unassigned = U'?';

// Windows-1252 from 0x80 to 0x9F; every byte from 0xA0 on is the character of its code.
constexpr std::array<char32_t, 32> Windows1252High = {
    0x20AC, Unassigned, 0x201A,     0x0192, 0x201E,     0x2026,     0x2020, 0x2021,     0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152,     Unassigned, 0x017D, Unassigned, Unassigned, 0x2018, 0x2019,     0x201C, 0x201D, 0x2022,
    0x2013, 0x2014,     0x02DC,     0x2122, 0x0161,     0x203A,     0x0153, Unassigned, 0x017E, 0x0178,
};

}  // namespace

char32_t Windows1252Character(unsigned char byte) {
    return byte >= 0x80 && byte <= 0x9F ? Windows1252High[byte - 0x80] : char32_t{byte};
}

bool IsUnassignedInWindows1252(unsigned char byte) {
    return byte >= 0x80 && byte <= 0x9F && Windows1252High[byte - 0x80] == Unassigned;
}

std::string Utf8FromWindows1252(std::string_view text) {
    std::string utf8;
    utf8.reserve(text.size());
    // Reserves the input size: each byte gives at least one UTF-8 byte, and up to three for the
    // table's characters.
    for (const char byte : text) AppendUtf8(utf8, Windows1252Character(static_cast<unsigned char>(byte)));
    return utf8;
}

std::string Utf8FromEither(std::string_view text) {
    return IsUtf8(text) ? std::string(text) : Utf8FromWindows1252(text);
}

namespace {

// The character of a UTF-8 sequence of the given length.
char32_t DecodedCharacter(std::string_view sequence) {
    if (sequence.size() == 1) return static_cast<unsigned char>(sequence[0]);
    // The lead byte keeps its low 7 minus n bits: for two bytes, 0x7F >> 2 keeps five bits, and
    // each continuation then adds six.
    char32_t c = static_cast<unsigned char>(sequence[0]) & (0x7F >> sequence.size());
    for (const char byte : sequence.substr(1)) c = c << 6 | (static_cast<unsigned char>(byte) & 0x3F);
    return c;
}

char Windows1252Byte(char32_t c) {
    // Code points from 0x80 to 0x9F are not in the table, so they fall through and give "?".
    if (c < 0x80 || (c >= 0xA0 && c <= 0xFF)) return static_cast<char>(c);
    const auto high = std::find(Windows1252High.begin(), Windows1252High.end(), c);
    if (c == Unassigned || high == Windows1252High.end()) return '?';
    return static_cast<char>(0x80 + (high - Windows1252High.begin()));
}

}  // namespace

std::string Windows1252FromUtf8(std::string_view text) {
    std::string ansi;
    for (std::size_t at = 0; at < text.size();) {
        const std::size_t length = Utf8CharacterLength(text, at);
        ansi += length == 0 ? '?' : Windows1252Byte(DecodedCharacter(text.substr(at, length)));
        // An invalid byte becomes one "?" and is skipped alone, so the walk picks up again at the
        // next byte.
        at += length == 0 ? 1 : length;
    }
    return ansi;
}
