/*
 * Checks the address, rack and slot that the settings pass read, and words the first problem
 * found. While the profile is read, NoteRequiredLine is called on each line. It records which
 * exact key lines appeared and the first near miss for each key. CheckSettings then uses that
 * record to tell an empty value from an absent line, and to name a mistyped line.
 */
#include "profile/profile_problem.h"

#include <optional>
#include <string_view>

#include "core/text.h"
#include "profile/profile_lines.h"

namespace {

// These index RequiredKeys and both arrays of RequiredLines, so the three must stay in this order.
enum Required : std::size_t { Address, Rack, Slot };
constexpr std::array<std::string_view, 3> RequiredKeys = {AddressKey, RackKey, SlotKey};

// Letters in upper case, dots and blanks left out: "IP-Addr....: " and
// " ip-addr...:" both give "IP-ADDR:".
std::string KeyShape(std::string_view text) {
    std::string shape;
    for (const char c : text) {
        if (c != '.' && c != ' ') shape += UpperAscii(c);
    }
    return shape;
}

bool LooksLikeKey(std::string_view line, std::string_view key) {
    const std::size_t colon = line.find(':');
    // Only the text up to and including the first colon is compared, so the value after the colon
    // never affects the match.
    return colon != std::string_view::npos && KeyShape(line.substr(0, colon + 1)) == KeyShape(key);
}

// The key as a reader names it: without its blank.
std::string KeyName(std::size_t index) {
    return std::string(RequiredKeys[index].substr(0, RequiredKeys[index].size() - 1));
}

Failure Missing(const RequiredLines& lines, std::size_t index) {
    const std::string key = KeyName(index);
    // The exact key line was seen, so the value itself is what is empty.
    if (lines.Present[index]) return {key + " empty"};
    if (lines.NearMiss[index].empty()) return {key + " missing"};
    return {key + " missing (the line \"" + lines.NearMiss[index] +
            "\" is not recognised: write the key exactly as \"" + std::string(RequiredKeys[index]) +
            "\", one blank after the colon)"};
}

// Nothing when the text is a whole number from 0 to the highest.
Result<> CheckNumber(const std::string& text, int highest, std::size_t index) {
    const std::optional<int> value = ParseDecimalInteger(text);
    if (!value) return Failure{KeyName(index) + " \"" + text + "\" is not a whole number"};
    if (*value < 0 || *value > highest) {
        return Failure{KeyName(index) + " " + std::to_string(*value) + " is not within 0 to " +
                       std::to_string(highest)};
    }
    return {};
}

}  // namespace

void NoteRequiredLine(RequiredLines& lines, const std::string& line) {
    for (std::size_t index = 0; index < RequiredKeys.size(); ++index) {
        // An exact key line counts as present even after a near miss was noted. Only the first
        // near miss is kept.
        if (line.starts_with(RequiredKeys[index])) lines.Present[index] = true;
        else if (lines.NearMiss[index].empty() && LooksLikeKey(line, RequiredKeys[index]))
            lines.NearMiss[index] = CapCopy(line);
    }
}

Result<> CheckSettings(const ProfileSettings& settings, const RequiredLines& lines) {
    if (settings.IpAddress.empty()) return Missing(lines, Address);
    if (settings.RackText.empty()) return Missing(lines, Rack);
    // The rack is checked as a number before the slot is looked at, so a bad rack is reported even
    // when the slot is missing too. The address is only checked for being empty.
    if (Result<> rack = CheckNumber(settings.RackText, HighestRack, Rack); !rack) return rack;
    if (settings.SlotText.empty()) return Missing(lines, Slot);
    return CheckNumber(settings.SlotText, HighestSlot, Slot);
}
