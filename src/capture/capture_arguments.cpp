#include "capture/capture_arguments.h"

#include <algorithm>

#include "core/block_types.h"
#include "core/text.h"

namespace {

const std::vector<std::string> UserProgramTypes = {"OB", "FB", "FC", "DB"};

std::vector<std::string> AllTypes() {
    std::vector<std::string> words;
    for (const BlockType& type : BlockTypes) words.emplace_back(type.Word);
    return words;
}

// The words of the list in the order given, each once; empty for an unknown word.
std::optional<std::vector<std::string>> ParseTypes(const std::string& list) {
    std::vector<std::string> words;
    std::size_t start = 0;
    while (start <= list.size()) {
        const std::size_t comma = std::min(list.find(',', start), list.size());
        std::string word = list.substr(start, comma - start);
        for (char& c : word) c = UpperAscii(c);
        start = comma + 1;
        if (word.empty()) continue;
        const std::vector<std::string> expanded = word == "ALL" ? AllTypes() : std::vector<std::string>{word};
        for (const std::string& type : expanded) {
            if (!BlockTypeNamed(type)) return std::nullopt;
            if (std::find(words.begin(), words.end(), type) == words.end()) words.push_back(type);
        }
    }
    if (words.empty()) return std::nullopt;
    return words;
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
        } else if (argument.starts_with("-") || argument.empty()) {
            return std::nullopt;
        } else {
            positional.push_back(argument);
        }
    }
    if (positional.empty() || positional.size() > 2) return std::nullopt;
    parsed.ProfilePath = positional[0];
    if (positional.size() == 1) {
        parsed.Types = UserProgramTypes;
        return parsed;
    }
    const std::optional<std::vector<std::string>> types = ParseTypes(positional[1]);
    if (!types) return std::nullopt;
    parsed.Types = *types;
    return parsed;
}

std::string CaptureUsage(const std::string& programName) {
    return "Usage: " + programName +
           " PROFILE [TYPES] [-o NEW_PROFILE]\n"
           "\n"
           "Reads the controller that PROFILE names and writes a complete profile:\n"
           "the lines of PROFILE unchanged, then one reference line\n"
           "\"* DB.10: description\" for every listed block that PROFILE does not\n"
           "describe yet (\"(no text)\" for a block without texts).\n"
           "\n"
           "  TYPES           block types separated by commas (OB,FB,FC,DB,SFB,SFC,SDB),\n"
           "                  or all; default OB,FB,FC,DB\n"
           "  -o NEW_PROFILE  write to this file (never PROFILE itself) instead of\n"
           "                  standard output\n"
           "  --help, /?      show this text\n"
           "\n"
           "Exit status: 0 written, 1 the controller could not be read or the\n"
           "profile not written, 2 wrong arguments.\n";
}
