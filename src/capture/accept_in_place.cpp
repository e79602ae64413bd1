/*
 * Replaces a profile in place in two calls. Prepare must come first: it checks the profile and
 * opens the backup's pending file. Replace later completes the backup and then writes the new
 * profile through its own pending file. Profile and Backup carry the state from one call to the
 * other.
 */
#include "capture/accept_in_place.h"

#include "platform/platform.h"

std::string BackupName(const std::string& profilePath) { return profilePath + ".bak"; }

Result<> ProfileAccept::Prepare(const std::string& profilePath) {
    Profile = profilePath;
    // A profile that is not a regular file fails before any file is created.
    if (platform::KindOfFile(Profile) != platform::FileKind::Regular) {
        return Failure{Profile +
                       " is not a regular file (a link, a folder, a device or a pipe); it is never replaced: "
                       "write the accepted profile elsewhere with -o"};
    }
    const std::string backup = BackupName(Profile);
    if (Result<> checked = CheckDestination(backup, Profile); !checked) return checked;
    if (Result<> opened = Backup.Open(backup); !opened) return opened;
    return Backup.KeepModeAndOwnerOf(Profile);
}

Result<bool> ProfileAccept::Replace(const std::string& before, const std::string& text) {
    // Unchanged text returns false before the backup is completed, so no .bak is written.
    if (text == before) return false;
    // The backup is completed before the replacement is opened, so a failure here leaves the
    // profile untouched.
    if (const Result<> kept = Backup.Complete(before); !kept) return Failure{kept.Reason()};
    // One new file at a time: the backup's is renamed before this one is made.
    PendingProfile replacement;
    if (const Result<> opened = replacement.Open(Profile); !opened) return Failure{opened.Reason()};
    if (const Result<> kept = replacement.KeepModeAndOwnerOf(Profile); !kept) return Failure{kept.Reason()};
    if (const Result<> replaced = replacement.Complete(text); !replaced) return Failure{replaced.Reason()};
    return true;
}
