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

// Whether the capture uploads the block's code to hash it, before its
// information is in (hashed: its type is among those hashed). A baseline:
// for the line it has not got, and to add the hash to a valid first line
// without one (a line with a hash costs no upload). A refresh: every block
// of a hashed type, and every block whose line has a hash, so that the
// hash is refreshed with the fields.
bool WantsCodeHash(const CapturedBlock& block, FingerprintMode mode, bool hashed);

// Whether the block's type is hashed for it: the type is hashed (--hash),
// or the block has no fingerprint line yet and the profile hashes its type.
bool HashesBlock(const TypeCapture& capture, const CapturedBlock& block);

// WantsCodeHash, once its information is in: not when a read it needed was
// refused, for its line then stays as it is or is not written.
bool NeedsCodeHash(const CapturedBlock& block, FingerprintMode mode, bool hashed);

// Keeps what the read of the block's information gave (the record, or why
// it was refused), and a New block's description from its record.
void TakeInformation(CapturedBlock& block, Result<BlockInformation> information);

// Sets each block's Step, its FingerprintText and Changes from what was
// recorded and what was read. A refreshed line that differs from the
// controller's information now in no field is kept byte for byte; the
// comparison is made with the texts as the profile gives them back (its
// encoding), so that a header text beyond ASCII compares alike in each. A
// rewritten line keeps a valid old line's unknown fields, at its end.
// A code hash read goes into the line written; a valid first line without
// one that needs no other change is kept with the hash added at its end
// (Hashed). A refresh compares a recorded hash like any field; when the
// block's line has a hash and no hash was read, the line stays as it is.
void SettleFingerprints(TypeCapture& capture, ProfileEncoding encoding, FingerprintMode mode);
