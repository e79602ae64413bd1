#pragma once
// What each platform's file gives the shared file code (platform/files.cpp):
// the one translation of a path text into the name that the operating
// system's file calls take, and the file calls that differ.
#include <cstdio>
#include <filesystem>
#include <optional>
#include <string>
#include <system_error>

#include "platform/platform.h"

namespace platform {

// The name that the operating system's file calls take for a path text that
// the sensor formed (bytes in the ANSI code page on Windows). Windows: the
// text converted from the ANSI code page to UTF-16, as Windows' own ANSI
// calls convert it (MultiByteToWideChar with CP_ACP). POSIX: the Windows
// form translated (platform/drive_paths.h), its bytes as they are; empty
// when it lies on a drive that this machine lacks. The text holds no NUL.
std::optional<std::filesystem::path> NativePath(const std::string& path);

// The file of that native name opened for reading in binary mode; null when
// it cannot be opened, with the reason in error:
// std::errc::device_or_resource_busy when another program holds it open
// without sharing it, std::errc::permission_denied when it may not be read.
std::FILE* OpenForReading(const std::filesystem::path& nativePath, std::error_code& error);

// True when another program holds the file open without sharing it (it
// cannot even be opened for deletion, which a rename over it needs); never on
// POSIX, where no such lock exists.
bool HeldWithoutSharing(const std::filesystem::path& nativePath);

// What the name leads to, a link not followed.
FileKind KindOfNativeFile(const std::filesystem::path& nativePath);

// The file created new, exclusively, and removed when the program is
// interrupted (platform.h, CreateNewFile); null with the reason in error.
std::FILE* CreateNewNativeFile(const std::filesystem::path& nativePath, std::error_code& error);
// The file's written bytes through to the disk (after fflush).
bool WriteThrough(std::FILE* file);
// Renames (the reason in error when that failed), replacing a file at "to" in
// one step; removes. Either ends the removal on interruption of a file
// created new under that name.
void RenameNativeFile(const std::filesystem::path& from, const std::filesystem::path& to, std::error_code& error);
void RemoveNativeFile(const std::filesystem::path& nativePath);

// KeepModeAndOwner and AppendToFile (platform.h) on the native name.
void KeepNativeModeAndOwner(std::FILE* file, const std::filesystem::path& nativePath, std::error_code& error);
void AppendToNativeFile(const std::filesystem::path& nativePath, const std::string& bytes, std::error_code& error);

}  // namespace platform
