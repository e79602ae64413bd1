#pragma once
#include <string>
#include <vector>

#include "capture/profile_encoding.h"
#include "capture/type_capture.h"

// The description a captured reference line gives a block without text.
inline const std::string NoTextDescription = "(no text)";

// Whether the capture adds a line of the type: a block is New or its
// fingerprint line Added.
bool AddsLines(const TypeCapture& capture);

// The complete profile: the source bytes, each Rewritten block's first
// fingerprint line replaced in place (keeping its line end), each Hashed
// block's first line extended at its end by its hash field, the Missing
// lines of a type that removes them left out, and every other byte
// unchanged (a last line without its end gets CR LF), then per type that
// adds lines a comment line and per listed block, in the list's order, its reference
// line "* DB.10: description" when it is New and its fingerprint line when
// it is Added, each ended by CR LF; every written byte in the source's
// encoding (EncodedLine).
std::string CapturedProfileText(const std::string& source, ProfileEncoding encoding,
                                const std::vector<TypeCapture>& captures);
