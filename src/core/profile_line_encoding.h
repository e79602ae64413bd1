#pragma once
// How the lines of a profile are read: the one rule that the sensor reads
// by and that the capture writes by, so that a captured text reads back to
// the bytes the controller sent.
//
// - A byte order mark decides for the whole file: every line is UTF-8 (the
//   text file reader hands UTF-16 lines on in UTF-8).
// - Without one, each line is taken by itself: a line that holds a byte
//   beyond ASCII and is valid UTF-8 is read as UTF-8; any other line as
//   Windows-1252 bytes. An editor that adds a line in the other encoding,
//   or converts the whole file, leaves every other line readable.
//
// Header texts are held in Windows-1252 (the controller's form): a UTF-8
// line's characters are taken to it.
#include <string>
#include <string_view>

#include "platform/platform.h"

enum class LineEncoding { Windows1252, Utf8 };

// True when the text holds a byte beyond ASCII: only such a line can read
// differently in the two.
bool BeyondAscii(std::string_view text);

LineEncoding ProfileLineEncoding(platform::TextEncoding mark, std::string_view line);

// The line (as the text file reader hands it on) in Windows-1252: a UTF-8
// line's characters that Windows-1252 lacks become "?".
std::string Windows1252Line(platform::TextEncoding mark, std::string_view line);

// True when the Windows-1252 bytes of a text, written as they are into a
// line of a profile without a mark, would be read as UTF-8 and so as other
// bytes: a text that holds a byte beyond ASCII and is valid UTF-8
// ("M\xC3\xBCHLE"). Such a text is ambiguous in any encoding, since an
// editor may convert a UTF-8 profile to ANSI.
bool MisreadInLine(std::string_view text);
