#pragma once
// A block's fingerprint: what the controller reports about the block (dates,
// sizes, checksum, version, language, flags, header texts), kept in the
// profile as one line per block and compared on every scan, so that a block
// downloaded again or replaced shows although it is still listed:
//
//   = DB.10: code 2024-03-01, interface 2024-02-11, checksum 1A2B, load 1234, mc7 1000, local 0, sbb 20,
//     version 1.1, language DB, flags 01, name "VALVES", family "", author ""   (one line)
//
// and, where the capture was asked for it, ", upload-hash " and the SHA-256
// of all the upload delivers after the block's header (code, interface,
// trailer; 64 lower-case hex digits): evidence that whoever rewrites a
// block's code together with its header cannot fake. Lines written before
// have ", hash " and the SHA-256 of the MC7 code alone; they keep that
// meaning until a refresh rewrites them.
//
// A header text is in quotes, or, where the line would give its bytes back
// as others (bytes that happen to be valid UTF-8, see MisreadInLine), in
// hex: name x"4DC3BC484C45".
//
// The line starts with neither "* " nor a setting key, so that the settings
// and reference passes pass it by. Each field is named, so that a diff shows
// which one moved; fields in any order; a field this program does not know
// is kept and ignored, for a later one may add some.
#include <cstdint>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "core/block_types.h"
#include "core/code_hash.h"
#include "core/result.h"
#include "platform/platform.h"
#include "plc/s7_client.h"

// A field of a fingerprint line that this program does not know: its name
// and its value as the line writes it.
struct UnknownField {
    std::string Name;
    std::string Value;
};

struct Fingerprint {
    // What was recorded; Number is the block the line's key names.
    BlockInformation Recorded;
    // The block's code hash and what it covers, where the line has one (an
    // optional field; one of the two).
    std::optional<BlockHash> Hash;
    std::vector<UnknownField> Unknown;
};

// The start of the type's fingerprint lines: "= DB.".
std::string FingerprintPrefix(const BlockType& type);

// The block a fingerprint line (one that starts with the type's prefix)
// names by its key, exactly as BlockKey writes it; none otherwise.
std::optional<std::uint16_t> FingerprintNumber(const BlockType& type, std::string_view line);

// The fingerprint a line records, or why it records none.
Result<Fingerprint> ReadFingerprintLine(const BlockType& type, std::string_view line);

// One fingerprint line of a type, met in the profile's order.
struct FingerprintLineRead {
    std::optional<std::uint16_t> Number;  // the block its key names
    bool Counts = false;                  // its block's first line: the one the block goes by
    Result<Fingerprint> Read;
};

// The fingerprint lines of one type, in the profile's order. Only the first
// line of each block counts, whether it reads or not: a line added further
// down cannot replace the one that a block is verified against.
class FingerprintLines {
  public:
    explicit FingerprintLines(const BlockType& type) : Type(type) {}
    // A line that starts with the type's prefix, as the text file reader
    // hands it on with the profile's mark; its key is taken as written, its
    // fields in Windows-1252.
    FingerprintLineRead Take(std::string_view line, platform::TextEncoding mark);

  private:
    BlockType Type;
    std::set<std::uint16_t> Seen;
};

// The line for the information, then the code hash where there is one, its
// unknown fields (kept from an earlier line) last; without a line end.
std::string FingerprintLine(const BlockType& type, const BlockInformation& information,
                            const std::optional<BlockHash>& hash = std::nullopt,
                            const std::vector<UnknownField>& unknown = {});

// The code hash's field as a line writes it: "upload-hash 3f...a0" ("hash
// 3f...a0" for the code alone).
std::string CodeHashField(const BlockHash& hash);

// A field whose text differs between the recorded fingerprint and the
// controller's information now.
struct FieldChange {
    std::string Field;
    std::string Was;
    std::string Now;
};

// The fields that differ, in the line's order; none when the block is unchanged.
std::vector<FieldChange> FingerprintChanges(const BlockInformation& recorded, const BlockInformation& now);

// The change of a block's code hash, where the hashes of the recorded
// hash's cover differ: "upload hash 3f...a0 -> 9b...17" ("code hash" for
// the code alone).
std::optional<FieldChange> CodeHashChange(const BlockHash& recorded, const UploadHashes& now);

// "checksum 1A2B -> 1A2C".
std::string ChangeText(const FieldChange& change);
// The same for a one-line text: a code hash's change by its field's name
// alone ("upload hash"), since its values are 64 digits each.
std::string BriefChangeText(const FieldChange& change);
