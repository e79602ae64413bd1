#pragma once
// The command line of the profile capture: PROFILE [TYPES] [-o NEW_PROFILE].
#include <optional>
#include <string>
#include <vector>

#include "core/block_types.h"

struct CaptureArguments {
    bool Help = false;
    std::string ProfilePath;
    std::vector<BlockType> Types;  // each once, in the order given
    std::optional<std::string> OutputPath;
};

// Empty when the arguments are not a valid command line. TYPES: words
// separated by commas (either case, empty ones skipped), "all" for every
// type; the user program (OB, FB, FC, DB) when left out.
std::optional<CaptureArguments> ParseCaptureArguments(const std::vector<std::string>& arguments);

// The usage, naming the program as it was started (morvaset-capture, MorvasetCapture.exe).
std::string CaptureUsage(const std::string& programName);
