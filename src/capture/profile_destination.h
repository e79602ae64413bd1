#pragma once
// Where the captured profile goes: standard output, or a new file that
// appears whole or not at all.
#include <iosfwd>
#include <string>

#include "platform/platform.h"

// A file being written under a temporary name beside its final one.
struct PendingProfile {
    std::string Path;
    std::string TemporaryPath;
    platform::FileHandle File;
};

// Creates the temporary file; false with the reason when it cannot be created.
bool OpenPendingProfile(PendingProfile& pending, const std::string& path, std::string& reason);
// Writes the text and renames the file to its final name; false with the
// reason when that failed (the temporary file is then removed).
bool CompletePendingProfile(PendingProfile& pending, const std::string& text, std::string& reason);
// Removes the temporary file of a run that writes nothing.
void AbandonPendingProfile(PendingProfile& pending);
