#pragma once
#include <string>
#include <string_view>
// Windows-1252, the ANSI code page of the probes: the encoding of ANSI
// profiles, of Windows names and of the header texts a controller sends.

// The character (its Unicode code) of a Windows-1252 byte. The five bytes
// that Windows-1252 leaves unassigned (0x81, 0x8D, 0x8F, 0x90, 0x9D) give "?".
char32_t Windows1252Character(unsigned char byte);
bool IsUnassignedInWindows1252(unsigned char byte);

// The Windows-1252 text in UTF-8 (its unassigned bytes as "?").
std::string Utf8FromWindows1252(std::string_view text);

// A text that may be either: UTF-8 where it is valid UTF-8, else
// Windows-1252 (as the Xml document reads such texts), in UTF-8.
std::string Utf8FromEither(std::string_view text);

// The UTF-8 text in Windows-1252: a character that Windows-1252 lacks, and
// each byte of a sequence that is no UTF-8, gives "?".
std::string Windows1252FromUtf8(std::string_view text);
