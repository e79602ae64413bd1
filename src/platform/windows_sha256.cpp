#include <windows.h>
// After windows.h, which it needs.
#include <bcrypt.h>

#include <climits>

#include "platform/sha256.h"

namespace platform {

namespace {

bool Succeeded(NTSTATUS status) { return status >= 0; }

// The provider, opened once and kept for the process: opening it is the
// costly part of a hash.
BCRYPT_ALG_HANDLE Sha256Provider() {
    static const BCRYPT_ALG_HANDLE provider = []() -> BCRYPT_ALG_HANDLE {
        BCRYPT_ALG_HANDLE opened = nullptr;
        if (!Succeeded(BCryptOpenAlgorithmProvider(&opened, BCRYPT_SHA256_ALGORITHM, nullptr, 0))) return nullptr;
        return opened;
    }();
    return provider;
}

}  // namespace

std::optional<Sha256Digest> Sha256(std::span<const std::uint8_t> bytes) {
    const BCRYPT_ALG_HANDLE provider = Sha256Provider();
    if (provider == nullptr || bytes.size() > ULONG_MAX) return std::nullopt;
    BCRYPT_HASH_HANDLE hash = nullptr;
    if (!Succeeded(BCryptCreateHash(provider, &hash, nullptr, 0, nullptr, 0, 0))) return std::nullopt;
    Sha256Digest digest;
    // The API takes a writable pointer but only reads the input.
    const bool hashed =
        Succeeded(BCryptHashData(hash, const_cast<PUCHAR>(bytes.data()), static_cast<ULONG>(bytes.size()), 0)) &&
        Succeeded(BCryptFinishHash(hash, digest.data(), static_cast<ULONG>(digest.size()), 0));
    BCryptDestroyHash(hash);
    if (!hashed) return std::nullopt;
    return digest;
}

}  // namespace platform
