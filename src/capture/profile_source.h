#pragma once
// The profile that the capture starts from.
#include <string>
#include <vector>

#include "capture/profile_encoding.h"
#include "core/result.h"
#include "platform/platform.h"

struct ProfileSource {
    std::string Bytes;
    std::vector<std::string> Lines;  // as the sensor reads them
    ProfileEncoding Encoding = ProfileEncoding::Ansi;
    platform::TextEncoding Mark = platform::TextEncoding::Bytes;  // as the text file reader found it
};

// The profile's bytes, its lines as the sensor reads them and its encoding;
// the reason when it cannot be read.
Result<ProfileSource> ReadProfileSource(const std::string& path);
