#include "capture/profile_source.h"

#include <utility>

#include "platform/platform.h"
#include "profile/read_profile_settings.h"

std::optional<ProfileSource> ReadProfileSource(const std::string& path, std::string& reason) {
    ProfileSource source;
    platform::TextFileReader reader = platform::OpenTextFile(path);
    for (std::string line; platform::ReadLine(reader, line);) source.Lines.push_back(line);
    std::optional<std::string> bytes = platform::ReadWholeFile(path, ProfileSizeLimit);
    if (!reader.File || reader.Failed || !bytes) {
        reason = "profile " + path + " cannot be read";
        return std::nullopt;
    }
    source.Bytes = std::move(*bytes);
    source.Encoding = DetectProfileEncoding(reader.Encoding, source.Bytes);
    return source;
}
