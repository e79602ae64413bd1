#include "capture/profile_destination.h"

#include <cstdio>
#include <random>
#include <system_error>

namespace {

// Tries before giving up on names that are all taken (a folder full of them).
constexpr int NameTries = 100;

}  // namespace

std::optional<std::string> DestinationProblem(const std::string& path, const std::string& sourcePath) {
    if (platform::SameFile(path, sourcePath)) return path + " is the source profile; it is never written over";
    if (platform::KindOfFile(path) == platform::FileKind::Other) {
        return path + " is not a regular file (a folder, a link, a device or a pipe); it is never replaced";
    }
    return std::nullopt;
}

std::string TemporaryNameBeside(const std::string& path, std::uint32_t number) {
    const std::size_t separator = path.find_last_of("\\/");
    std::size_t folderLength = separator == std::string::npos ? 0 : separator + 1;
    if (folderLength == 0 && path.size() >= 2 && path[1] == ':') folderLength = 2;  // "C:B.Prf"
    char digits[9];
    std::snprintf(digits, sizeof digits, "%08x", static_cast<unsigned>(number));
    return path.substr(0, folderLength) + "~" + digits + ".capture-part";
}

PendingProfile::~PendingProfile() { Abandon(); }

bool PendingProfile::Open(const std::string& path, std::string& reason) {
    Path = path;
    std::random_device random;
    std::error_code error;
    for (int tries = 0; tries < NameTries; ++tries) {
        TemporaryPath = TemporaryNameBeside(path, random());
        File = platform::CreateNewFile(TemporaryPath, error);
        if (File) {
            Pending = true;
            return true;
        }
        if (error != std::errc::file_exists) break;
    }
    reason = "cannot create a new file in the folder of " + path + ": " + error.message();
    return false;
}

bool PendingProfile::Complete(const std::string& text, std::string& reason) {
    const bool written = std::fwrite(text.data(), 1, text.size(), File.get()) == text.size();
    if (!platform::CloseWrittenThrough(File) || !written) {
        reason = "cannot write " + TemporaryPath;
        Abandon();
        return false;
    }
    std::error_code error;
    if (!platform::RenameFile(TemporaryPath, Path, error)) {
        const std::string cause =
            error == std::errc::device_or_resource_busy ? Path + " is in use by another program" : error.message();
        reason = "cannot rename " + TemporaryPath + " to " + Path + ": " + cause;
        Abandon();
        return false;
    }
    Pending = false;
    return true;
}

void PendingProfile::Abandon() {
    File.reset();
    if (Pending) platform::RemoveFile(TemporaryPath);
    Pending = false;
}
