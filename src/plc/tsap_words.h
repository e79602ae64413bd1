#pragma once
#include <cstdint>
#include <string>

// A two-digit hexadecimal byte ("$" in front allowed); 0 for anything else.
int HexByteValue(const std::string& text);

// A LOGO! TSAP text such as "01.00": the high byte from the pair at offsets
// 0-1, the low byte from the pair at offsets 3-4.
std::uint16_t TsapWord(const std::string& text);
