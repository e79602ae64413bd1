#pragma once
// What every fuzz target shares: a broken rule ends the run as a crash, with
// the rule and the input it broke on.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

namespace fuzz {

[[noreturn]] inline void Broken(const char* rule, const std::string& detail = std::string()) {
    std::fprintf(stderr, "fuzz: rule broken: %s\n", rule);
    if (!detail.empty()) std::fprintf(stderr, "fuzz: on: %s\n", detail.c_str());
    std::abort();
}

inline void Require(bool holds, const char* rule, const std::string& detail = std::string()) {
    if (!holds) Broken(rule, detail);
}

inline std::string Text(const std::uint8_t* data, std::size_t size) {
    return std::string(reinterpret_cast<const char*>(data), size);
}

// The pieces between separators; a separator at the end adds an empty piece.
inline std::vector<std::string> Split(const std::string& text, char separator) {
    std::vector<std::string> pieces(1);
    for (const char c : text) {
        if (c == separator) pieces.emplace_back();
        else pieces.back() += c;
    }
    return pieces;
}

}  // namespace fuzz
