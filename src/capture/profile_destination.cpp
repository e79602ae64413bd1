#include "capture/profile_destination.h"

#include <cerrno>
#include <cstring>
#include <system_error>

namespace {
const char* const TemporarySuffix = ".capture-part";
}  // namespace

bool OpenPendingProfile(PendingProfile& pending, const std::string& path, std::string& reason) {
    pending.Path = path;
    pending.TemporaryPath = path + TemporarySuffix;
    errno = 0;
    pending.File = platform::CreateLineFile(pending.TemporaryPath);
    if (pending.File) return true;
    reason = "cannot create " + pending.TemporaryPath + (errno != 0 ? std::string(": ") + std::strerror(errno) : "");
    return false;
}

bool CompletePendingProfile(PendingProfile& pending, const std::string& text, std::string& reason) {
    const bool written = std::fwrite(text.data(), 1, text.size(), pending.File.get()) == text.size() &&
                         std::fflush(pending.File.get()) == 0;
    pending.File.reset();
    std::error_code error;
    if (written && platform::RenameFile(pending.TemporaryPath, pending.Path, error)) return true;
    const std::string cause =
        error == std::errc::device_or_resource_busy ? pending.Path + " is in use by another program" : error.message();
    reason = written ? "cannot rename " + pending.TemporaryPath + " to " + pending.Path + ": " + cause
                     : "cannot write " + pending.TemporaryPath;
    AbandonPendingProfile(pending);
    return false;
}

void AbandonPendingProfile(PendingProfile& pending) {
    pending.File.reset();
    platform::RemoveFile(pending.TemporaryPath);
}
