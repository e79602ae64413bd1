#pragma once
// How the POSIX build reads a Windows path text: "\" becomes "/", and a
// leading drive letter "X:" becomes the directory that the environment
// variable MORVASET_DRIVE_X names. Drive C: is "/" when its variable is unset;
// any other drive without a variable does not exist.
#include <functional>
#include <optional>
#include <string>

namespace platform {

using EnvironmentLookup = std::function<std::optional<std::string>(const std::string& name)>;

// Empty optional when the path lies on a drive that does not exist here.
std::optional<std::string> TranslateWindowsPath(const std::string& path, const EnvironmentLookup& lookup);

}  // namespace platform
