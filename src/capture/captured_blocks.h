#pragma once
// What the capture reads of each listed block, and what it does with the
// block's fingerprint line.
#include <optional>

#include "capture/capture_arguments.h"
#include "capture/profile_encoding.h"
#include "capture/type_capture.h"

// Whether the capture reads the block's information: for its description
// (New), for the line it has not got, and for every block on a refresh.
// A block with its line costs nothing on a baseline capture.
bool NeedsInformation(const CapturedBlock& block, FingerprintMode mode);

// Keeps what the read of the block's information gave (none: refused): the
// information, and a New block's description from it.
void TakeInformation(CapturedBlock& block, std::optional<BlockInformation> information);

// Sets each block's Step, its FingerprintText and Changes from what was
// recorded and what was read. A refreshed line that differs from the
// controller's information now in no field is kept byte for byte; the
// comparison is made with the texts as the profile gives them back (its
// encoding), so that a header text beyond ASCII compares alike in each. A
// rewritten line keeps a valid old line's unknown fields, at its end.
void SettleFingerprints(TypeCapture& capture, ProfileEncoding encoding, FingerprintMode mode);
