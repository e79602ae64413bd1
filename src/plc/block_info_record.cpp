/*
 * Turns the library's raw block information record into a typed BlockInformation. Numeric fields
 * are copied unchanged. The code and interface dates are parsed from their fixed ten-character
 * text into optional calendar dates. The author, family and header texts are cut at their first
 * NUL, trimmed, and kept only when they begin with a letter.
 */
#include "plc/block_info_record.h"

#include <cstring>
#include <string_view>

#include "core/text.h"

namespace {

bool IsLetter(char c) {
    const char upper = UpperAscii(c);
    return upper >= 'A' && upper <= 'Z';
}

// A field ends at its first NUL or, without one, at its last byte.
template <std::size_t Width>
std::string FieldText(const char (&field)[Width]) {
    const std::string text = Trim(std::string_view(field, strnlen(field, Width)));
    // Text that does not start with a letter, blank text included, counts as none: a field holding
    // "1ab" gives an empty string.
    return !text.empty() && IsLetter(text.front()) ? text : std::string();
}

// A date as the library renders it, "2024/03/01"; none for anything else.
std::optional<CivilDate> FieldDate(const char (&field)[11]) {
    const std::string_view text(field, strnlen(field, sizeof field));
    if (text.size() != 10 || text[4] != '/' || text[7] != '/') return std::nullopt;
    long long parts[3] = {};
    const std::size_t starts[3] = {0, 5, 8};
    const std::size_t lengths[3] = {4, 2, 2};
    for (std::size_t i = 0; i < 3; ++i) {
        for (const char c : text.substr(starts[i], lengths[i])) {
            if (c < '0' || c > '9') return std::nullopt;
            // At most four digits per part, so the value stays at or below 9999 and cannot
            // overflow.
            parts[i] = parts[i] * 10 + (c - '0');
        }
    }
    // The month is checked first, so DaysInMonth only sees 1 to 12; "2023/02/30" then fails on the
    // day bound.
    if (parts[1] < 1 || parts[1] > 12 || parts[2] < 1 ||
        parts[2] > DaysInMonth(static_cast<unsigned>(parts[0]), static_cast<unsigned>(parts[1]))) {
        return std::nullopt;
    }
    return CivilDate{parts[0], parts[1], parts[2]};
}

}  // namespace

BlockInformation DecodeBlockInfo(const BlockInfo& info) {
    BlockInformation decoded;
    decoded.Number = info.BlkNumber;
    decoded.Language = info.BlkLang;
    decoded.Flags = info.BlkFlags;
    decoded.Mc7Size = info.MC7Size;
    decoded.LoadSize = info.LoadSize;
    decoded.LocalData = info.LocalData;
    decoded.SbbLength = info.SBBLength;
    decoded.Checksum = info.CheckSum;
    decoded.Version = info.Version;
    decoded.CodeDate = FieldDate(info.CodeDate);
    decoded.InterfaceDate = FieldDate(info.IntfDate);
    decoded.Author = FieldText(info.Author);
    decoded.Family = FieldText(info.Family);
    decoded.HeaderName = FieldText(info.Header);
    return decoded;
}
