#pragma once
// Where the captured profile goes: standard output, or a new file that
// appears whole or not at all, and never in place of the source profile.
#include <cstdint>
#include <string>

#include "core/result.h"
#include "platform/platform.h"

// Whether the file at path may be written, checked before the controller is
// asked: the reason why not when it is the source profile (by any name or
// link), or when something there is not a regular file (a folder, a link, a
// device, a pipe).
Result<> CheckDestination(const std::string& path, const std::string& sourcePath);

// The temporary file's name for path: in the same folder (a rename within it
// is one step), "~", number in eight hexadecimal digits, ".capture-part".
// Short whatever the final name's length.
std::string TemporaryNameBeside(const std::string& path, std::uint32_t number);

// The name of a file in the folder of the file at path: "C:\P\A.Prf" and
// "x.log" give "C:\P\x.log"; "C:A.Prf" gives "C:x.log".
std::string NameBeside(const std::string& path, const std::string& name);

// The file name of path, without its folder.
std::string FileNameOf(const std::string& path);

// A profile written under a new temporary name beside its final one and
// renamed to that once complete. The temporary file is removed on every way
// out before that: a failure, an exception, an interruption of the program.
class PendingProfile {
  public:
    PendingProfile() = default;
    ~PendingProfile();
    PendingProfile(const PendingProfile&) = delete;
    PendingProfile& operator=(const PendingProfile&) = delete;

    // Creates the temporary file, under a name that no file has yet; the
    // reason when none can be created.
    Result<> Open(const std::string& path);
    // Gives the open temporary file the mode and owner of the file at path;
    // the reason when that failed.
    Result<> KeepModeAndOwnerOf(const std::string& path);
    // Writes the text through to the disk and renames the file to its final
    // name, replacing a file there; the reason when that failed.
    Result<> Complete(const std::string& text);

  private:
    void Abandon();

    std::string Path;
    std::string TemporaryPath;
    platform::FileHandle File;
    bool Pending = false;  // the temporary file exists
};
