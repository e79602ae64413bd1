/*
 * Applies a profile's fixed-width setting lines to ProfileSettings and parses the rack and slot
 * numbers. ApplySettingLine cuts each line into a 13-character key and the text after it.
 * ParseRack and ParseSlot go through ParseDecimalInteger and then a range check.
 */
#include "profile/profile_lines.h"

#include <string_view>

#include "core/text.h"

namespace {

// The width of each key, counting its dots, colon and trailing blank, as in "IP-Addr....: ".
constexpr std::size_t KeyLength = 13;

// Only the first character after the key counts: 1 for P (PG), 2 for O
// (OP), 3 for S (S7 Basic); 0 for anything else.
unsigned ConnectionTypeOf(std::string_view value) {
    static constexpr std::string_view Letters = "POS";
    if (value.empty()) return 0;
    // The letter is matched case-sensitively, so a lowercase p gives 0.
    const std::size_t at = Letters.find(value.front());
    return at == std::string_view::npos ? 0 : static_cast<unsigned>(at + 1);
}

}  // namespace

void ApplySettingLine(ProfileSettings& settings, const std::string& line) {
    // A line shorter than the key yields a shorter key that matches none, so that line changes
    // nothing.
    const std::string_view key = std::string_view(line).substr(0, KeyLength);
    const std::string value =
        line.size() > KeyLength ? CapCopy(std::string_view(line).substr(KeyLength)) : std::string();
    if (key == AddressKey) settings.IpAddress = value;
    else if (key == RackKey) settings.RackText = value;
    else if (key == SlotKey) settings.SlotText = value;
    else if (key == "SPS-Type...: ") settings.PlcType = value;
    else if (key == "SPS-Local..: ") settings.LocalTsap = value;
    else if (key == "SPS-Remote.: ") settings.RemoteTsap = value;
    else if (key == "SPS-ConTyp.: ") settings.ConnectionType = ConnectionTypeOf(value);
    else if (key == "SPS-Async..: ") settings.AsyncAccess = settings.AsyncAccess || value.starts_with("Yes");
    else if (key == "SPS-Profile: ") settings.ProfileLabel = value;
    else if (key == "Description: ") settings.Description = value;
}

std::string NormalisePlcType(const std::string& plcType) {
    return plcType.starts_with("S7 - ") ? "S7-" + plcType.substr(5) : plcType;
}

std::optional<int> ParseDecimalInteger(const std::string& text) {
    std::size_t at = 0;
    while (at < text.size() && text[at] == ' ') ++at;
    const bool negative = at < text.size() && text[at] == '-';
    if (at < text.size() && (text[at] == '+' || text[at] == '-')) ++at;
    // Only spaces are skipped, and a digit must follow the sign at once: "- 5", "+" and a tab
    // before the digits all give nothing, as do trailing blanks.
    if (at == text.size() || text[at] < '0' || text[at] > '9') return std::nullopt;
    long long value = 0;
    for (; at < text.size(); ++at) {
        if (text[at] < '0' || text[at] > '9') return std::nullopt;
        value = value * 10 + (text[at] - '0');
        // The loop stops before long long could overflow. 2147483648 itself is let through so that
        // -2147483648 fits.
        if (value > 2147483648LL) return std::nullopt;
    }
    if (negative) value = -value;
    // A positive 2147483648 is caught here.
    if (value > 2147483647LL) return std::nullopt;
    return static_cast<int>(value);
}

namespace {
std::optional<int> ParseUpTo(const std::string& text, int highest) {
    const std::optional<int> value = ParseDecimalInteger(text);
    // A negative zero such as -0 parses as 0 and is accepted; 8 is refused as a rack but accepted
    // as a slot.
    if (!value || *value < 0 || *value > highest) return std::nullopt;
    return value;
}
}  // namespace

std::optional<int> ParseRack(const std::string& text) { return ParseUpTo(text, HighestRack); }

std::optional<int> ParseSlot(const std::string& text) { return ParseUpTo(text, HighestSlot); }
