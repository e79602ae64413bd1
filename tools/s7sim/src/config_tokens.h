#pragma once
// Splits one configuration line into words and quoted texts.
#include <string>
#include <string_view>
#include <vector>

namespace s7sim {

struct ConfigToken {
    std::string Text;  // for a quoted text: its bytes, escapes resolved
    bool Quoted = false;
};

struct TokenizedLine {
    std::vector<ConfigToken> Tokens;
    std::string Error;  // empty when the line could be split
};

// A '#' outside a quoted text starts a comment. Quoted texts take \xNN,
// \" and \\ escapes.
TokenizedLine TokenizeConfigLine(std::string_view line);

}  // namespace s7sim
