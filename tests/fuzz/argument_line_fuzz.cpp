// The argument-line rules: the arguments (the input split at NUL, as a
// command line can carry no NUL) joined, and the request parsed from the
// line; a blank after the line changes none of the words.
#include "core/argument_line.h"
#include "fuzz_support.h"

namespace {

// A text counts as trimmed when it is empty or both its first and last bytes are above 32, so a
// space or any control byte at either end breaks the rule; the cast to unsigned char makes bytes
// 128 to 255 count as non-blank rather than negative.
bool Trimmed(const std::string& text) {
    return text.empty() ||
           (static_cast<unsigned char>(text.front()) > 32 && static_cast<unsigned char>(text.back()) > 32);
}

// Parses the line and checks each field of the request against the line itself; the label takes
// part only in the params text.
void CheckParsed(const std::string& line, const std::string& label) {
    const RunRequest request = ParseArgumentLine(line);
    // For a type whose word is "DB", for example, the line must hold "DB," somewhere.
    fuzz::Require(!request.Type || line.find(std::string(request.Type->Word) + ",") != std::string::npos,
                  "the block type is named in the line with its comma", line);
    const std::string& second = request.SecondWord;
    fuzz::Require(second.size() <= 99 && second.find(' ') == std::string::npos, "the second word is one word", line);
    fuzz::Require(line.find(second) != std::string::npos, "the second word is taken from the line", line);
    fuzz::Require(!request.Type || second.starts_with(std::string(request.Type->Word) + ","),
                  "the type is the second word's start", line);
    // Trace follows the substring anywhere in the line, while NoCheck needs the comma before
    // "NoChk".
    fuzz::Require(request.Trace == (line.find("Profiler.Prf") != std::string::npos), "the trace switch", line);
    fuzz::Require(request.NoCheck == (line.find(",NoChk") != std::string::npos), "the NoChk switch", line);
    const std::string params = ParamsText(request, label);
    fuzz::Require(params.size() <= line.size() + label.size(), "the params text comes from the line and label", line);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    // Split gives at least one piece even for empty input, so back() always has a piece to read.
    std::vector<std::string> arguments = fuzz::Split(fuzz::Text(data, size), '\0');
    // The last piece stands for the profile's label.
    const std::string label = arguments.back();
    // A single piece is kept as both the label and the only argument.
    if (arguments.size() > 1) arguments.pop_back();

    const std::string line = JoinArguments(arguments);
    fuzz::Require(Trimmed(line), "the joined line is trimmed", line);
    std::size_t total = 0;
    // Each of the first five arguments may take its length plus one separator; for "ab" and "c"
    // the budget is 5 and the joined "ab c" has 4.
    for (std::size_t i = 0; i < arguments.size() && i < 5; ++i) total += arguments[i].size() + 1;
    fuzz::Require(line.size() <= total, "the joined line holds only arguments 1 to 5", line);
    if (arguments.size() > 5) {
        std::vector<std::string> firstFive(arguments.begin(), arguments.begin() + 5);
        fuzz::Require(JoinArguments(firstFive) == line, "arguments after the fifth never count", line);
    }
    CheckParsed(line, label);
    const RunRequest request = ParseArgumentLine(line);
    const RunRequest blankAfter = ParseArgumentLine(line + " ");
    // A missing type maps to -1, so it compares equal only to another missing type.
    const auto typeIndex = [](const RunRequest& parsed) { return parsed.Type ? parsed.Type->Index : -1; };
    fuzz::Require(typeIndex(blankAfter) == typeIndex(request) && blankAfter.SecondWord == request.SecondWord &&
                      UnknownBlockTypeText(blankAfter) == UnknownBlockTypeText(request),
                  "a blank after the line changes no derived word", line);
    return 0;
}
