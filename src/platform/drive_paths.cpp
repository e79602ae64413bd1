/*
 * Maps a Windows path text to a POSIX one: backslashes become slashes, and a leading drive letter
 * in either case becomes the directory that its upper-case variable names.
 */
#include "platform/drive_paths.h"

#include <algorithm>

#include "platform/ascii_case.h"

namespace platform {

namespace {
bool IsAsciiLetter(char c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'); }
}  // namespace

std::optional<std::string> TranslateWindowsPath(const std::string& path, const EnvironmentLookup& lookup) {
    std::string rest = path;
    std::string root;
    if (path.size() >= 2 && IsAsciiLetter(path[0]) && path[1] == ':') {
        const char drive = UpperAscii(path[0]);
        std::optional<std::string> directory = lookup(std::string("MORVASET_DRIVE_") + drive);
        if (!directory) {
            if (drive != 'C') return std::nullopt;
            directory = "/";
        }
        root = *directory;
        rest = path.substr(2);
    }
    std::replace(rest.begin(), rest.end(), '\\', '/');
    if (root.empty()) return rest;
    // Join the drive's directory and the rest with exactly one "/".
    while (root.size() > 1 && root.back() == '/') root.pop_back();
    // With root "/mnt/d/" and "D:dir\x", root becomes "/mnt/d" and rest "/dir/x", giving
    // "/mnt/d/dir/x"; a root of "/" returns rest alone, so "C:\x" gives "/x".
    if (rest.empty() || rest.front() != '/') rest.insert(rest.begin(), '/');
    return root == "/" ? rest : root + rest;
}

}  // namespace platform
