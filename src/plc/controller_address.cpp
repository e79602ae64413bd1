/*
 * Accepts only dotted IPv4 text of at most 15 characters, ignoring trailing blanks. It must have
 * exactly four parts of one to three digits, each at most 255, joined by single dots.
 */
#include "plc/controller_address.h"

namespace {
constexpr std::size_t MaxAddressLength = 15;
}  // namespace

bool IsUsableAddress(const std::string& address) {
    if (address.size() > MaxAddressLength) return false;
    std::size_t end = address.size();
    while (end > 0 && address[end - 1] == ' ') --end;
    int parts = 0;
    std::size_t at = 0;
    while (at < end) {
        const std::size_t first = at;
        long long value = 0;  // 15 digits at most: no overflow
        for (; at < end && address[at] >= '0' && address[at] <= '9'; ++at) value = value * 10 + (address[at] - '0');
        const std::size_t digits = at - first;
        // The library would read a leading zero as an octal number.
        if (digits == 0 || digits > 3 || value > 255 || (digits > 1 && address[first] == '0')) return false;
        ++parts;
        if (at < end) {
            // Anything but a dot after a part, or a dot after the fourth part, rejects the
            // address.
            if (address[at] != '.' || parts == 4) return false;
            ++at;
            if (at == end) return false;
        }
    }
    return parts == 4;
}
