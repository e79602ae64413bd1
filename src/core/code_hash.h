#pragma once
// A block's code hash: the SHA-256 of the code an upload reads out of the
// controller, and its text in a fingerprint line: 64 lower-case hex digits.
#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

using CodeHash = std::array<std::uint8_t, 32>;

// What a fingerprint line's code hash covers: the MC7 code alone (the
// field "hash", as lines were first written) or everything the upload
// delivers after the block's header: code, interface and trailer (the field
// "upload-hash"), so that no byte of the upload changes unseen.
enum class HashCover { Code, Upload };

struct BlockHash {
    HashCover Cover = HashCover::Upload;
    CodeHash Digest{};
    bool operator==(const BlockHash&) const = default;
};

// The two hashes of one upload.
struct UploadHashes {
    CodeHash Code{};
    CodeHash Upload{};
    const CodeHash& Of(HashCover cover) const { return cover == HashCover::Code ? Code : Upload; }
    bool operator==(const UploadHashes&) const = default;
};

std::string CodeHashText(const CodeHash& hash);

// The hash the text writes: 64 hex digits, as CodeHashText writes them or in
// upper case (an editor's hand); none otherwise.
std::optional<CodeHash> ReadCodeHashText(std::string_view text);
