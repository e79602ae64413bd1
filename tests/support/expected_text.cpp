#include "support/expected_text.h"

#include <regex>

std::string Lines(const std::vector<std::string>& lines) {
    std::string text;
    for (const std::string& line : lines) text += line + "\r\n";
    return text;
}

std::string MaskTimeStamps(const std::string& trace) {
    static const std::regex Stamp("(^|\n)[0-2][0-9]:[0-5][0-9]:[0-5][0-9] ");
    return std::regex_replace(trace, Stamp, "$1hh:mm:ss ");
}
