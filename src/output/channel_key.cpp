/*
 * Turns a channel name into a key by replacing the listed characters with "_", one kind of
 * character at a time.
 */
#include "output/channel_key.h"

#include <string_view>

#include "core/text.h"

std::string ChannelKey(const std::string& name) {
    static constexpr std::string_view Replaced = " /\\[]*():";
    std::string key = name;
    for (const char c : Replaced) {
        for (std::size_t at = key.find(c); at != std::string::npos; at = key.find(c)) {
            key = key.substr(0, at) + "_" + CapCopy(std::string_view(key).substr(at + 1));
        }
    }
    return key;
}
