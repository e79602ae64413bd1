// IsUsableAddress: exactly the texts of at most 15 characters that are a
// dotted IPv4 address in its canonical form, trailing blanks allowed.
#include <arpa/inet.h>

#include "fuzz_support.h"
#include "plc/controller_address.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string address = fuzz::Text(data, size);
    const bool usable = IsUsableAddress(address);

    std::string bare = address;
    while (!bare.empty() && bare.back() == ' ') bare.pop_back();
    bool canonical = false;
    in_addr parsed{};
    if (bare.find('\0') == std::string::npos && inet_pton(AF_INET, bare.c_str(), &parsed) == 1) {
        char text[INET_ADDRSTRLEN];
        canonical = inet_ntop(AF_INET, &parsed, text, sizeof text) && bare == text;
    }
    fuzz::Require(usable == (address.size() <= 15 && canonical), "usable exactly when canonical and short", address);
    return 0;
}
