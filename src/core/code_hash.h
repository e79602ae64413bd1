#pragma once
// A block's code hash: the SHA-256 of the code an upload reads out of the
// controller, and its text in a fingerprint line: 64 lower-case hex digits.
#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

using CodeHash = std::array<std::uint8_t, 32>;

std::string CodeHashText(const CodeHash& hash);

// The hash the text writes: 64 hex digits, as CodeHashText writes them or in
// upper case (an editor's hand); none otherwise.
std::optional<CodeHash> ReadCodeHashText(std::string_view text);
