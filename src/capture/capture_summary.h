#pragma once
#include <string>
#include <vector>

#include "capture/type_capture.h"

// The closing report on standard error: a line per type, the references to
// blocks that are not listed, and the blocks that need a hand edit.
std::string CaptureSummary(const std::vector<TypeCapture>& captures);
