/*
 * Escapes text for an XML element by decoding it into characters, as UTF-8 when the whole text is
 * valid UTF-8 and otherwise one byte per character as Windows-1252, then writing each in ASCII.
 */
#include "output/xml_text.h"

#include <string_view>

#include "core/text.h"
#include "core/windows_1252.h"

namespace {

// The character of a well-formed UTF-8 sequence of the given length.
char32_t Utf8Character(std::string_view sequence) {
    static constexpr unsigned char LeadBits[] = {0, 0x7F, 0x1F, 0x0F, 0x07};
    // LeadBits, indexed by the sequence length, keeps the lead byte's payload bits; each following
    // byte adds six. For "C3 BC", 0xC3 & 0x1F gives 3, and (3 << 6) | (0xBC & 0x3F) gives 252.
    char32_t c = static_cast<unsigned char>(sequence[0]) & LeadBits[sequence.size()];
    for (std::size_t i = 1; i < sequence.size(); ++i) c = (c << 6) | (static_cast<unsigned char>(sequence[i]) & 0x3F);
    return c;
}

// XML 1.0 has no control characters but tab, LF and CR, and no U+FFFE or U+FFFF.
bool IsXmlCharacter(char32_t c) { return c >= 0x20 ? c != 0xFFFE && c != 0xFFFF : c == '\t' || c == '\n' || c == '\r'; }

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
    // One byte that is not valid UTF-8 switches the whole text to Windows-1252.
    if (IsUtf8(text)) {
        for (std::size_t at = 0; at < text.size();) {
            const std::size_t length = Utf8CharacterLength(text, at);
            AppendXmlCharacter(escaped, Utf8Character(std::string_view(text).substr(at, length)));
            at += length;
        }
    } else {
        for (const char byte : text)
            AppendXmlCharacter(escaped, Windows1252Character(static_cast<unsigned char>(byte)));
    }
    return escaped;
}
