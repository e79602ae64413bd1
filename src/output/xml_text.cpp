#include "output/xml_text.h"

#include <array>
#include <string_view>

#include "core/text.h"

namespace {

// An unassigned byte is taken for NUL, which becomes "?" as every control character.
constexpr char32_t Unassigned = 0;

// Windows-1252 from 0x80 to 0x9F; every byte from 0xA0 on is the character of its code.
constexpr std::array<char32_t, 32> Windows1252High = {
    0x20AC, Unassigned, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,
    0x02C6, 0x2030,     0x0160, 0x2039, 0x0152, Unassigned, 0x017D, Unassigned,
    Unassigned, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
    0x02DC, 0x2122,     0x0161, 0x203A, 0x0153, Unassigned, 0x017E, 0x0178,
};

char32_t Windows1252Character(unsigned char byte) {
    return byte >= 0x80 && byte <= 0x9F ? Windows1252High[byte - 0x80] : char32_t{byte};
}

// The character of a well-formed UTF-8 sequence of the given length.
char32_t Utf8Character(std::string_view sequence) {
    static constexpr unsigned char LeadBits[] = {0, 0x7F, 0x1F, 0x0F, 0x07};
    char32_t c = static_cast<unsigned char>(sequence[0]) & LeadBits[sequence.size()];
    for (std::size_t i = 1; i < sequence.size(); ++i) c = (c << 6) | (static_cast<unsigned char>(sequence[i]) & 0x3F);
    return c;
}

// XML 1.0 has no control characters but tab, LF and CR, and no U+FFFE or U+FFFF.
bool IsXmlCharacter(char32_t c) {
    return c >= 0x20 ? c != 0xFFFE && c != 0xFFFF : c == '\t' || c == '\n' || c == '\r';
}

void AppendXmlCharacter(std::string& escaped, char32_t c) {
    if (c == '&') escaped += "&amp;";
    else if (c == '<') escaped += "&lt;";
    else if (c == '>') escaped += "&gt;";
    else if (!IsXmlCharacter(c)) escaped += '?';
    else if (c < 0x80) escaped += static_cast<char>(c);
    else escaped += "&#" + std::to_string(static_cast<unsigned long>(c)) + ";";
}

}  // namespace

std::string XmlText(const std::string& text) {
    std::string escaped;
    escaped.reserve(text.size());
    if (IsUtf8(text)) {
        for (std::size_t at = 0; at < text.size();) {
            const std::size_t length = Utf8CharacterLength(text, at);
            AppendXmlCharacter(escaped, Utf8Character(std::string_view(text).substr(at, length)));
            at += length;
        }
    } else {
        for (const char byte : text) AppendXmlCharacter(escaped, Windows1252Character(static_cast<unsigned char>(byte)));
    }
    return escaped;
}
