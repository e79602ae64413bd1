#include "plc/tsap_words.h"

#include <string_view>

#include "core/text.h"

int HexByteValue(const std::string& text) {
    // Kept on purpose: "1A" and "$1A" (two digits after "$", the rest dropped); a stray character counts 0.
    std::string digits = text;
    if (!digits.empty() && digits.front() == '$') digits = digits.substr(1, 2);
    if (digits.size() != 2) return 0;
    // "0" and every other character outside the digit string count 0.
    static constexpr std::string_view Digits = "123456789ABCDEF";
    const auto count = [](char c) {
        const std::size_t at = Digits.find(UpperAscii(c));
        return at == std::string_view::npos ? 0 : static_cast<int>(at + 1);
    };
    return 16 * count(digits[0]) + count(digits[1]);
}

std::uint16_t TsapWord(const std::string& text) {
    // Kept on purpose: the pairs stand at fixed places, whatever separates them ("01.00", "01:00", "01 00").
    const auto piece = [&](std::size_t from) { return from < text.size() ? text.substr(from, 2) : std::string(); };
    return static_cast<std::uint16_t>(256 * HexByteValue(piece(0)) + HexByteValue(piece(3)));
}
