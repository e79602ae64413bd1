#pragma once
#include <string>
#include <vector>

#include "capture/type_capture.h"

// The blocks of one type as the sensor would merge them: the listed keys
// ("DB.10:", in the controller's order) against the profile's reference
// lines of the type. The blocks no line describes become NewBlocks (without
// descriptions yet), in that order.
TypeCapture PlanTypeCapture(const std::string& typeWord, const std::vector<std::string>& listedKeys,
                            const std::vector<std::string>& profileLines);
