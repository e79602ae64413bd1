#pragma once
#include <string>

#include "plc/s7_records.h"

// The listed count of the type whose word equals the given one; 0 for any other word.
int CountOfType(const BlocksList& list, const std::string& word);
