#pragma once
// What each platform's file gives the shared file code (platform/files.cpp):
// the one translation of a path text into the name that the operating
// system's file calls take, and the file calls that differ.
#include <cstdio>
#include <filesystem>
#include <optional>
#include <string>
#include <system_error>

namespace platform {

// The name that the operating system's file calls take for a path text that
// the sensor formed (bytes in the ANSI code page on Windows). Windows: the
// text converted from the ANSI code page to UTF-16, as Windows' own ANSI
// calls convert it (MultiByteToWideChar with CP_ACP). POSIX: the Windows
// form translated (platform/drive_paths.h), its bytes as they are; empty
// when it lies on a drive that this machine lacks. The text holds no NUL.
std::optional<std::filesystem::path> NativePath(const std::string& path);

// The file of that native name opened for reading in binary mode; null when
// it cannot be opened, with inUse set when another program holds it open
// without sharing it.
std::FILE* OpenForReading(const std::filesystem::path& nativePath, bool& inUse);

// Renames the file, replacing one of the new name; the reason in error when
// that failed: std::errc::device_or_resource_busy when another program holds
// the file of the new name open without sharing it.
void RenameNative(const std::filesystem::path& from, const std::filesystem::path& to, std::error_code& error);

// The file of that native name created, or opened and emptied when it is a
// regular file; null for anything else there (a link, a directory, a pipe, a
// device): no link is followed, nothing else is written to or waited on.
std::FILE* CreateRegularFile(const std::filesystem::path& nativePath);

}  // namespace platform
