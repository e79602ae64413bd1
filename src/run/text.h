#pragma once
// Text rules shared by every subsystem: texts are 8-bit strings and
// positions count from 1 in the rules; here they are plain std::string.
#include <string>
#include <string_view>

// Removes the characters of code 0 to 32 at both ends.
std::string Trim(std::string_view text);

// At most the first 99 characters: copied parts of texts are cut, never rejected.
constexpr std::size_t CopyLimit = 99;
std::string CapCopy(std::string_view text);

// Upper- and lower-casing touch only the ASCII letters.
char UpperAscii(char c);
char LowerAscii(char c);
