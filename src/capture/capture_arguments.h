#pragma once
// The command line of the profile capture: PROFILE [TYPES] [-o NEW_PROFILE]
// [--refresh] [--keep-missing] [--hash[=TYPES]].
#include <optional>
#include <string>
#include <vector>

#include "core/block_types.h"
#include "core/result.h"

// Baseline: a fingerprint line for each listed block that has none, the
// others as they are. Refresh: besides, each listed block's first
// fingerprint line rewritten where it differs from the controller's
// information now.
enum class FingerprintMode { Baseline, Refresh };

struct CaptureArguments {
    bool Help = false;
    bool Version = false;
    std::string ProfilePath;
    std::vector<BlockType> Types;  // each once, in the order given
    std::optional<std::string> OutputPath;
    FingerprintMode Mode = FingerprintMode::Baseline;  // Refresh with --refresh
    // --keep-missing: a refresh keeps the lines of blocks no longer on the controller.
    bool KeepMissing = false;
    // The types whose blocks' code is uploaded and hashed, each once, all of them among Types.
    std::vector<BlockType> HashTypes;
};

// A failure when the arguments are not a valid command line: its reason
// says what is wrong where the usage alone does not (empty otherwise).
// TYPES: words separated by commas (either case, empty ones skipped, so the
// sensor's "DB," too), "ALL" for every type; every type when left out. --hash
// hashes the code blocks (OB, FB, FC) among TYPES, at least one of which
// must be asked; --hash=TYPES (in the same words) exactly those, each of
// which must be among TYPES.
Result<CaptureArguments> ParseCaptureArguments(const std::vector<std::string>& arguments);

// The reason for a word of TYPES that names no type.
std::string UnknownTypeText(const std::string& word);

// The usage, naming the program as it was started (morvaset-capture, MorvasetCapture.exe).
std::string CaptureUsage(const std::string& programName);
