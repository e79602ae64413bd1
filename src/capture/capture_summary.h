#pragma once
#include <string>
#include <vector>

#include "capture/type_capture.h"

// The closing report on standard error, per type: a line for each block
// whose fingerprint line was rewritten (its fields old -> new), got its code
// hash added, could not be refreshed, or is malformed and kept, and a line
// for each block whose upload was refused, a line for each line removed of
// a block not on the controller; then the type's line of counts
// (the blocks hashed where the type is hashed or any block was uploaded,
// the refused uploads where there are any). After all types, the blocks
// that need a hand edit.
std::string CaptureSummary(const std::vector<TypeCapture>& captures);

// What the block's fingerprint line tells, after its key, as the summary
// names it ("checksum 1A2B -> 1A2C, load 1234 -> 1236"); empty when there is
// nothing to tell.
std::string FingerprintNews(const CapturedBlock& block);
