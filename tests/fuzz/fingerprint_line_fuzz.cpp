// A fingerprint line is outside input (a profile anyone may edit): any line
// read as a data block's either says why it is malformed or gives a
// fingerprint that, written back, reads as the same information with the
// same unknown fields, and whose comparison with itself finds no change.
#include "blocks/block_fingerprint.h"
#include "fuzz_support.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string line = fuzz::Text(data, size);
    const BlockType type = BlockTypes[3];
    const Result<Fingerprint> read = ReadFingerprintLine(type, line);
    if (!read) {
        fuzz::Require(!read.Reason().empty(), "a malformed line says why", line);
        return 0;
    }
    const Fingerprint& print = read.Value();
    fuzz::Require(FingerprintNumber(type, line).value_or(0) == print.Recorded.Number,
                  "the fingerprint is the block's its key names", line);
    const std::string written = FingerprintLine(type, print.Recorded, print.Hash, print.Unknown);
    const Result<Fingerprint> again = ReadFingerprintLine(type, written);
    fuzz::Require(again.HasValue(), "a written line reads back", written);
    fuzz::Require(FingerprintChanges(print.Recorded, again.Value().Recorded).empty(),
                  "a written line records the same information", written);
    fuzz::Require(FingerprintLine(type, again.Value().Recorded, again.Value().Hash, again.Value().Unknown) == written,
                  "a written line is written alike once more", written);
    fuzz::Require(FingerprintChanges(print.Recorded, print.Recorded).empty(), "nothing differs from itself", line);
    return 0;
}
