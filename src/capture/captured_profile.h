#pragma once
#include <string>
#include <vector>

#include "capture/profile_encoding.h"
#include "capture/type_capture.h"

// The description a captured reference line gives a block without text.
inline const std::string NoTextDescription = "(no text)";

// The complete profile: the source bytes unchanged (a last line without its
// end gets CR LF), then per type a comment line and a line
// "* DB.10: description" per new block, each ended by CR LF; every added
// byte in the source's encoding (EncodedLine).
std::string CapturedProfileText(const std::string& source, ProfileEncoding encoding,
                                const std::vector<TypeCapture>& captures);
