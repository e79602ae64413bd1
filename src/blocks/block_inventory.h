#pragma once
// The blocks of one type that a run inventories: what the controller
// listed, merged with the profile's reference lines of the type. Blocks are
// typed here; their texts (keys, channel names, trace lines) are made by the
// functions below, at the edges.
#include <cstddef>
#include <cstdint>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "core/block_finding.h"
#include "core/block_types.h"
#include "core/code_hash.h"
#include "plc/s7_client.h"

// A sensor shows at most this many blocks, one channel each.
constexpr std::size_t BlockTableSize = 400;

// A listed block: its number, and what its reference line or its block
// information gave after the key's colon ("" while nothing did, such as
// " Valves" after a reference line "* DB.10: Valves").
struct BlockEntry {
    std::uint16_t Number = 0;
    std::string Text;
};

struct BlockInventory {
    BlockType Type;
    // The listed blocks in the controller's order, at most BlockTableSize;
    // each gets a channel.
    std::vector<BlockEntry> Table;
    // The listed blocks the table cannot hold, merged with the references as
    // the table is. They get no channel and no block information is read for
    // them; the summary counts them and the header text says how many there are.
    std::map<std::uint16_t, BlockEntry> BeyondTable;
    // Every block the controller listed, those beyond the table included.
    std::set<std::uint16_t> Listed;
    // The reference text of the first line of the type that describes each
    // block (by its key), in the profile's order, for the summary.
    std::vector<std::string> DescribingReferences;
    // The information recorded by the first well-formed fingerprint line of
    // each block of the type, by number; its header texts in Windows-1252,
    // as the controller sends them, whatever the profile's encoding.
    std::map<std::uint16_t, BlockInformation> Fingerprints;
    // The code hash those lines record, where they have one: the blocks
    // whose code is uploaded and hashed on every scan.
    std::map<std::uint16_t, BlockHash> CodeHashes;
    // The blocks whose first fingerprint line cannot be read, with why: not
    // verified on every scan until the line is mended or taken anew.
    std::map<std::uint16_t, std::string> MalformedFingerprints;
    // The profile holds a fingerprint line of the type (well-formed or not):
    // the summary then counts changed and unverified blocks.
    bool Fingerprinted = false;
    bool ListRead = false;        // the block list was read without error
    bool ReferencesRead = false;  // the profile was read to its end for the merge

    explicit BlockInventory(const BlockType& type) : Type(type) {}
};

// Described when its text begins at the second character after the colon;
// bare otherwise (nothing, or a single character, after the colon).
bool IsDescribed(const BlockEntry& entry);
bool IsDescribedReference(const std::string& referenceText);

// The block's key as the profile writes it: "DB.10:".
std::string BlockKey(const BlockType& type, std::uint16_t number);
// The entry as the profile writes it after "* ": "DB.10: Valves".
std::string EntryText(const BlockType& type, const BlockEntry& entry);
// The block's channel name: "DB10:" followed by at most 99 characters of its text.
std::string ChannelName(const BlockType& type, const BlockEntry& entry);
// The block as the summary names it: "DB10".
std::string BlockName(const BlockType& type, std::uint16_t number);

// A reference text up to and including its first colon; empty without one.
std::string ReferenceKey(const std::string& referenceText);
// The block a reference key names when it is exactly a listed block's key
// (BlockKey: no leading zero, no blank, a number up to 65535); none otherwise.
std::optional<std::uint16_t> KeyNumber(const BlockType& type, std::string_view key);
// The block a reference names, as the summary names it: "DB.010: X" gives
// "DB010", whatever its key holds.
std::string ReferenceName(const std::string& referenceText);

// The non-empty texts among header name, family and author, joined with ", ".
std::string BlockDescription(const std::string& headerName, const std::string& family, const std::string& author);
