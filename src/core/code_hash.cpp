/*
 * Writes a 32-byte code hash as 64 lower-case hex digits and reads such text back, accepting
 * either case.
 */
#include "core/code_hash.h"

#include "platform/ascii_case.h"

namespace {
constexpr std::string_view HexDigits = "0123456789abcdef";
}  // namespace

std::string CodeHashText(const CodeHash& hash) {
    std::string text;
    text.reserve(hash.size() * 2);
    for (const std::uint8_t byte : hash) {
        // The high nibble comes first, so the byte 0x1A is written "1a".
        text += HexDigits[byte >> 4];
        text += HexDigits[byte & 0x0F];
    }
    return text;
}

std::optional<CodeHash> ReadCodeHashText(std::string_view text) {
    CodeHash hash{};
    // Only exactly 64 characters are read; any other length gives none.
    if (text.size() != hash.size() * 2) return std::nullopt;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const std::size_t digit = HexDigits.find(platform::LowerAscii(text[i]));
        if (digit == std::string_view::npos) return std::nullopt;
        // Each pair of digits fills one byte, the first digit shifted into the high nibble.
        hash[i / 2] = static_cast<std::uint8_t>(hash[i / 2] << 4 | digit);
    }
    return hash;
}
