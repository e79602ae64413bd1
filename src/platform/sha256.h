#pragma once
// SHA-256 from the system's own, maintained implementation (Nettle on Linux,
// the CNG provider of Windows), never one of our own: a block's code hash is
// evidence, and evidence wants a hash function that others keep audited.
#include <array>
#include <cstdint>
#include <optional>
#include <span>

namespace platform {

using Sha256Digest = std::array<std::uint8_t, 32>;

// The digest of the bytes; none when the system cannot give one.
std::optional<Sha256Digest> Sha256(std::span<const std::uint8_t> bytes);

}  // namespace platform
