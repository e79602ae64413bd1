#include "core/windows_1252.h"

#include <array>

namespace {

constexpr char32_t Unassigned = U'?';

// Windows-1252 from 0x80 to 0x9F; every byte from 0xA0 on is the character of its code.
constexpr std::array<char32_t, 32> Windows1252High = {
    0x20AC, Unassigned, 0x201A,     0x0192, 0x201E,     0x2026,     0x2020, 0x2021,     0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152,     Unassigned, 0x017D, Unassigned, Unassigned, 0x2018, 0x2019,     0x201C, 0x201D, 0x2022,
    0x2013, 0x2014,     0x02DC,     0x2122, 0x0161,     0x203A,     0x0153, Unassigned, 0x017E, 0x0178,
};

}  // namespace

char32_t Windows1252Character(unsigned char byte) {
    return byte >= 0x80 && byte <= 0x9F ? Windows1252High[byte - 0x80] : char32_t{byte};
}
