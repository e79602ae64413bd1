#pragma once
// The files the capture reads and writes, named as the sensor names its
// profile: a bare file name is a file in the home folder, found as the
// sensor finds it, so that the capture works from any folder; a name that
// says its folder (".\A.Prf", "sub\A.Prf", "C:\Profiles\A.Prf") is taken as
// it stands, from the current folder.
#include <optional>
#include <string>

#include "capture/capture_arguments.h"
#include "core/result.h"

struct CaptureNames {
    std::string Profile;
    std::optional<std::string> Output;
};

// True when the name holds a folder separator ("\" or "/") or a drive ("C:").
bool NamesItsFolder(const std::string& name);

// The names of the arguments' PROFILE and NEW_PROFILE; the sensor's error
// text when a bare name needs the home folder and none is found.
Result<CaptureNames> ResolveCaptureNames(const CaptureArguments& arguments);
