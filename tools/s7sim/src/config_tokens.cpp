/*
 * Splits a configuration line into blank-separated words and double-quoted texts, stopping at the
 * first unquoted '#'. TokenizeConfigLine walks the line once with one cursor; on a quote it hands
 * that cursor to ReadQuoted, which resolves escapes and leaves the cursor just past the closing
 * quote. The first error ends the scan, and the result keeps the tokens finished before it
 * together with the error text.
 */
#include "config_tokens.h"

#include <cctype>

namespace s7sim {

namespace {

// Gives 0 to 15 for a hex digit in either case and -1 for any other character; callers test for a
// negative result.
int HexDigitValue(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

// Only space, tab and carriage return separate tokens; any other character, a newline included,
// belongs to a word.
bool IsBlank(char c) { return c == ' ' || c == '\t' || c == '\r'; }

// Reads the quoted text that starts at line[at] (the opening quote); moves at
// past the closing quote.
bool ReadQuoted(std::string_view line, std::size_t& at, std::string& text, std::string& error) {
    // Steps over the opening quote.
    ++at;
    while (at < line.size()) {
        const char c = line[at++];
        if (c == '"') return true;
        if (c != '\\') {
            text += c;
            continue;
        }
        // A backslash as the last character leaves the loop, so it is reported as unclosed text.
        if (at >= line.size()) break;
        const char escaped = line[at++];
        if (escaped == '"' || escaped == '\\') {
            text += escaped;
        } else if (escaped == 'x' && at + 1 < line.size() && HexDigitValue(line[at]) >= 0 &&
                   HexDigitValue(line[at + 1]) >= 0) {
            // Two hex digits make one byte, e.g. \x4A gives 4*16+10 = 74; the condition above
            // needs both digits before the line ends.
            text += static_cast<char>(HexDigitValue(line[at]) * 16 + HexDigitValue(line[at + 1]));
            at += 2;
        } else {
            error = "bad escape in quoted text (use \\xNN, \\\" or \\\\)";
            return false;
        }
    }
    error = "quoted text is not closed";
    return false;
}

}  // namespace

TokenizedLine TokenizeConfigLine(std::string_view line) {
    TokenizedLine result;
    std::size_t at = 0;
    while (at < line.size()) {
        if (IsBlank(line[at])) {
            ++at;
            continue;
        }
        if (line[at] == '#') break;
        ConfigToken token;
        if (line[at] == '"') {
            token.Quoted = true;
            if (!ReadQuoted(line, at, token.Text, result.Error)) return result;
            // A quoted text must be followed by a blank, a comment or the line end, so "a"b is
            // refused rather than split into two tokens.
            if (at < line.size() && !IsBlank(line[at]) && line[at] != '#') {
                result.Error = "blank expected after quoted text";
                return result;
            }
        } else {
            while (at < line.size() && !IsBlank(line[at]) && line[at] != '#') token.Text += line[at++];
        }
        result.Tokens.push_back(std::move(token));
    }
    return result;
}

}  // namespace s7sim
