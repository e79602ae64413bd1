#pragma once
// Upper- and lower-casing of the ASCII letters alone: every other byte,
// UTF-8 or not, stays as it is, whatever the locale.
namespace platform {

constexpr char UpperAscii(char c) { return (c >= 'a' && c <= 'z') ? static_cast<char>(c - 'a' + 'A') : c; }
constexpr char LowerAscii(char c) { return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c; }

}  // namespace platform
