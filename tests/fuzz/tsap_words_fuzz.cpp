// HexByteValue and TsapWord: a byte value for any text, the hexadecimal one
// for two hexadecimal digits.
#include <cstdlib>

#include "fuzz_support.h"
#include "plc/tsap_words.h"

namespace {
bool IsHex(char c) { return (c >= '0' && c <= '9') || (c >= 'A' && c <= 'F') || (c >= 'a' && c <= 'f'); }
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string text = fuzz::Text(data, size);
    const int value = HexByteValue(text);
    fuzz::Require(value >= 0 && value <= 255, "a byte value is 0 to 255", text);
    // "$" in front takes the two characters after it.
    const std::string pair = !text.empty() && text.front() == '$' ? text.substr(1, 2) : text;
    if (pair.size() != 2) fuzz::Require(value == 0, "anything but two characters is 0", text);
    else if (IsHex(pair[0]) && IsHex(pair[1])) {
        fuzz::Require(value == std::strtol(pair.c_str(), nullptr, 16), "two hexadecimal digits give their value", text);
    }
    const std::uint16_t word = TsapWord(text);
    const std::string high = text.substr(0, 2);
    const std::string low = text.size() > 3 ? text.substr(3, 2) : std::string();
    fuzz::Require(word == 256 * HexByteValue(high) + HexByteValue(low), "the TSAP word of its two pairs", text);
    return 0;
}
