#pragma once
// What the capture found for one block type.
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "blocks/block_fingerprint.h"
#include "core/block_types.h"
#include "core/code_hash.h"
#include "core/result.h"
#include "plc/s7_client.h"

// A block's first fingerprint line in the profile: the one the sensor goes by.
struct RecordedFingerprint {
    std::size_t Line = 0;  // its index among the profile's lines, from 0
    Result<Fingerprint> Read;
};

// What the capture does to a block's fingerprint once its information is in.
enum class FingerprintStep {
    Kept,          // its first line stays as it is (not refreshed, or unchanged)
    Added,         // it had no line: one in the type's section
    Rewritten,     // --refresh: its first line rewritten in place
    Hashed,        // its first line kept as it is, with the code hash added at its end
    NotRefreshed,  // --refresh, but its information or its code hash was refused: its first line stays
    NotWritten,    // it had no line, and its information was refused
};

// A block the controller listed.
struct CapturedBlock {
    std::uint16_t Number = 0;
    bool New = false;         // no reference line describes it: the capture writes one
    std::string Description;  // New: what its information gives (empty: no text, or refused)
    std::optional<RecordedFingerprint> Recorded;
    // The block information as the controller answered it (none when not
    // asked for): its record, or why it was refused.
    std::optional<Result<BlockInformation>> Information;
    // The hash of its code, where it was uploaded: the hash, or why there is none.
    std::optional<Result<UploadHashes>> Code;
    FingerprintStep Step = FingerprintStep::Kept;
    std::string FingerprintText;  // Added, Rewritten: the line, without its end; Hashed: what is added
    bool HashAdded = false;       // Rewritten from a valid line without a code hash: the line has one now
    bool HashReplaced = false;    // Rewritten from a line whose hash covers the code alone: upload-hash now
    // Rewritten from a valid line: the fields that moved.
    std::vector<FieldChange> Changes;

    // The record read; null when not asked for, or refused.
    const BlockInformation* InformationRead() const {
        return Information && *Information ? &Information->Value() : nullptr;
    }
    bool Refused() const { return Information && !*Information; }
};

// A reference or fingerprint line of a block that the controller did not list.
struct MissingLine {
    std::size_t Line = 0;  // its index among the profile's lines, from 0
    std::uint16_t Number = 0;
    std::string Text;        // as read
    bool Reference = false;  // a reference line, not a fingerprint line
};

struct TypeCapture {
    BlockType Type;
    std::vector<CapturedBlock> Blocks;  // every listed block, in the controller's order
    // Blocks that a reference line with a single character after the colon
    // sets: no later line can describe them.
    std::vector<std::uint16_t> HandEdits;
    std::size_t UnknownReferences = 0;  // reference lines of blocks not listed
    bool Hashed = false;                // its blocks' code is hashed (--hash)
    // A fingerprint line of the type records a code hash: a block without a
    // line gets its hash too, so that an accepted block is watched as its
    // neighbours are.
    bool ProfileHashes = false;
    // The lines of the type that name, by an exact key, a block not listed,
    // in the profile's order; removed from the profile when RemoveMissing.
    std::vector<MissingLine> Missing{};
    bool RemoveMissing = false;
};
