#pragma once
#include <cstdint>
#include <string>

// A two-digit hexadecimal byte ("$" in front allowed); 0 for anything else.
int HexByteValue(const std::string& text);

// A LOGO! TSAP text such as "01.00": the pairs at characters 1-2 and 4-5.
std::uint16_t TsapWord(const std::string& text);
