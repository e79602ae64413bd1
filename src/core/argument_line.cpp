/*
 * Turns the command-line arguments into a request. The first five are joined into one line, and
 * the block type word, the NoChk and trace switches, the second word and the profile name are
 * taken from it. It also builds the texts that show the line: the unknown-type error and the
 * trace's parameter text.
 */
#include "core/argument_line.h"

#include <string_view>

#include "core/text.h"

namespace {

constexpr std::size_t MaxArguments = 5;
constexpr std::string_view TraceSwitch = "Profiler.Prf";
// Written exactly, as the seven type words are.
constexpr std::string_view AllTypesWord = "ALL";

// The text after the first blank, at most 99 characters; empty without a blank.
std::string Rest(const std::string& argumentLine) {
    const std::size_t blank = argumentLine.find(' ');
    if (blank == std::string::npos) return std::string();
    return CapCopy(std::string_view(argumentLine).substr(blank + 1));
}

// The text before the first occurrence of the mark, or all of it.
std::string Before(const std::string& text, std::string_view mark) {
    const std::size_t at = text.find(mark);
    return at == std::string::npos ? text : text.substr(0, at);
}

}  // namespace

std::string JoinArguments(const std::vector<std::string>& arguments) {
    std::string line;
    for (std::size_t i = 0; i < arguments.size() && i < MaxArguments; ++i) {
        // Empty arguments are skipped, and each join is trimmed so the line never starts with a
        // blank; {"prof", "", "DB,"} gives "prof DB,".
        if (!arguments[i].empty()) line = Trim(line + " " + arguments[i]);
    }
    return line;
}

RunRequest ParseArgumentLine(const std::string& line) {
    RunRequest request;
    request.Line = line;
    const std::string rest = Rest(line);
    // The type word is everything before the first comma of the rest; "prof DB,NoChk" gives "DB",
    // while "prof DB x," gives "DB x", which names no type.
    if (const std::size_t comma = rest.find(','); comma != std::string::npos) {
        const std::string_view word = std::string_view(rest).substr(0, comma);
        request.Type = BlockTypeNamed(word);
        request.AllTypes = word == AllTypesWord;
    }
    // The second word runs up to the next blank, comma included, so "prof DB,NoChk" gives
    // "DB,NoChk".
    request.SecondWord = Before(rest, " ");
    // Both switches are searched in the whole line, so the profile name can set them too.
    request.NoCheck = line.find(",NoChk") != std::string::npos;
    request.Trace = line.find(TraceSwitch) != std::string::npos;
    return request;
}

RunRequest ParseArguments(const std::vector<std::string>& arguments) {
    RunRequest request = ParseArgumentLine(JoinArguments(arguments));
    // The profile name is argument 1 exactly as given, not taken from the trimmed line.
    if (!arguments.empty()) request.ProfileName = arguments.front();
    return request;
}

ProgramRequest RequestOfArguments(const std::vector<std::string>& arguments) {
    if (arguments.empty()) return ProgramRequest::Usage;
    const std::string& first = arguments.front();
    if (first == "--help" || first == "-h" || first == "/?") return ProgramRequest::Usage;
    if (first == "--version" || first == "-V") return ProgramRequest::Version;
    return ProgramRequest::Run;
}

std::string UnknownBlockTypeText(const RunRequest& request) {
    std::string names;
    // Each word but the last is followed by ", ", so the text reads "OB, FB, ..., SDB or ALL".
    for (const auto& type : BlockTypes) names += std::string(type.Word) + (&type == &BlockTypes.back() ? " " : ", ");
    return "Unknown block type \"" + request.SecondWord + "\": the word after the profile name must be " + names +
           "or " + std::string(AllTypesWord) +
           " in capitals with a comma after it, such as \"DB,\", \"DB,NoChk\" or \"ALL,\"";
}

std::string ParamsText(const RunRequest& request, const std::string& profileLabel) {
    // The line is cut at its first " #", then what remains at its first " (".
    std::string text = Before(Before(request.Line, " #"), " (");
    if (text.starts_with("(Par")) return std::string();
    // A line that starts with the trace switch shows the profile label in place of the switch.
    if (text.starts_with(TraceSwitch)) return profileLabel + CapCopy(std::string_view(text).substr(TraceSwitch.size()));
    return text;
}
