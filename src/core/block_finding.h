#pragma once
// What a run found of one listed block, typed: its status against the
// profile's reference lines and the check against its fingerprint line. The
// blocks layer decides it; each document renders it.
#include <string>

// What a run reports of a block as its channel's unit.
enum class BlockStatus {
    Done,     // described by the profile, or not checked (,NoChk)
    New,      // not described; the controller gave a description
    Unnamed,  // not described, and no description was read
};

// What a scan found of a block against its fingerprint line.
enum class FingerprintCheck {
    None,         // no fingerprint line, or not checked (,NoChk)
    Same,         // the information equals the recorded one
    Changed,      // a field differs
    NotVerified,  // the information was not read
};

// A block's check and what there is to tell of it: the fields that moved
// ("checksum 1A2B -> 1A2C, load 900 -> 902"), or why it was not verified.
struct FingerprintFinding {
    FingerprintCheck Check = FingerprintCheck::None;
    std::string Detail;
    // A change's fields in short, or why a block is not verified where no
    // error says it (FoundBlock::Brief).
    std::string Brief;
};

// A block's status and its check; a changed block's unit says so, whatever its status.
struct BlockFinding {
    BlockStatus Status = BlockStatus::Done;
    FingerprintFinding Fingerprint;
};
