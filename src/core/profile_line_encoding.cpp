/*
 * Applies the profile's reading rule to one line at a time. ProfileLineEncoding decides each
 * line's encoding, and both Windows1252Line and MisreadInLine go through it, so the capture and
 * the reading cannot disagree.
 */
#include "core/profile_line_encoding.h"

#include <algorithm>

#include "core/text.h"
#include "core/windows_1252.h"

bool BeyondAscii(std::string_view text) {
    return std::any_of(text.begin(), text.end(), [](char byte) { return static_cast<unsigned char>(byte) >= 0x80; });
}

LineEncoding ProfileLineEncoding(platform::TextEncoding mark, std::string_view line) {
    if (mark != platform::TextEncoding::Bytes) return LineEncoding::Utf8;
    // Without a mark, a pure ASCII line counts as Windows-1252, since its bytes read the same
    // either way.
    return BeyondAscii(line) && IsUtf8(line) ? LineEncoding::Utf8 : LineEncoding::Windows1252;
}

std::string Windows1252Line(platform::TextEncoding mark, std::string_view line) {
    return ProfileLineEncoding(mark, line) == LineEncoding::Utf8 ? Windows1252FromUtf8(line) : std::string(line);
}

bool MisreadInLine(std::string_view text) {
    return ProfileLineEncoding(platform::TextEncoding::Bytes, text) == LineEncoding::Utf8;
}
