/*
 * Picks and prepares the output file. CheckDestination refuses the source or a non-regular file,
 * and PendingProfile writes under a random temporary name in the same folder, then renames it over
 * the final name. Open must come first; KeepModeAndOwnerOf works on the open file, and Complete or
 * the destructor ends it, the temporary removed unless the rename succeeded.
 */
#include "capture/profile_destination.h"

#include <cstdio>
#include <random>
#include <system_error>

namespace {

// Tries before giving up on names that are all taken (a folder full of them).
constexpr int NameTries = 100;

// The length of the path's folder, its last separator included.
std::size_t FolderLength(const std::string& path) {
    const std::size_t separator = path.find_last_of("\\/");
    if (separator != std::string::npos) return separator + 1;
    // No separator: a drive prefix alone counts as the folder, so "C:B.Prf" gives 2 and "B.Prf"
    // gives 0.
    return path.size() >= 2 && path[1] == ':' ? 2 : 0;  // "C:B.Prf"
}

}  // namespace

Result<> CheckDestination(const std::string& path, const std::string& sourcePath) {
    if (platform::SameFile(path, sourcePath)) return Failure{path + " is the source profile; it is never written over"};
    if (platform::KindOfFile(path) == platform::FileKind::Other) {
        return Failure{path + " is not a regular file (a folder, a link, a device or a pipe); it is never replaced"};
    }
    return {};
}

std::string NameBeside(const std::string& path, const std::string& name) {
    return path.substr(0, FolderLength(path)) + name;
}

std::string FileNameOf(const std::string& path) { return path.substr(FolderLength(path)); }

std::string TemporaryNameBeside(const std::string& path, std::uint32_t number) {
    char digits[9];
    // Eight hexadecimal digits and the closing NUL fill the nine bytes, whatever the number.
    std::snprintf(digits, sizeof digits, "%08x", static_cast<unsigned>(number));
    return NameBeside(path, "~" + std::string(digits) + ".capture-part");
}

PendingProfile::~PendingProfile() { Abandon(); }

Result<> PendingProfile::Open(const std::string& path) {
    Path = path;
    std::random_device random;
    std::error_code error;
    for (int tries = 0; tries < NameTries; ++tries) {
        TemporaryPath = TemporaryNameBeside(path, random());
        File = platform::CreateNewFile(TemporaryPath, error);
        if (File) {
            Pending = true;
            return {};
        }
        // Only a name already taken is worth another random number; any other error ends the tries
        // and is reported.
        if (error != std::errc::file_exists) break;
    }
    return Failure{"cannot create a new file in the folder of " + path + ": " + error.message()};
}

Result<> PendingProfile::KeepModeAndOwnerOf(const std::string& path) {
    std::error_code error;
    if (platform::KeepModeAndOwner(File.get(), path, error)) return {};
    return Failure{"cannot give " + TemporaryPath + " the mode and owner of " + path + ": " + error.message() +
                   " (run as the user that owns it, or as root)"};
}

Result<> PendingProfile::Complete(const std::string& text) {
    const bool written = std::fwrite(text.data(), 1, text.size(), File.get()) == text.size();
    // The close runs before written is checked, so a short write and a failed close both abandon
    // the temporary file.
    if (!platform::CloseWrittenThrough(File) || !written) {
        Abandon();
        return Failure{"cannot write " + TemporaryPath};
    }
    std::error_code error;
    if (!platform::RenameFile(TemporaryPath, Path, error)) {
        const std::string cause =
            error == std::errc::device_or_resource_busy ? Path + " is in use by another program" : error.message();
        Abandon();
        return Failure{"cannot rename " + TemporaryPath + " to " + Path + ": " + cause};
    }
    // After the rename the temporary name is gone; clearing Pending stops the destructor's Abandon
    // from removing anything.
    Pending = false;
    return {};
}

void PendingProfile::Abandon() {
    File.reset();
    if (Pending) platform::RemoveFile(TemporaryPath);
    Pending = false;
}
