// The code hashes in the captured profile: which blocks' code is uploaded,
// after which read, the hash in an added line, at the end of a line without
// one, compared and refreshed like any field, and a refused upload; the
// whole profile and the whole summary each time.
#include <gtest/gtest.h>

#include "blocks/block_fingerprint.h"
#include "capture/capture_fixture.h"

namespace {

// Three CR LF settings lines that begin every source and come back unchanged in every expected
// profile.
const std::string Settings = "IP-Addr....: 127.0.0.25\r\nSPS-Rack...: 0\r\nSPS-Slot...: 2\r\n";
// The one type these cases capture; Refused and the "OB.1:" summary lines name it.
const BlockType OB = *BlockTypeNamed("OB");
// OB.1's reference line with text; a source holding it gets no new reference line for OB.1.
const std::string Main = "* OB.1: Main\r\n";
// Heads the lines a capture appends; it appears only where a new reference line is added.
const std::string ObComment = "# OB blocks captured from the controller\r\n";
// Two distinct code hashes, 32 bytes of 0x11 and 32 bytes of 0x22, so a changed hash shows in the
// line and the summary.
const CodeHash Old = SampleHash(0x11);
const CodeHash Now = SampleHash(0x22);
// Old as hex text: 32 bytes of 0x11 print as "11" 32 times, 64 characters of '1'.
const std::string OldText(64, '1');
// Now as hex text, 64 characters of '2', as the changed-hash summaries quote it.
const std::string NowText(64, '2');

// The sample block's fingerprint line, without its end, with the hash of
// all its upload where there is one.
std::string PrintOf(std::uint16_t number, const std::optional<CodeHash>& hash = std::nullopt, int checksum = 0x1A2B) {
    // Uses the same FingerprintLine the capture writes with, so expected profiles follow its field
    // order. A given hash goes in as covering the whole upload; none gives a line without a hash
    // field.
    return FingerprintLine(OB, SampleBlockInformation(number, "", checksum),
                           hash ? std::optional(BlockHash{HashCover::Upload, *hash}) : std::nullopt);
}
std::string Print(std::uint16_t number, const std::optional<CodeHash>& hash = std::nullopt, int checksum = 0x1A2B) {
    // Adds the CR LF the settings lines use. OwnForm below compares equal to
    // SampleBlockInformation(1), as the unchanged refresh case shows, though its order and case
    // differ.
    return PrintOf(number, hash, checksum) + "\r\n";
}

// OB.1's line with its fields in another order, its checksum in lower case and a field of a later program.
const std::string OwnForm =
    "= OB.1: checksum 1a2b, code 2024-03-01, interface 2024-02-11, load 1234, mc7 1000, local 20, sbb 28, "
    "version 1.1, language DB, flags 01, name \"\", family \"\", author \"\", later 7";

// Source is the profile read, Listed the blocks the controller lists, and Controller and Code its
// answers for information and upload.
struct HashCase {
    const char* Name;
    FingerprintMode Mode;
    bool Hashed;  // OB is among the types hashed
    std::string Source;
    std::vector<std::uint16_t> Listed;
    ControllerInformation Controller;
    ControllerCode Code;
    // The whole captured profile, byte for byte, including the settings lines and every line left
    // untouched.
    std::string Expected;
    // Shows both which blocks were read or uploaded and that each upload follows its own block's
    // read.
    std::string Questions;
    // Each block's own lines come before its type's count line.
    std::string Summary;
};

// Lets gtest print a failing case by its name rather than as raw bytes.
void PrintTo(const HashCase& c, std::ostream* out) { *out << c.Name; }

// The Baseline and Refresh suites below share this one test body.
class CodeHashCapture : public ::testing::TestWithParam<HashCase> {};

TEST_P(CodeHashCapture, WholeTextQuestionsAndSummary) {
    const HashCase& c = GetParam();
    // One full capture per case, so a case pins the text, the controller traffic and the counts
    // together.
    const TypeCaptureRun run = RunTypeCapture(OB, c.Source, c.Listed, c.Controller, c.Mode, c.Hashed, c.Code);
    EXPECT_EQ(run.Profile, c.Expected);
    EXPECT_EQ(run.Questions, c.Questions);
    EXPECT_EQ(run.Summary, c.Summary);
}

// Short names keep the Mode column of the case tables readable.
const FingerprintMode Baseline = FingerprintMode::Baseline;
const FingerprintMode Refresh = FingerprintMode::Refresh;
// The fixture's upload refusal for OB 1, behind the prefix the summary puts before it.
const std::string Refused = "no code hash: Upload OB 1: SPS CPU : Function not available";

// Baseline: an upload follows its block's information read at once. A line that has a hash, a
// malformed line, a refused information read and a type not hashed cost no upload. A line without
// a hash needs no read ("upload 1" alone) and gets the hash appended, its other bytes kept. A
// refused upload still writes a new line, without a hash, and is counted. Where a line of the type
// carries a hash, a new block is hashed without --hash, while an old line without one is left
// alone.
INSTANTIATE_TEST_SUITE_P(
    Baseline, CodeHashCapture,
    ::testing::Values(
        // Each block's code is uploaded right after its information, one block at a time.
        HashCase{
            "NewLinesGetTheHash",
            Baseline,
            true,
            Settings,
            {1, 2},
            {{1, SampleBlockInformation(1)}, {2, SampleBlockInformation(2)}},
            {{1, Old}, {2, Now}},
            Settings + ObComment + "* OB.1: (no text)\r\n" + Print(1, Old) + "* OB.2: (no text)\r\n" + Print(2, Now),
            "info 1, upload 1, info 2, upload 2",
            "OB: 2 blocks, 2 new reference lines, 2 without text, 2 fingerprint lines added, 0 changed, 2 "
            "hashed\n"},
        // Its recorded fields need no read: the line stays byte for byte, the hash at its end.
        HashCase{"LineWithoutAHashGetsItAtItsEnd",
                 Baseline,
                 true,
                 Settings + Main + OwnForm + "\r\nDescription: end\r\n",
                 {1},
                 {{1, SampleBlockInformation(1, "", 0x1A2C)}},
                 {{1, Now}},
                 Settings + Main + OwnForm + ", upload-hash " + NowText + "\r\nDescription: end\r\n",
                 "upload 1",
                 "OB.1: code hash added to the fingerprint line\n"
                 "OB: 1 block, 0 new reference lines, 0 without text, 0 fingerprint lines added, 0 changed, 1 "
                 "hashed\n"},
        HashCase{"LineWithAHashCostsNoUpload",
                 Baseline,
                 true,
                 Settings + Main + Print(1, Old),
                 {1},
                 {{1, SampleBlockInformation(1)}},
                 {{1, Now}},
                 Settings + Main + Print(1, Old),
                 "",
                 "OB: 1 block, 0 new reference lines, 0 without text, 0 fingerprint lines added, 0 changed, 0 "
                 "hashed\n"},
        HashCase{"MalformedLineIsKeptWithoutAnUpload",
                 Baseline,
                 true,
                 Settings + Main + "= OB.1: code yesterday\r\n",
                 {1},
                 {{1, SampleBlockInformation(1)}},
                 {{1, Now}},
                 Settings + Main + "= OB.1: code yesterday\r\n",
                 "",
                 "OB.1: fingerprint line malformed: code: 'yesterday' is no value of it; --refresh rewrites it\n"
                 "OB: 1 block, 0 new reference lines, 0 without text, 0 fingerprint lines added, 0 changed, 0 "
                 "hashed\n"},
        HashCase{"RefusedUploadWritesTheNewLineWithoutAHash",
                 Baseline,
                 true,
                 Settings,
                 {1, 2},
                 {{1, SampleBlockInformation(1)}, {2, SampleBlockInformation(2)}},
                 {{2, Now}},
                 Settings + ObComment + "* OB.1: (no text)\r\n" + Print(1) + "* OB.2: (no text)\r\n" + Print(2, Now),
                 "info 1, upload 1, info 2, upload 2",
                 "OB.1: " + Refused +
                     "\n"
                     "OB: 2 blocks, 2 new reference lines, 2 without text, 2 fingerprint lines added, 0 changed, 1 "
                     "hashed, 1 upload refused\n"},
        // A profile that hashes the type: a new block is hashed without being
        // asked, a block with its line is not (its hash is its own choice).
        HashCase{"NewBlockOfAHashedTypeIsHashedUnasked",
                 Baseline,
                 false,
                 Settings + Main + Print(1, Old) + "* OB.3: Aux\r\n" + Print(3),
                 {1, 2, 3},
                 {{2, SampleBlockInformation(2)}},
                 {{2, Now}},
                 Settings + Main + Print(1, Old) + "* OB.3: Aux\r\n" + Print(3) + ObComment + "* OB.2: (no text)\r\n" +
                     Print(2, Now),
                 "info 2, upload 2",
                 "OB: 3 blocks, 1 new reference line, 1 without text, 1 fingerprint line added, 0 changed, 1 "
                 "hashed\n"},
        HashCase{"NewBlockOfATypeWithoutHashesIsNotHashed",
                 Baseline,
                 false,
                 Settings + Main + Print(1),
                 {1, 2},
                 {{2, SampleBlockInformation(2)}},
                 {{2, Now}},
                 Settings + Main + Print(1) + ObComment + "* OB.2: (no text)\r\n" + Print(2),
                 "info 2",
                 "OB: 2 blocks, 1 new reference line, 1 without text, 1 fingerprint line added, 0 changed\n"},
        HashCase{"RefusedUploadLeavesTheLineAsItIs",
                 Baseline,
                 true,
                 Settings + Main + Print(1),
                 {1},
                 {},
                 {},
                 Settings + Main + Print(1),
                 "upload 1",
                 "OB.1: " + Refused +
                     "\n"
                     "OB: 1 block, 0 new reference lines, 0 without text, 0 fingerprint lines added, 0 changed, 0 "
                     "hashed, 1 upload refused\n"},
        // No line is written for it: its code is not asked for.
        HashCase{"RefusedInformationCostsNoUpload",
                 Baseline,
                 true,
                 Settings,
                 {1},
                 {},
                 {{1, Now}},
                 Settings + ObComment + "* OB.1: (no text)\r\n",
                 "info 1",
                 "OB: 1 block, 1 new reference line, 1 without text, 0 fingerprint lines added, 0 changed, 0 "
                 "hashed, 1 block information refused\n"},
        // A data block, say, whose type was not named.
        HashCase{"TypeNotHashedCostsNoUpload",
                 Baseline,
                 false,
                 Settings + Print(2),
                 {1, 2},
                 {{1, SampleBlockInformation(1)}},
                 {{1, Now}, {2, Now}},
                 Settings + Print(2) + ObComment + "* OB.1: (no text)\r\n" + Print(1) + "* OB.2: (no text)\r\n",
                 "info 1, info 2",
                 "OB: 2 blocks, 2 new reference lines, 2 without text, 1 fingerprint line added, 0 changed, 1 "
                 "block information refused\n"}),
    [](const auto& info) { return std::string(info.param.Name); });

// Refresh: every listed block is read. Its code is uploaded right after when --hash names the
// type, when its own line carries a hash field, or when it is new and a line of its type carries
// one. An unchanged line keeps its own form. A changed or malformed line is rewritten in
// FingerprintLine's form, with an unknown field like "later 7" kept at its end, and an old hash
// field is replaced by upload-hash. A refused upload leaves a hashed line as it is but still
// refreshes one without a hash.
INSTANTIATE_TEST_SUITE_P(
    Refresh, CodeHashCapture,
    ::testing::Values(
        // The accept of a new block, without --hash, in a profile that hashes its type.
        HashCase{"AcceptedNewBlockOfAHashedTypeIsHashed",
                 Refresh,
                 false,
                 Settings + Main + Print(1, Old),
                 {1, 2},
                 {{1, SampleBlockInformation(1)}, {2, SampleBlockInformation(2)}},
                 {{1, Old}, {2, Now}},
                 Settings + Main + Print(1, Old) + ObComment + "* OB.2: (no text)\r\n" + Print(2, Now),
                 "info 1, upload 1, info 2, upload 2",
                 "OB: 2 blocks, 1 new reference line, 1 without text, 1 fingerprint line added, 0 changed, 2 "
                 "hashed\n"},
        // Without --hash too: a recorded hash is refreshed with the fields.
        HashCase{"ChangedHashIsAChange",
                 Refresh,
                 false,
                 Settings + Main + Print(1, Old) + "* OB.2: Aux\r\n" + Print(2),
                 {1, 2},
                 {{1, SampleBlockInformation(1)}, {2, SampleBlockInformation(2)}},
                 {{1, Now}, {2, Now}},
                 Settings + Main + Print(1, Now) + "* OB.2: Aux\r\n" + Print(2),
                 "info 1, upload 1, info 2",
                 "OB.1: upload hash " + OldText + " -> " + NowText +
                     "\n"
                     "OB: 2 blocks, 0 new reference lines, 0 without text, 0 fingerprint lines added, 1 changed, 1 "
                     "hashed\n"},
        HashCase{"ChangedFieldsKeepTheSameHash",
                 Refresh,
                 false,
                 Settings + Main + Print(1, Old),
                 {1},
                 {{1, SampleBlockInformation(1, "", 0x1A2C)}},
                 {{1, Old}},
                 Settings + Main + Print(1, Old, 0x1A2C),
                 "info 1, upload 1",
                 "OB.1: checksum 1A2B -> 1A2C\n"
                 "OB: 1 block, 0 new reference lines, 0 without text, 0 fingerprint lines added, 1 changed, 1 "
                 "hashed\n"},
        HashCase{"UnchangedLineStaysInItsOwnForm",
                 Refresh,
                 true,
                 Settings + Main + OwnForm + ", upload-hash " + OldText + "\r\n",
                 {1},
                 {{1, SampleBlockInformation(1)}},
                 {{1, Old}},
                 Settings + Main + OwnForm + ", upload-hash " + OldText + "\r\n",
                 "info 1, upload 1",
                 "OB: 1 block, 0 new reference lines, 0 without text, 0 fingerprint lines added, 0 changed, 1 "
                 "hashed\n"},
        HashCase{"HashedTypeAddsTheHashToAnUnchangedLine",
                 Refresh,
                 true,
                 Settings + Main + OwnForm + "\r\n",
                 {1},
                 {{1, SampleBlockInformation(1)}},
                 {{1, Now}},
                 Settings + Main + OwnForm + ", upload-hash " + NowText + "\r\n",
                 "info 1, upload 1",
                 "OB.1: code hash added to the fingerprint line\n"
                 "OB: 1 block, 0 new reference lines, 0 without text, 0 fingerprint lines added, 0 changed, 1 "
                 "hashed\n"},
        HashCase{"HashedTypeRewritesAChangedLineWithTheHash",
                 Refresh,
                 true,
                 Settings + Main + OwnForm + "\r\n",
                 {1},
                 {{1, SampleBlockInformation(1, "", 0x1A2C)}},
                 {{1, Now}},
                 Settings + Main + PrintOf(1, Now, 0x1A2C) + ", later 7\r\n",
                 "info 1, upload 1",
                 "OB.1: checksum 1A2B -> 1A2C, code hash added to the fingerprint line\n"
                 "OB: 1 block, 0 new reference lines, 0 without text, 0 fingerprint lines added, 1 changed, 1 "
                 "hashed\n"},
        HashCase{"MalformedLineIsRewrittenWithTheHash",
                 Refresh,
                 true,
                 Settings + Main + "= OB.1: code yesterday\r\n",
                 {1},
                 {{1, SampleBlockInformation(1)}},
                 {{1, Now}},
                 Settings + Main + Print(1, Now),
                 "info 1, upload 1",
                 "OB.1: fingerprint line rewritten; it was malformed: code: 'yesterday' is no value of it\n"
                 "OB: 1 block, 0 new reference lines, 0 without text, 0 fingerprint lines added, 1 changed, 1 "
                 "hashed\n"},
        // A hash of the code alone (the old field) gives way to one of all
        // the upload, said so; compared first, a change is named by its own
        // field.
        HashCase{"OldHashFieldReplacedByTheUploadHash",
                 Refresh,
                 false,
                 Settings + Main + OwnForm + ", hash " + OldText + "\r\n",
                 {1},
                 {{1, SampleBlockInformation(1)}},
                 {{1, Old}},
                 Settings + Main + PrintOf(1, Old) + ", later 7\r\n",
                 "info 1, upload 1",
                 "OB.1: hash (the code alone) replaced by upload-hash (code, interface and trailer)\n"
                 "OB: 1 block, 0 new reference lines, 0 without text, 0 fingerprint lines added, 1 changed, 1 "
                 "hashed\n"},
        HashCase{"OldHashFieldChangedAndReplaced",
                 Refresh,
                 false,
                 Settings + Main + OwnForm + ", hash " + OldText + "\r\n",
                 {1},
                 {{1, SampleBlockInformation(1)}},
                 {{1, Now}},
                 Settings + Main + PrintOf(1, Now) + ", later 7\r\n",
                 "info 1, upload 1",
                 "OB.1: code hash " + OldText + " -> " + NowText +
                     ", hash (the code alone) replaced by upload-hash (code, interface and trailer)\n"
                     "OB: 1 block, 0 new reference lines, 0 without text, 0 fingerprint lines added, 1 changed, 1 "
                     "hashed\n"},
        // Neither dropped nor kept stale beside the new fields.
        HashCase{"RefusedUploadKeepsALineWithAHash",
                 Refresh,
                 false,
                 Settings + Main + Print(1, Old),
                 {1},
                 {{1, SampleBlockInformation(1, "", 0x1A2C)}},
                 {},
                 Settings + Main + Print(1, Old),
                 "info 1, upload 1",
                 "OB.1: " + Refused +
                     "; fingerprint line not refreshed\n"
                     "OB: 1 block, 0 new reference lines, 0 without text, 0 fingerprint lines added, 0 changed, 0 "
                     "hashed, 1 upload refused\n"},
        HashCase{"RefusedUploadRefreshesALineWithoutAHash",
                 Refresh,
                 true,
                 Settings + Main + Print(1),
                 {1},
                 {{1, SampleBlockInformation(1, "", 0x1A2C)}},
                 {},
                 Settings + Main + Print(1, std::nullopt, 0x1A2C),
                 "info 1, upload 1",
                 "OB.1: checksum 1A2B -> 1A2C\n"
                 "OB.1: " +
                     Refused +
                     "\n"
                     "OB: 1 block, 0 new reference lines, 0 without text, 0 fingerprint lines added, 1 changed, 0 "
                     "hashed, 1 upload refused\n"},
        HashCase{"RefusedInformationCostsNoUpload",
                 Refresh,
                 true,
                 Settings + Main + Print(1, Old),
                 {1},
                 {},
                 {{1, Now}},
                 Settings + Main + Print(1, Old),
                 "info 1",
                 "OB.1: fingerprint line not refreshed: the block information was refused (Block-Info OB 1: SPS "
                 "CPU : Item not available)\n"
                 "OB: 1 block, 0 new reference lines, 0 without text, 0 fingerprint lines added, 0 changed, 0 "
                 "hashed, 1 block information refused\n"}),
    [](const auto& info) { return std::string(info.param.Name); });

// The hash added at the end of a line in the profile's own encoding: the
// recorded fields keep their bytes (a header text beyond ASCII too), and
// the line its end.
TEST(CodeHashCaptureEncodings, AddedInTheProfilesEncoding) {
    // A recorded line whose name holds bytes beyond ASCII, written as UTF-8; the expected text
    // keeps those bytes unchanged.
    const std::string line =
        "= OB.1: code 2024-03-01, interface 2024-02-11, checksum 1A2B, load 1234, mc7 1000, "
        "local 20, sbb 28, version 1.1, language DB, flags 01, name \"F\xc3\xb6rder\", "
        "family \"\", author \"\"";
    // The same line with the hash appended after a comma, as the capture adds it.
    const std::string hashed = line + ", upload-hash " + NowText;
    const struct {
        const char* What;
        std::string Source;
        std::string Expected;
    } cases[] = {
        {"UTF-8, LF alone", "\xef\xbb\xbf* OB.1: Main\n" + line + "\n", "\xef\xbb\xbf* OB.1: Main\n" + hashed + "\n"},
        {"UTF-8, no last line end", "\xef\xbb\xbf* OB.1: Main\n" + line,
         "\xef\xbb\xbf* OB.1: Main\n" + hashed + "\r\n"},
    };
    // Both sources begin with the UTF-8 byte order mark and use LF alone. An existing last line
    // end stays LF, while a last line without one gets CR LF.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.What);
        // No information is answered and none is read: a line without a hash is hashed from its
        // upload alone.
        EXPECT_EQ(RunTypeCapture(OB, c.Source, {1}, {}, FingerprintMode::Baseline, true, {{1, Now}}).Profile,
                  c.Expected);
    }
}

}  // namespace
