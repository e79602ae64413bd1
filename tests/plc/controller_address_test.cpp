#include "plc/controller_address.h"

#include <gtest/gtest.h>

namespace {

TEST(IsUsableAddress, DottedIpv4OfAtMostFifteenCharacters) {
    const struct {
        const char* Address;
        bool Usable;
    } cases[] = {
        {"127.0.0.1", true},
        {"192.168.100.200", true},
        {"127.0.0.1 ", true},
        {"0.0.0.0", true},
        {"255.255.255.255", true},
        {"255.255.255.255 ", false},
        {"256.0.0.1", false},
        {"127.0.0", false},
        {"127.0.0.1.5", false},
        {"127..0.1", false},
        {"127.0.0.", false},
        {".127.0.0", false},
        {"", false},
        {" 127.0.0.1", false},
        {"not-an-ip", false},
        {"127.1", false},
        {"0x7f.0.0.1", false},
        {"0127.0.0.1", false},
        {"127.000.0.1", false},
        {"127.0.0.025", false},
        {"10.0.0.0", true},
        {"127.0.0.1\t", false},
        {"plc.example", false},
        {"1.2.3.4x", false},
        {"999999999999999", false},
        {"4294967297.0.0.1", false},
    };
    // The address is printed in quotes so that trailing blanks show in a failure message.
    for (const auto& c : cases) EXPECT_EQ(IsUsableAddress(c.Address), c.Usable) << '"' << c.Address << '"';
}

}  // namespace
