#include "core/argument_line.h"

#include <array>
#include <string_view>

#include "core/block_types.h"
#include "core/text.h"

namespace {

constexpr std::size_t MaxArguments = 5;
constexpr std::string_view TraceSwitch = "Profiler.Prf";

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
        if (!arguments[i].empty()) line = Trim(line + " " + arguments[i]);
    }
    return line;
}

bool TraceRequested(const std::string& argumentLine) { return argumentLine.find(TraceSwitch) != std::string::npos; }

bool NoCheckRequested(const std::string& argumentLine) { return argumentLine.find(",NoChk") != std::string::npos; }

std::string BlockTypeWord(const std::string& argumentLine) {
    const std::string rest = Rest(argumentLine);
    const std::size_t comma = rest.find(',');
    return comma == std::string::npos ? std::string() : rest.substr(0, comma);
}

int BlockTypeIndex(const std::string& argumentLine) {
    const std::string rest = Rest(argumentLine);
    for (const BlockType& type : BlockTypes) {
        if (rest.starts_with(type.Word) && rest.substr(type.Word.size()).starts_with(',')) return type.Index;
    }
    return 0;
}

std::string SecondWord(const std::string& argumentLine) { return Before(Rest(argumentLine), " "); }

std::string UnknownBlockTypeText(const std::string& argumentLine) {
    if (BlockTypeNamed(BlockTypeWord(argumentLine))) return std::string();
    std::string names;
    for (std::size_t i = 0; i < BlockTypes.size(); ++i) {
        if (i > 0) names += i + 1 < BlockTypes.size() ? ", " : " or ";
        names += BlockTypes[i].Word;
    }
    return "Unknown block type \"" + SecondWord(argumentLine) + "\": the word after the profile name must be " + names +
           " in capitals with a comma after it, such as \"DB,\" or \"DB,NoChk\"";
}

std::string ParamsText(const std::string& argumentLine, const std::string& profileLabel) {
    std::string text = Before(Before(argumentLine, " #"), " (");
    if (text.starts_with("(Par")) return std::string();
    if (text.starts_with(TraceSwitch)) return profileLabel + CapCopy(std::string_view(text).substr(TraceSwitch.size()));
    return text;
}
