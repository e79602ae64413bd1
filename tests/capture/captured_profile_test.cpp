// The captured profile of one block type, from the profile's text, the
// controller's list and its block information: the reference and fingerprint
// lines a baseline capture adds, the lines a refresh rewrites in place, the
// reads each costs and the summary.
#include "capture/captured_profile.h"

#include <gtest/gtest.h>

#include "blocks/block_fingerprint.h"
#include "capture/capture_fixture.h"
#include "capture/capture_plan.h"

namespace {

// Most cases start from these three settings lines, each ending in CRLF. The expected profiles
// begin with them unchanged, so a capture must leave every line ahead of its own additions as it
// found it.
const std::string Settings = "IP-Addr....: 127.0.0.25\r\nSPS-Rack...: 0\r\nSPS-Slot...: 2\r\n";
// The lookup result is dereferenced while statics are initialized, so every test here takes for
// granted that "DB" names a block type.
const BlockType DB = *BlockTypeNamed("DB");
// A baseline writes this line once, ahead of the lines it appends for DB. NoBlocksOfTheType
// expects Settings alone, so the line comes only when something is appended.
// BlockWithAFingerprintLineGetsNothing shows that a lone reference line is enough to bring it.
const std::string DbComment = "# DB blocks captured from the controller\r\n";

// The sample block's fingerprint line, without its end.
std::string PrintOf(std::uint16_t number, const std::string& name = "", int checksum = 0x1A2B) {
    // The default checksum 0x1A2B is the "1A2B" that refresh summaries report as the old value. A
    // case that changes only the checksum passes 0x1A2C on the controller side against a profile
    // line built with the default.
    return FingerprintLine(DB, SampleBlockInformation(number, name, checksum));
}
// Lines the capture appends end in CRLF even when the profile's own lines end in LF alone. A line
// rewritten in place keeps its own end, as the two LineFeedsOnlyStay cases show. Use PrintOf for
// the second kind.
std::string Print(std::uint16_t number, const std::string& name = "", int checksum = 0x1A2B) {
    return PrintOf(number, name, checksum) + "\r\n";
}

// The summary's line for DB: blocks, new reference lines, without text, fingerprint lines added, changed.
std::string DbLine(std::size_t blocks, std::size_t references, std::size_t withoutText, std::size_t added,
                   std::size_t changed, const std::string& rest = "") {
    // Only a count of exactly one takes the singular. For example, DbLine(2, 1, 0, 2, 0) gives
    // "DB: 2 blocks, 1 new reference line, 0 without text, 2 fingerprint lines added, 0
    // changed\n".
    const auto counted = [](std::size_t n, const char* one, const char* more) {
        return std::to_string(n) + " " + (n == 1 ? one : more);
    };
    // "without text" and "changed" are never inflected. The rest string goes in before the
    // newline, so extra clauses such as ", 1 block information refused" stay on the same summary
    // line.
    return "DB: " + counted(blocks, "block", "blocks") + ", " +
           counted(references, "new reference line", "new reference lines") + ", " + std::to_string(withoutText) +
           " without text, " + counted(added, "fingerprint line added", "fingerprint lines added") + ", " +
           std::to_string(changed) + " changed" + rest + "\n";
}

// Source is the profile text going in, and Listed is the controller's block list in its order.
// Controller pairs numbers with the information read back; a listed number with no entry is
// counted as refused (RefusedInformation... cases). Expected is the whole profile afterwards,
// Asked the numbers whose information is read, and Summary the whole report.
struct CaptureCase {
    const char* Name;
    std::string Source;
    std::vector<std::uint16_t> Listed;
    ControllerInformation Controller;
    std::string Expected;
    // Only the baseline suite checks this field. RefreshCapture compares the reads with Listed
    // instead, and its cases leave Asked empty.
    std::vector<std::uint16_t> Asked;
    std::string Summary;
};

// A failed case is named by its name, not by its bytes.
void PrintTo(const CaptureCase& c, std::ostream* out) { *out << c.Name; }

class BaselineCapture : public ::testing::TestWithParam<CaptureCase> {};

// All three outputs are compared byte for byte, line ends included, so a stray LF versus CRLF
// fails here.
TEST_P(BaselineCapture, WholeTextReadsAndSummary) {
    const CaptureCase& c = GetParam();
    // With no mode argument this is a baseline capture. It reads only blocks that lack a
    // fingerprint line or a describing reference line.
    const TypeCaptureRun run = RunTypeCapture(DB, c.Source, c.Listed, c.Controller);
    EXPECT_EQ(run.Profile, c.Expected);
    EXPECT_EQ(run.Asked, c.Asked);
    EXPECT_EQ(run.Summary, c.Summary);
}

// A fingerprint line whose code field holds a word the parser rejects, going by the summaries that
// quote it. It has no line end, so each case adds "\r\n" after it.
const std::string Malformed = "= DB.1: code yesterday";

// Trace of DescribedBlockGetsItsFingerprintOnly: DB.1 already has text, so only DB.2 gets a
// reference line. Both get fingerprints, giving DbLine(2, 1, 0, 2, 0). In these cases an
// all-capitals name such as VALVES becomes the reference text Valves, while "Motor, Drives" and
// "Recipes" stay as given. The generator below names each test after Name, so names must be unique
// within the suite and valid test-name characters.
INSTANTIATE_TEST_SUITE_P(
    Cases, BaselineCapture,
    ::testing::Values(
        // The line whole, once: every field named, the controller's texts as they came.
        CaptureCase{"NewBlockGetsItsReferenceThenItsFingerprint",
                    Settings,
                    {10},
                    {{10, SampleBlockInformation(10, "VALVES")}},
                    Settings + DbComment +
                        "* DB.10: Valves\r\n"
                        "= DB.10: code 2024-03-01, interface 2024-02-11, checksum 1A2B, load 1234, mc7 1000, local "
                        "20, sbb 28, version 1.1, language DB, flags 01, name \"VALVES\", family \"\", author \"\"\r\n",
                    {10},
                    DbLine(1, 1, 0, 1, 0)},
        CaptureCase{"DescribedBlockGetsItsFingerprintOnly",
                    Settings + "* DB.1: Params\r\n",
                    {1, 2},
                    {{1, SampleBlockInformation(1, "PARAMS")}, {2, SampleBlockInformation(2, "Motor, Drives")}},
                    Settings + "* DB.1: Params\r\n" + DbComment + Print(1, "PARAMS") + "* DB.2: Motor, Drives\r\n" +
                        Print(2, "Motor, Drives"),
                    {1, 2},
                    DbLine(2, 1, 0, 2, 0)},
        CaptureCase{"InTheControllersOrder",
                    Settings,
                    {5, 1, 3},
                    {{5, SampleBlockInformation(5, "E")},
                     {1, SampleBlockInformation(1, "A")},
                     {3, SampleBlockInformation(3, "C")}},
                    Settings + DbComment + "* DB.5: E\r\n" + Print(5, "E") + "* DB.1: A\r\n" + Print(1, "A") +
                        "* DB.3: C\r\n" + Print(3, "C"),
                    {5, 1, 3},
                    DbLine(3, 3, 0, 3, 0)},
        // A block with its fingerprint line costs no read, unless it needs a description.
        CaptureCase{
            "BlockWithAFingerprintLineGetsNothing",
            Settings + "* DB.1: Params\r\n" + Print(1, "OLD", 0x1111) + Print(2),
            {1, 2},
            {{1, SampleBlockInformation(1, "PARAMS")}, {2, SampleBlockInformation(2, "MILL")}},
            Settings + "* DB.1: Params\r\n" + Print(1, "OLD", 0x1111) + Print(2) + DbComment + "* DB.2: Mill\r\n",
            {2},
            DbLine(2, 1, 0, 0, 0)},
        CaptureCase{"RefusedInformationGetsNoFingerprintAndIsCounted",
                    Settings,
                    {3, 4},
                    {{4, SampleBlockInformation(4, "MORE")}},
                    Settings + DbComment + "* DB.3: (no text)\r\n* DB.4: More\r\n" + Print(4, "MORE"),
                    {3, 4},
                    DbLine(2, 2, 1, 1, 0, ", 1 block information refused")},
        CaptureCase{"BareReferenceGetsALine",
                    Settings + "* DB.2:\r\n",
                    {2},
                    {{2, SampleBlockInformation(2, "MOTOR")}},
                    Settings + "* DB.2:\r\n" + DbComment + "* DB.2: Motor\r\n" + Print(2, "MOTOR"),
                    {2},
                    DbLine(1, 1, 0, 1, 0)},
        CaptureCase{
            "WithoutText",
            Settings,
            {10, 11},
            {{10, SampleBlockInformation(10)}, {11, SampleBlockInformation(11, "Recipes")}},
            Settings + DbComment + "* DB.10: (no text)\r\n" + Print(10) + "* DB.11: Recipes\r\n" + Print(11, "Recipes"),
            {10, 11},
            DbLine(2, 2, 1, 2, 0)},
        // Its single character sets the block: a line added later would not count.
        CaptureCase{"OneCharacterAfterTheColonNeedsAHandEdit",
                    Settings + "* DB.3:x\r\n" + Print(3),
                    {3, 4},
                    {{4, SampleBlockInformation(4)}},
                    Settings + "* DB.3:x\r\n" + Print(3) + DbComment + "* DB.4: (no text)\r\n" + Print(4),
                    {4},
                    DbLine(2, 1, 1, 1, 0) +
                        "To edit by hand (a reference line with one character after the colon sets them): DB.3:\n"},
        CaptureCase{"FirstDescribingLineWins",
                    Settings + "* DB.2:\r\n* DB.2: Later\r\n" + Print(2),
                    {2},
                    {},
                    Settings + "* DB.2:\r\n* DB.2: Later\r\n" + Print(2),
                    {},
                    DbLine(1, 0, 0, 0, 0)},
        // The first fingerprint line counts, malformed or not: it is named, and kept.
        CaptureCase{"MalformedFirstFingerprintLineIsNamedAndKept",
                    Settings + "* DB.1: Params\r\n" + Malformed + "\r\n" + Print(1),
                    {1},
                    {},
                    Settings + "* DB.1: Params\r\n" + Malformed + "\r\n" + Print(1),
                    {},
                    "DB.1: fingerprint line malformed: code: 'yesterday' is no value of it; --refresh rewrites it\n" +
                        DbLine(1, 0, 0, 0, 0)},
        // Lines that no block of the type owns are kept and count for none.
        CaptureCase{"LinesOfUnlistedBlocksAndOtherTypesAreKept",
                    Settings + "* DB.99: Old\r\n* DB.010: Padded\r\n" + Print(99) + "= DB.01: x\r\n" +
                        "= FB.1: x\r\n* FB.1: Valve\r\n* SDB.1: X\r\n",
                    {1},
                    {{1, SampleBlockInformation(1)}},
                    Settings + "* DB.99: Old\r\n* DB.010: Padded\r\n" + Print(99) + "= DB.01: x\r\n" +
                        "= FB.1: x\r\n* FB.1: Valve\r\n* SDB.1: X\r\n" + DbComment + "* DB.1: (no text)\r\n" + Print(1),
                    {1},
                    DbLine(1, 1, 1, 1, 0, ", 2 references to blocks not on the controller (kept)")},
        CaptureCase{"LastLineWithoutItsEnd",
                    Settings + "* DB.1: Params",
                    {1},
                    {{1, SampleBlockInformation(1)}},
                    Settings + "* DB.1: Params\r\n" + DbComment + Print(1),
                    {1},
                    DbLine(1, 0, 0, 1, 0)},
        CaptureCase{"LineFeedsOnlyStay",
                    "IP-Addr....: 127.0.0.25\nSPS-Rack...: 0\n",
                    {1},
                    {{1, SampleBlockInformation(1)}},
                    "IP-Addr....: 127.0.0.25\nSPS-Rack...: 0\n" + DbComment + "* DB.1: (no text)\r\n" + Print(1),
                    {1},
                    DbLine(1, 1, 1, 1, 0)},
        // Nothing added: no comment line either, so that captures again and again add nothing.
        CaptureCase{"NoBlocksOfTheType", Settings, {}, {}, Settings, {}, DbLine(0, 0, 0, 0, 0)}),
    [](const auto& info) { return std::string(info.param.Name); });

// A refresh reads every listed block and rewrites, in place, the first
// fingerprint line of each that has changed; every other line stays.
class RefreshCapture : public ::testing::TestWithParam<CaptureCase> {};

// A refresh reads every listed block whatever the profile holds, so the reads are checked against
// Listed rather than c.Asked.
TEST_P(RefreshCapture, WholeTextReadsAndSummary) {
    const CaptureCase& c = GetParam();
    // Refresh mode rewrites only a block's first fingerprint line, and only when a field differs
    // from the information just read.
    const TypeCaptureRun run = RunTypeCapture(DB, c.Source, c.Listed, c.Controller, FingerprintMode::Refresh);
    EXPECT_EQ(run.Profile, c.Expected);
    EXPECT_EQ(run.Asked, c.Listed);
    EXPECT_EQ(run.Summary, c.Summary);
}

// Changed overrides LoadSize on top of a checksum change so one case alters two fields at once.
// The summary "load 1234 -> 1236" shows that the sample load is 1234.
BlockInformation Changed(std::uint16_t number, const std::string& name, int checksum, int loadSize) {
    BlockInformation information = SampleBlockInformation(number, name, checksum);
    information.LoadSize = loadSize;
    return information;
}

// DB.10's line with its fields in another order, its checksum in lower case and a field of a later program.
const std::string OwnForm =
    "= DB.10: checksum 1a2b, code 2024-03-01, interface 2024-02-11, load 1234, mc7 1000, local 20, sbb 28, "
    "version 1.1, language DB, flags 01, origin \"a, b\", name \"VALVES\", family \"\", author \"\", later 7";

// Trace of UnlistedBlocksLineGoesANewBlockGetsBothLines: DB.99's line is removed. DB.12's line is
// rewritten in place (1111 -> 1A2B) and DB.12 also gains a "(no text)" reference after the comment
// line. DB.10, which had nothing, gets both lines. This yields DbLine(2, 2, 1, 1, 1, ...).
// Per-block report lines come before the DB line, in the order the cases show.
INSTANTIATE_TEST_SUITE_P(
    Cases, RefreshCapture,
    ::testing::Values(
        CaptureCase{"OnlyTheChangedBlocksLineIsRewritten",
                    Settings + "* DB.10: Valves\r\n" + Print(10, "VALVES") + "* DB.11: Pumps\r\n" + Print(11, "PUMPS") +
                        "Description: end\r\n",
                    {10, 11},
                    {{10, Changed(10, "VALVES", 0x1A2C, 1236)}, {11, SampleBlockInformation(11, "PUMPS")}},
                    Settings + "* DB.10: Valves\r\n" + FingerprintLine(DB, Changed(10, "VALVES", 0x1A2C, 1236)) +
                        "\r\n* DB.11: Pumps\r\n" + Print(11, "PUMPS") + "Description: end\r\n",
                    {},
                    "DB.10: checksum 1A2B -> 1A2C, load 1234 -> 1236\n" + DbLine(2, 0, 0, 0, 1)},
        CaptureCase{"UnknownFieldsAreKeptAtTheEnd",
                    Settings + "* DB.10: Valves\r\n" + OwnForm + "\r\n",
                    {10},
                    {{10, SampleBlockInformation(10, "VALVES", 0x1A2C)}},
                    Settings + "* DB.10: Valves\r\n" + PrintOf(10, "VALVES", 0x1A2C) + ", origin \"a, b\", later 7\r\n",
                    {},
                    "DB.10: checksum 1A2B -> 1A2C\n" + DbLine(1, 0, 0, 0, 1)},
        CaptureCase{"UnchangedLineStaysInItsOwnForm",
                    Settings + "* DB.10: Valves\r\n" + OwnForm + "\r\n",
                    {10},
                    {{10, SampleBlockInformation(10, "VALVES")}},
                    Settings + "* DB.10: Valves\r\n" + OwnForm + "\r\n",
                    {},
                    DbLine(1, 0, 0, 0, 0)},
        CaptureCase{"MalformedFirstLineIsRewrittenALaterOneStays",
                    Settings + "* DB.1: Params\r\n" + Malformed + "\r\n" + Print(1, "", 0x1111),
                    {1},
                    {{1, SampleBlockInformation(1)}},
                    Settings + "* DB.1: Params\r\n" + Print(1) + Print(1, "", 0x1111),
                    {},
                    "DB.1: fingerprint line rewritten; it was malformed: code: 'yesterday' is no value of it\n" +
                        DbLine(1, 0, 0, 0, 1)},
        CaptureCase{"LineFeedsOnlyStay",
                    "IP-Addr....: 127.0.0.25\n* DB.10: A\n" + PrintOf(10) + "\n* DB.11: B\n" + PrintOf(11) + "\n",
                    {10, 11},
                    {{10, SampleBlockInformation(10, "", 0x1A2C)}, {11, SampleBlockInformation(11, "", 0x1A2C)}},
                    "IP-Addr....: 127.0.0.25\n* DB.10: A\n" + PrintOf(10, "", 0x1A2C) + "\n* DB.11: B\n" +
                        PrintOf(11, "", 0x1A2C) + "\n",
                    {},
                    "DB.10: checksum 1A2B -> 1A2C\nDB.11: checksum 1A2B -> 1A2C\n" + DbLine(2, 0, 0, 0, 2)},
        CaptureCase{"LastLineWithoutItsEnd",
                    Settings + "* DB.10: Valves\r\n" + PrintOf(10),
                    {10},
                    {{10, SampleBlockInformation(10, "", 0x1A2C)}},
                    Settings + "* DB.10: Valves\r\n" + Print(10, "", 0x1A2C),
                    {},
                    "DB.10: checksum 1A2B -> 1A2C\n" + DbLine(1, 0, 0, 0, 1)},
        CaptureCase{"RefusedInformationKeepsTheLine",
                    Settings + "* DB.10: Valves\r\n" + Print(10) + "* DB.11: Pumps\r\n" + Print(11),
                    {10, 11},
                    {{11, SampleBlockInformation(11, "", 0x1A2C)}},
                    Settings + "* DB.10: Valves\r\n" + Print(10) + "* DB.11: Pumps\r\n" + Print(11, "", 0x1A2C),
                    {},
                    "DB.10: fingerprint line not refreshed: the block information was refused (Block-Info DB 10: "
                    "SPS CPU : Item not available)\n"
                    "DB.11: checksum 1A2B -> 1A2C\n" +
                        DbLine(2, 0, 0, 0, 1, ", 1 block information refused")},
        // An unlisted block's line goes; a listed block without one gets it as on a baseline.
        CaptureCase{
            "UnlistedBlocksLineGoesANewBlockGetsBothLines",
            Settings + Print(99) + Print(12, "", 0x1111),
            {10, 12},
            {{10, SampleBlockInformation(10, "VALVES")}, {12, SampleBlockInformation(12)}},
            Settings + Print(12) + DbComment + "* DB.10: Valves\r\n" + Print(10, "VALVES") + "* DB.12: (no text)\r\n",
            {},
            "DB.12: checksum 1111 -> 1A2B\n"
            "DB.99: line removed, the block is not on the controller: " +
                PrintOf(99) + "\n" + DbLine(2, 2, 1, 1, 1, ", 1 line of blocks not on the controller removed")}),
    [](const auto& info) { return std::string(info.param.Name); });

// A refresh in the profile's own encoding: a UTF-16 profile's line is
// rewritten in 2-byte units; a header text beyond ASCII compares as the
// profile gives it back, so an unchanged one keeps its line in every encoding.
// A refresh removes every reference and fingerprint line whose key names a
// block not listed, unless told to keep them; a key that names no block
// exactly ("DB.07") is the user's to fix, and stays.
TEST(RefreshCapture, LinesOfBlocksNotListedGoUnlessKept) {
    // "DB.07" does not name block 7 exactly, so this line stays whether or not lines of unlisted
    // blocks are kept.
    const std::string typo = "* DB.07: Typo\r\n";
    // Only DB.1 is listed. With keeping off, four lines go: DB.7's reference, both fingerprint
    // lines keyed DB.7, and the bare "* DB.8:" reference. The typo line and "Description: end"
    // stay. With keeping on, three reference lines (DB.7, DB.07, DB.8) are counted as kept;
    // fingerprint lines do not enter that count.
    const std::string source = Settings + "* DB.1: Params\r\n" + Print(1) + "* DB.7: Gone\r\n" + typo + Print(7) +
                               "* DB.8:\r\n" + Print(7, "", 0x1111) + "Description: end\r\n";
    // substr(2, 5) skips the "* " or "= " mark and takes five characters. For "* DB.7: Gone" that
    // is "DB.7:", giving "DB.7: line removed, ...". This holds only for one-digit block numbers
    // like those here.
    const auto removed = [](const std::string& line) {
        return line.substr(2, 5) + " line removed, the block is not on the controller: " + line + "\n";
    };
    const struct {
        bool Keep;
        std::string Expected;
        std::string Summary;
    } cases[] = {
        {false, Settings + "* DB.1: Params\r\n" + Print(1) + typo + "Description: end\r\n",
         removed("* DB.7: Gone") + removed(PrintOf(7)) + removed("* DB.8:") + removed(PrintOf(7, "", 0x1111)) +
             DbLine(1, 0, 0, 0, 0,
                    ", 1 reference to blocks not on the controller (kept), 4 lines of blocks not on the controller "
                    "removed")},
        {true, source, DbLine(1, 0, 0, 0, 0, ", 3 references to blocks not on the controller (kept)")},
    };
    for (const auto& c : cases) {
        // The last argument is the keep switch that the two cases vary; the other arguments stay
        // the same for both.
        const TypeCaptureRun run = RunTypeCapture(DB, source, {1}, {{1, SampleBlockInformation(1)}},
                                                  FingerprintMode::Refresh, false, {}, c.Keep);
        // Streaming c.Keep labels a failure with the case that produced it.
        EXPECT_EQ(run.Profile, c.Expected) << c.Keep;
        EXPECT_EQ(run.Summary, c.Summary) << c.Keep;
    }
}

TEST(RefreshCaptureEncodings, RewrittenInTheProfilesEncoding) {
    const std::string name = "F\xf6rder";  // Windows-1252, as the controller sends it
    // The fingerprint of SampleBlockInformation(10, name), written out by hand with the raw name
    // byte. In the "same" runs the read information must compare equal to this line after
    // decoding, so nothing is rewritten.
    const std::string old =
        "= DB.10: code 2024-03-01, interface 2024-02-11, checksum 1A2B, load 1234, mc7 1000, "
        "local 20, sbb 28, version 1.1, language DB, flags 01, name \"F\xf6rder\", family \"\", "
        "author \"\"";
    // The two lines differ only in the checksum text. find takes the first "1A2B", which here is
    // the checksum field, since nothing earlier in the line contains it.
    std::string changed = old;
    changed.replace(changed.find("1A2B"), 4, "1A2C");
    // The reference text carries the non-ASCII byte too, so every encoding variant has non-ASCII
    // bytes outside the rewritten field as well.
    const std::string ansi = Settings + "* DB.10: F\xf6rderband\r\n" + old + "\r\n";
    const std::string ansiChanged = Settings + "* DB.10: F\xf6rderband\r\n" + changed + "\r\n";
    // Each single byte becomes the two-byte sequence. Searching again from the same index is
    // enough because neither replacement byte equals the searched one, so no byte is converted
    // twice.
    const auto utf8 = [](std::string text) {
        for (std::size_t at = text.find('\xf6'); at != std::string::npos; at = text.find('\xf6', at)) {
            text.replace(at, 1, "\xc3\xb6");
        }
        return text;
    };
    // Each variant starts with the byte order mark of its encoding, and the second argument to
    // Utf16 is true only for the big-endian variant. Refreshed is built the same way, so the
    // rewritten field must come out in the same encoding and byte order as the rest of the
    // profile.
    const struct {
        const char* What;
        std::string Source;
        std::string Refreshed;  // the source with the line rewritten
    } cases[] = {
        {"ANSI", ansi, ansiChanged},
        {"UTF-8", "\xef\xbb\xbf" + utf8(ansi), "\xef\xbb\xbf" + utf8(ansiChanged)},
        {"UTF-16 LE", "\xff\xfe" + Utf16(ansi, false), "\xff\xfe" + Utf16(ansiChanged, false)},
        {"UTF-16 BE", "\xfe\xff" + Utf16(ansi, true), "\xfe\xff" + Utf16(ansiChanged, true)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.What);
        // Unchanged information must give the source back byte for byte, mark included, with a
        // summary of no changes.
        const TypeCaptureRun same =
            RunTypeCapture(DB, c.Source, {10}, {{10, SampleBlockInformation(10, name)}}, FingerprintMode::Refresh);
        EXPECT_EQ(same.Profile, c.Source);
        EXPECT_EQ(same.Summary, DbLine(1, 0, 0, 0, 0));
        // Only the checksum differs, so only that field's text may change inside the encoded line.
        const TypeCaptureRun moved = RunTypeCapture(
            DB, c.Source, {10}, {{10, SampleBlockInformation(10, name, 0x1A2C)}}, FingerprintMode::Refresh);
        EXPECT_EQ(moved.Profile, c.Refreshed);
        EXPECT_EQ(moved.Summary, "DB.10: checksum 1A2B -> 1A2C\n" + DbLine(1, 0, 0, 0, 1));
    }
}

// Beyond the sensor's 400 channels, the blocks are captured too: the
// sensor's summary counts every block that no line describes.
TEST(CapturePlan, BlocksBeyondTheTableAreCapturedToo) {
    std::vector<std::uint16_t> listed;
    // Blocks 1 to 402, two more than the sensor's 400 channels.
    for (std::uint16_t n = 1; n <= 402; ++n) listed.push_back(n);
    // The profile lines are passed without ends. DB.402 has only a reference line and DB.401 only
    // a fingerprint line.
    const TypeCapture capture =
        PlanTypeCapture(DB, listed, {"* DB.402: Last", PrintOf(401)}, platform::TextEncoding::Bytes);
    // Blocks follow the listed order, so index 400 is DB.401 and index 401 is DB.402.
    ASSERT_EQ(capture.Blocks.size(), 402u);
    // DB.401 counts as New because no line describes it, even though its fingerprint was recorded
    // from the profile.
    EXPECT_TRUE(capture.Blocks[400].New);
    EXPECT_TRUE(capture.Blocks[400].Recorded.has_value());
    EXPECT_FALSE(capture.Blocks[401].New);
    // DB.402's reference line names a listed block, so no reference is unknown.
    EXPECT_EQ(capture.UnknownReferences, 0u);
}

// A list that fills the library's room (8192 numbers) may have left blocks
// out: a line of a block not in it is no line of a block gone.
TEST(CapturePlan, AFullListMarksNoBlockGone) {
    // Block 9000 is beyond both lists, so its two lines belong to no listed block.
    const std::vector<std::string> lines = {"* DB.9000: Later", PrintOf(9000)};
    // With 8191 numbers both lines count as Missing. With the full 8192 the list may be cut short,
    // so nothing is marked gone.
    for (const std::size_t size : {8191u, 8192u}) {
        std::vector<std::uint16_t> listed;
        for (std::uint16_t n = 1; n <= size; ++n) listed.push_back(n);
        EXPECT_EQ(PlanTypeCapture(DB, listed, lines, platform::TextEncoding::Bytes).Missing.size(),
                  size < 8192u ? 2u : 0u)
            << size;
    }
}

}  // namespace
