#pragma once
// An accept in place: the profile itself replaced by the captured one, in
// one step (a reader sees the old file or the new, never a part), with the
// old kept beside it as PROFILE.bak and the file's mode and owner kept, so
// that the sensor's user reads it as before.
#include <string>

#include "capture/profile_destination.h"
#include "core/result.h"

// The backup's name: the profile's with ".bak" after it ("Line1.Prf.bak").
std::string BackupName(const std::string& profilePath);

class ProfileAccept {
  public:
    // Before the controller is asked: the profile must be a regular file,
    // and nothing but a regular file may have the backup's name; the
    // backup's temporary file is created beside it with the profile's mode
    // and owner. The reason when any of that fails.
    Result<> Prepare(const std::string& profilePath);
    // Puts the text in place of the profile unless it equals the bytes the
    // profile was read as: first the bytes kept as the backup, then the text
    // written through a temporary file with the profile's mode and owner and
    // renamed over the profile. True when replaced, false when unchanged; the
    // reason when it failed (the profile is then as it was).
    Result<bool> Replace(const std::string& before, const std::string& text);

  private:
    std::string Profile;
    PendingProfile Backup;
};
