#include "capture/capture_arguments.h"

#include <algorithm>

#include "core/block_types.h"
#include "core/text.h"

namespace {

// The user program: OB, FB, FC and DB.
std::vector<BlockType> UserProgramTypes() { return {BlockTypes.begin(), BlockTypes.begin() + 4}; }

// The types of the list in the order given, each once; none for an unknown word.
std::optional<std::vector<BlockType>> ParseTypes(const std::string& list) {
    std::vector<BlockType> types;
    std::size_t start = 0;
    while (start <= list.size()) {
        const std::size_t comma = std::min(list.find(',', start), list.size());
        std::string word = list.substr(start, comma - start);
        for (char& c : word) c = UpperAscii(c);
        start = comma + 1;
        if (word.empty()) continue;
        std::vector<BlockType> expanded(BlockTypes.begin(), BlockTypes.end());
        if (word != "ALL") {
            const std::optional<BlockType> type = BlockTypeNamed(word);
            if (!type) return std::nullopt;
            expanded = {*type};
        }
        for (const BlockType& type : expanded) {
            const auto same = [&type](const BlockType& listed) { return listed.Index == type.Index; };
            if (std::none_of(types.begin(), types.end(), same)) types.push_back(type);
        }
    }
    if (types.empty()) return std::nullopt;
    return types;
}

}  // namespace

std::optional<CaptureArguments> ParseCaptureArguments(const std::vector<std::string>& arguments) {
    CaptureArguments parsed;
    std::vector<std::string> positional;
    for (std::size_t i = 0; i < arguments.size(); ++i) {
        const std::string& argument = arguments[i];
        // "/?" is how Windows programs are asked for their usage.
        if (argument == "--help" || argument == "-h" || argument == "/?") {
            parsed.Help = true;
            return parsed;
        }
        if (argument == "-o") {
            if (parsed.OutputPath || i + 1 == arguments.size() || arguments[i + 1].empty()) return std::nullopt;
            parsed.OutputPath = arguments[++i];
        } else if (argument == "--refresh") {
            parsed.Mode = FingerprintMode::Refresh;
        } else if (argument.starts_with("-") || argument.empty()) {
            return std::nullopt;
        } else {
            positional.push_back(argument);
        }
    }
    if (positional.empty() || positional.size() > 2) return std::nullopt;
    parsed.ProfilePath = positional[0];
    if (positional.size() == 1) {
        parsed.Types = UserProgramTypes();
        return parsed;
    }
    const std::optional<std::vector<BlockType>> types = ParseTypes(positional[1]);
    if (!types) return std::nullopt;
    parsed.Types = *types;
    return parsed;
}

std::string CaptureUsage(const std::string& programName) {
    return "Usage: " + programName +
           " PROFILE [TYPES] [-o NEW_PROFILE] [--refresh]\n"
           "\n"
           "Reads the controller that PROFILE names and writes a complete profile:\n"
           "the lines of PROFILE unchanged, then per type, for each listed block\n"
           "in the controller's order, a reference line \"* DB.10: description\"\n"
           "when PROFILE does not describe it yet (\"(no text)\" for a block without\n"
           "texts) and a fingerprint line \"= DB.10: code ..., checksum ..., ...\"\n"
           "when it has none yet: the baseline against which the sensor reports a\n"
           "changed block.\n"
           "\n"
           "  TYPES           block types separated by commas (OB,FB,FC,DB,SFB,SFC,SDB),\n"
           "                  or all; default OB,FB,FC,DB\n"
           "  -o NEW_PROFILE  write to this file (never PROFILE itself) instead of\n"
           "                  standard output\n"
           "  --refresh       accept the changes: read every listed block again and\n"
           "                  rewrite, in place, each fingerprint line that differs\n"
           "                  from the block as it is now; every other line stays\n"
           "  --help, /?      show this text\n"
           "\n"
           "Exit status: 0 written, 1 the controller could not be read or the\n"
           "profile not written, 2 wrong arguments.\n";
}
