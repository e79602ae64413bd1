/*
 * Helpers for 8-bit texts that do not depend on the locale: trimming, cutting copies to CopyLimit,
 * and case mapping for ASCII only.
 */
#include "run/text.h"

namespace {
// The unsigned cast keeps bytes above 127 out of the trimmed range, so letters beyond ASCII
// survive Trim.
bool IsTrimmed(char c) { return static_cast<unsigned char>(c) <= 32; }
}  // namespace

std::string Trim(std::string_view text) {
    std::size_t first = 0;
    std::size_t last = text.size();
    while (first < last && IsTrimmed(text[first])) ++first;
    while (last > first && IsTrimmed(text[last - 1])) --last;
    return std::string(text.substr(first, last - first));
}

std::string CapCopy(std::string_view text) { return std::string(text.substr(0, CopyLimit)); }

char UpperAscii(char c) { return (c >= 'a' && c <= 'z') ? static_cast<char>(c - 'a' + 'A') : c; }
char LowerAscii(char c) { return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c; }
