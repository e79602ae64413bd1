#pragma once
// Text rules shared by every subsystem. Texts are 8-bit strings of any
// encoding, held in std::string; positions count from 0.
#include <string>
#include <string_view>

#include "platform/ascii_case.h"
#include "platform/utf8_encoding.h"

// Removes the characters of code 0 to 32 at both ends.
std::string Trim(std::string_view text);

// At most the first 99 characters: copied parts of texts are cut, never
// rejected. A cut that would split a UTF-8 character of a text that is UTF-8
// up to there falls before that character, so the text stays UTF-8.
// Kept on purpose at 99: the length the profiles and the monitor's channels were set up against.
constexpr std::size_t CopyLimit = 99;
std::string CapCopy(std::string_view text);
// In quotes, so that a blank at either end shows, and cut like every copied
// text with "..." after a cut, so that a line of garbage hides nothing behind it.
std::string QuotedCapCopy(std::string_view text);

// The word for count things, one for 1 and many for any other count; and
// the count with it: "1 block", "12 blocks".
std::string Plural(std::size_t count, const std::string& one, const std::string& many);
std::string Counted(std::size_t count, const std::string& one, const std::string& many);

// The length of the well-formed UTF-8 character at the position (1 to 4),
// or 0 when none begins there: a stray or missing continuation byte, an
// overlong form, a surrogate, a code beyond U+10FFFF or the text's end.
std::size_t Utf8CharacterLength(std::string_view text, std::size_t at);
bool IsUtf8(std::string_view text);

// Upper- and lower-casing touch only the ASCII letters.
using platform::LowerAscii;
using platform::UpperAscii;

// Appends a character in UTF-8.
using platform::AppendUtf8;
