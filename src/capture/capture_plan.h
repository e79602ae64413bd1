#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "capture/type_capture.h"
#include "platform/platform.h"

// The blocks of one type as the sensor would merge them: the listed numbers
// (in the controller's order) against the profile's reference lines of the
// type, each block with its first fingerprint line. A block that no
// reference line describes is New (without its description yet). Notes
// whether any fingerprint line of the type records a code hash, and the
// lines of blocks not listed.
TypeCapture PlanTypeCapture(const BlockType& type, const std::vector<std::uint16_t>& listed,
                            const std::vector<std::string>& profileLines, platform::TextEncoding mark);
