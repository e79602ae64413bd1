/*
 * Reads a profile twice, first whole as bytes within ProfileSizeLimit and then as lines through
 * the text file reader. The reader's byte order mark and lines decide the encoding, and a failure
 * of either read gives the same reason.
 */
#include "capture/profile_source.h"

#include <optional>
#include <utility>

#include "platform/platform.h"
#include "profile/read_profile_settings.h"

Result<ProfileSource> ReadProfileSource(const std::string& path) {
    // Its size is checked first: the lines are kept whole.
    std::optional<std::string> bytes = platform::ReadWholeFile(path, ProfileSizeLimit);
    if (!bytes) return Failure{"profile " + path + " cannot be read"};
    platform::TextFileLines text = platform::ReadTextFileLines(path);
    if (!text.Read) return Failure{"profile " + path + " cannot be read"};
    ProfileSource source;
    source.Bytes = std::move(*bytes);
    // The encoding is detected before the lines are moved into the source, since detection reads
    // them.
    source.Encoding = DetectProfileEncoding(text.Encoding, text.Lines);
    source.Mark = text.Encoding;
    source.Lines = std::move(text.Lines);
    return source;
}
