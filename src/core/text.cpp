/*
 * Shared text rules: trimming, capped copies, UTF-8 checks and count wording. CapCopy and IsUtf8
 * both walk the text through Utf8CharacterLength, which decides what one character is.
 */
#include "core/text.h"

namespace {
// Space and every control character below it, NUL, tab, CR and LF included.
bool IsTrimmed(char c) { return static_cast<unsigned char>(c) <= 32; }
}  // namespace

std::string Trim(std::string_view text) {
    std::size_t first = 0;
    std::size_t last = text.size();
    while (first < last && IsTrimmed(text[first])) ++first;
    while (last > first && IsTrimmed(text[last - 1])) --last;
    return std::string(text.substr(first, last - first));
}

std::string CapCopy(std::string_view text) {
    // Walks whole characters up to the limit: a two-byte character starting at 98 would end at
    // 100, so the cut falls at 98 instead.
    for (std::size_t at = 0; at < CopyLimit && at < text.size();) {
        const std::size_t length = Utf8CharacterLength(text, at);
        if (length == 0) break;  // no UTF-8: bytes are characters
        if (at + length > CopyLimit) return std::string(text.substr(0, at));
        at += length;
    }
    return std::string(text.substr(0, CopyLimit));
}

std::string QuotedCapCopy(std::string_view text) {
    const std::string shown = CapCopy(text);
    return "\"" + shown + "\"" + (shown.size() < text.size() ? "..." : "");
}

std::size_t Utf8CharacterLength(std::string_view text, std::size_t at) {
    if (at >= text.size()) return 0;
    // Reading past the end gives 0, which fails every continuation check, so a sequence cut off by
    // the text's end gives length 0.
    const auto byte = [&](std::size_t i) -> unsigned {
        return at + i < text.size() ? static_cast<unsigned char>(text[at + i]) : 0;
    };
    const unsigned lead = byte(0);
    if (lead < 0x80) return 1;
    // The lead byte's length and the range of the byte after it, which rules
    // out overlong forms, surrogates and codes beyond U+10FFFF.
    std::size_t length = 0;
    unsigned low = 0x80;
    unsigned high = 0xBF;
    if (lead >= 0xC2 && lead <= 0xDF) length = 2;
    else if (lead >= 0xE0 && lead <= 0xEF) length = 3;
    else if (lead >= 0xF0 && lead <= 0xF4) length = 4;
    else return 0;
    // E0 must be followed by A0 or above (lower values are overlong), ED by at most 9F
    // (surrogates), F0 by 90 or above, and F4 by at most 8F (beyond U+10FFFF).
    if (lead == 0xE0) low = 0xA0;
    if (lead == 0xED) high = 0x9F;
    if (lead == 0xF0) low = 0x90;
    if (lead == 0xF4) high = 0x8F;
    if (byte(1) < low || byte(1) > high) return 0;
    for (std::size_t i = 2; i < length; ++i) {
        if (byte(i) < 0x80 || byte(i) > 0xBF) return 0;
    }
    return length;
}

bool IsUtf8(std::string_view text) {
    for (std::size_t at = 0; at < text.size();) {
        const std::size_t length = Utf8CharacterLength(text, at);
        if (length == 0) return false;
        at += length;
    }
    return true;
}

std::string Plural(std::size_t count, const std::string& one, const std::string& many) {
    return count == 1 ? one : many;
}

std::string Counted(std::size_t count, const std::string& one, const std::string& many) {
    return std::to_string(count) + " " + Plural(count, one, many);
}
