#pragma once
#include <string>
#include <vector>

#include "capture/type_capture.h"

// The closing report on standard error, per type: a line for each block
// whose fingerprint line was rewritten (its fields old -> new), could not be
// refreshed, or is malformed and kept; then the type's line of counts. After
// all types, the blocks that need a hand edit.
std::string CaptureSummary(const std::vector<TypeCapture>& captures);
