#pragma once
// The encoding a profile is stored in, which the captured lines take too:
// they must read as the profile's own lines do, in the sensor and in an
// editor that opens and saves the file again.
#include <cstddef>
#include <map>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "platform/platform.h"

// Ansi: Windows-1252 bytes. Utf8: with or without its byte order mark.
// Utf16Le, Utf16Be: with their byte order mark.
enum class ProfileEncoding { Ansi, Utf8, Utf16Le, Utf16Be };

// The profile's encoding from its byte order mark (as the text file reader
// found it) and its lines (as it handed them on): without a mark, UTF-8 when
// some line reads as UTF-8 by the profile's line rule (ProfileLineEncoding)
// and no other line beyond ASCII reads as Windows-1252, else ANSI (plain
// ASCII reads the same in both). Either way each line written reads back by
// that rule; the choice keeps the file in the form an editor shows it in.
ProfileEncoding DetectProfileEncoding(platform::TextEncoding mark, const std::vector<std::string>& lines);

// One line in the encoding, ended by CR LF. The text is Windows-1252 bytes
// (ASCII, and the controller's header texts as they came): each control
// character but tab becomes "?", so that no CR or LF can split the line;
// ANSI keeps the other bytes as they are, UTF-8 and UTF-16 take their
// Windows-1252 characters (its five unassigned bytes as "?").
std::string EncodedLine(std::string_view text, ProfileEncoding encoding);

// A line of Windows-1252 bytes as the sensor reads it back in Windows-1252
// (Windows1252Line) once it is stored by EncodedLine; without its end.
std::string LineAsRead(std::string_view text, ProfileEncoding encoding);

// The profile's bytes with the lines of the given indexes (from 0, counted
// as the text file reader counts them) replaced by the texts (Windows-1252,
// as EncodedLine takes them). Each replaced line keeps its own end: CR LF,
// LF alone, or none for a last line without one.
std::string ReplacedLines(std::string_view bytes, ProfileEncoding encoding,
                          const std::map<std::size_t, std::string>& lines);

// The profile's bytes with the lines of the given indexes (counted as
// ReplacedLines counts them) extended by the texts (Windows-1252) at the
// end of their text, before their line end, the blanks, tabs and CRs there
// taken off (they would stand between two fields); every other byte stays.
std::string ExtendedLines(std::string_view bytes, ProfileEncoding encoding,
                          const std::map<std::size_t, std::string>& tails);

// The profile's bytes without the lines of the given indexes (counted as
// ReplacedLines counts them), each with its line end; every other byte stays.
std::string RemovedLines(std::string_view bytes, ProfileEncoding encoding, const std::set<std::size_t>& lines);

// The profile's bytes in whole characters of the encoding: a UTF-16
// profile's odd last byte, which is no character and would shift every line
// after it, is left out.
std::string_view WholeCharacters(std::string_view bytes, ProfileEncoding encoding);

// True when the text after the byte order mark is empty or ends with a line
// end (LF in the encoding).
bool EndsWithLineEnd(std::string_view bytes, ProfileEncoding encoding);
