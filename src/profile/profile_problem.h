#pragma once
// Why a profile cannot serve a connection: the first of the address, the
// rack and the slot that is missing or not valid, for error 1007.
#include <array>
#include <string>

#include "core/profile_settings.h"
#include "core/result.h"

// What the settings pass notes about the lines of the address, rack and
// slot, in that order: whether a setting line of the key was there, and the
// first line that looks like the key but is not one (another number of dots,
// no blank after the colon, another case, blanks in front).
struct RequiredLines {
    std::array<bool, 3> Present{};
    std::array<std::string, 3> NearMiss;
};
void NoteRequiredLine(RequiredLines& lines, const std::string& line);

// Nothing when address, rack and slot are valid; else the reason: the
// setting's key and why, such as "SPS-Slot...: missing" or "SPS-Rack...: 8
// is not within 0 to 7".
Result<> CheckSettings(const ProfileSettings& settings, const RequiredLines& lines);
