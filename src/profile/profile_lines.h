#pragma once
// The rules of a profile's setting lines, as pure functions.
#include <optional>
#include <string>
#include <string_view>

#include "core/profile_settings.h"

// The keys of the three settings every profile needs.
constexpr std::string_view AddressKey = "IP-Addr....: ";
constexpr std::string_view RackKey = "SPS-Rack...: ";
constexpr std::string_view SlotKey = "SPS-Slot...: ";

// Assigns the setting that the line's 13-character key names; other lines
// leave the settings unchanged.
void ApplySettingLine(ProfileSettings& settings, const std::string& line);

// "S7 - " at the start becomes "S7-"; any other form stays as written.
std::string NormalisePlcType(const std::string& plcType);

// A decimal integer: leading blanks and a sign allowed, nothing after the
// digits. Empty optional for anything else, or a value beyond int.
std::optional<int> ParseDecimalInteger(const std::string& text);

// The rack (0 to 7) and the slot (0 to 31) as decimal integers; empty for any
// other value, which the library would turn into the address of another CPU.
constexpr int HighestRack = 7;
constexpr int HighestSlot = 31;
std::optional<int> ParseRack(const std::string& text);
std::optional<int> ParseSlot(const std::string& text);
