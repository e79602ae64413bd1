#pragma once
// The argument line: command-line arguments 1 to 5 joined by single blanks,
// parsed once into what the run was asked for.
#include <optional>
#include <string>
#include <vector>

#include "core/block_types.h"

// Arguments 1 to 5 (the vector holds them from argument 1 on; later ones are
// never looked at), each non-empty one joined with a blank, trimmed after
// each join.
std::string JoinArguments(const std::vector<std::string>& arguments);

// What one run was asked for.
struct RunRequest {
    std::string ProfileName;  // argument 1 as given
    std::string Line;         // the argument line (JoinArguments), for the texts that show it
    // The block type word after the profile name, within the first 99
    // characters after the line's first blank, up to its comma; none when it
    // is not one of the seven names.
    std::optional<BlockType> Type;
    // The word is "ALL": every type in one run, summed up (Type is none).
    bool AllTypes = false;
    // The second word of the line as given (up to the next blank), which the
    // header text and the unknown-type error show.
    std::string SecondWord;
    bool NoCheck = false;  // ",NoChk" anywhere in the line
    bool Trace = false;    // "Profiler.Prf" anywhere in the line
};

RunRequest ParseArguments(const std::vector<std::string>& arguments);

// What the program's words ask for: a run, or the usage or the version text
// alone. The usage for no words at all or a first word "--help", "-h" or
// "/?", the version for a first word "--version" or "-V"; anything else is a
// run, whose first word names the profile.
enum class ProgramRequest { Run, Usage, Version };
ProgramRequest RequestOfArguments(const std::vector<std::string>& arguments);
RunRequest ParseArgumentLine(const std::string& line);

// The error of a request whose word names no block type, naming the second
// word as given and the valid words, ALL among them.
std::string UnknownBlockTypeText(const RunRequest& request);

// The argument text of the trace line "SNS Params: ".
std::string ParamsText(const RunRequest& request, const std::string& profileLabel);
