#pragma once
// The profile that the capture starts from.
#include <optional>
#include <string>
#include <vector>

#include "capture/profile_encoding.h"

struct ProfileSource {
    std::string Bytes;
    std::vector<std::string> Lines;  // as the sensor reads them
    ProfileEncoding Encoding = ProfileEncoding::Ansi;
};

// The profile's bytes, its lines as the sensor reads them and its encoding;
// empty with the reason when it cannot be read.
std::optional<ProfileSource> ReadProfileSource(const std::string& path, std::string& reason);
