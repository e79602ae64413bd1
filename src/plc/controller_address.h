#pragma once
#include <string>

// Whether the library can take the address safely: it copies at most 16
// bytes of it without terminating them and reads only dotted IPv4. Four
// decimal parts of 0 to 255 without leading zeros, trailing blanks allowed,
// 15 characters at most.
bool IsUsableAddress(const std::string& address);
