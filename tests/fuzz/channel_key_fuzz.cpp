// ChannelKey: no replaced character is left, and the key never grows.
#include "fuzz_support.h"
#include "output/channel_key.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string name = fuzz::Text(data, size);
    const std::string key = ChannelKey(name);
    fuzz::Require(key.find_first_of(" /\\[]*():") == std::string::npos, "no replaced character is left", name);
    fuzz::Require(key.size() <= name.size(), "the key never grows", name);
    // Only a name free of every replaced character must come back unchanged; any other name may
    // only shrink.
    if (name.find_first_of(" /\\[]*():") == std::string::npos)
        fuzz::Require(key == name, "a plain name is its own key", name);
    // Applying ChannelKey twice must give the same key as once.
    fuzz::Require(ChannelKey(key) == key, "a key is its own key", name);
    return 0;
}
