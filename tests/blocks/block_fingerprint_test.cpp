/*
 * Tests the fingerprint line, "= TYPE.N: " followed by comma-separated fields, each a name, a
 * blank and a value. FingerprintLine writes a BlockInformation's fields in a fixed order.
 * ReadFingerprintLine reads them back in any order, keeping unknown fields and an optional code
 * hash, or gives a reason why the line does not read. FingerprintLines decides which line of a
 * block counts, and FingerprintChanges and CodeHashChange compare a recorded fingerprint with the
 * controller's information, naming each field that moved through ChangeText.
 */
#include "blocks/block_fingerprint.h"

#include <gtest/gtest.h>

#include <functional>

#include "platform/ascii_case.h"
#include "support/sample_block_information.h"

namespace {

// BlockTypes[3] is the type written "DB.", as the key of SampleLine shows.
constexpr BlockType DataBlock = BlockTypes[3];
// WritesEveryFieldNamed checks that FingerprintLine turns this sample into exactly SampleLine.
const BlockInformation Valves = SampleBlockInformation(10, "VALVES");

// The writer's order and forms: dates as YYYY-MM-DD, the checksum as four upper-case hex digits,
// the version as two numbers joined by a dot, the flags as two hex digits, the language DB by
// name, and texts in double quotes.
const std::string SampleLine =
    "= DB.10: code 2024-03-01, interface 2024-02-11, checksum 1A2B, load 1234, mc7 1000, local 20, sbb 28, "
    "version 1.1, language DB, flags 01, name \"VALVES\", family \"\", author \"\"";

TEST(FingerprintLine, WritesEveryFieldNamed) { EXPECT_EQ(FingerprintLine(DataBlock, Valves), SampleLine); }

// Every value a field can take comes back from its line as it was written.
TEST(FingerprintLine, ReadsBackWhatItWrote) {
    // Each edit takes one field to an edge: absent dates, the languages 0 and 200, the load size
    // -1, a version of 0xF0, a text with quotes and a comma, a byte above 127, and the highest
    // block number.
    const std::vector<std::function<void(BlockInformation&)>> edits = {
        [](BlockInformation&) {},
        [](BlockInformation& i) { i.CodeDate.reset(); },
        [](BlockInformation& i) { i.InterfaceDate.reset(); },
        [](BlockInformation& i) { i.Language = 0; },
        [](BlockInformation& i) { i.Language = 200; },
        [](BlockInformation& i) { i.LoadSize = -1; },  // 4294967295 on the wire
        [](BlockInformation& i) { i.Version = 0xF0; },
        [](BlockInformation& i) { i.HeaderName = "A \"B\", C"; },
        [](BlockInformation& i) { i.Author = "\xC4rger"; },
        [](BlockInformation& i) { i.Number = 65535; },
    };
    for (std::size_t at = 0; at < edits.size(); ++at) {
        BlockInformation information = Valves;
        // The edit is applied to a copy, so every case starts from Valves.
        edits[at](information);
        const std::string line = FingerprintLine(DataBlock, information);
        const Result<Fingerprint> read = ReadFingerprintLine(DataBlock, line);
        ASSERT_TRUE(read) << at << ": " << read.Reason();
        EXPECT_EQ(read.Value().Recorded.Number, information.Number) << line;
        EXPECT_TRUE(FingerprintChanges(read.Value().Recorded, information).empty()) << line;
        // Writing what was read gives the same line again, so each value has only one written
        // form.
        EXPECT_EQ(FingerprintLine(DataBlock, read.Value().Recorded), line);
    }
}

TEST(FingerprintLine, KeepsUnknownFieldsAndTakesAnyOrder) {
    // The fields stand in reverse order, the checksum is in lower case, and there are two unknown
    // fields, one of them a quoted text that holds ", " and doubled inner quotes.
    const std::string line =
        "= DB.10: flags 01, origin \"ab, \"\"c\"\"\", language DB, version 1.1, sbb 28, local 20, mc7 1000, "
        "load 1234, checksum 1a2b, interface 2024-02-11, code 2024-03-01, author \"\", family \"\", "
        "name \"VALVES\", later 7";
    const Result<Fingerprint> read = ReadFingerprintLine(DataBlock, line);
    ASSERT_TRUE(read) << read.Reason();
    EXPECT_TRUE(FingerprintChanges(read.Value().Recorded, Valves).empty());
    // The known fields come back in the writer's order and case, so 1a2b becomes 1A2B, and the
    // unknown ones follow in the order they were read, exactly as they stood.
    EXPECT_EQ(FingerprintLine(DataBlock, read.Value().Recorded, read.Value().Hash, read.Value().Unknown),
              SampleLine + ", origin \"ab, \"\"c\"\"\", later 7");
}

// The code hash is optional: a line without one reads as before, a line
// with one keeps it, wherever it stands, and what it covers: "hash" the
// code alone, "upload-hash" all the upload delivers after the header.
TEST(FingerprintLine, CodeHashIsAnOptionalField) {
    CodeHash digest{};
    for (std::size_t i = 0; i < digest.size(); ++i) digest[i] = static_cast<std::uint8_t>(i * 37 + 5);
    const std::string text = CodeHashText(digest);
    const BlockHash upload{HashCover::Upload, digest};
    const BlockHash code{HashCover::Code, digest};
    // The cover decides the field name: Upload writes "upload-hash" and Code writes "hash", in
    // both cases as the last field.
    const std::string hashed = FingerprintLine(DataBlock, Valves, upload);
    EXPECT_EQ(hashed, SampleLine + ", upload-hash " + text);
    EXPECT_EQ(FingerprintLine(DataBlock, Valves, code), SampleLine + ", hash " + text);

    const struct {
        std::string Line;
        std::optional<BlockHash> Hash;
    } cases[] = {
        {SampleLine, std::nullopt},
        {hashed, upload},
        {SampleLine + ", hash " + text, code},
        {"= DB.10: upload-hash " + text + ", " + SampleLine.substr(9), upload},
        {"= DB.10: hash " + text + ", " + SampleLine.substr(9), code},
        {hashed + ", later 7", upload},
    };
    for (const auto& [line, expected] : cases) {
        const Result<Fingerprint> read = ReadFingerprintLine(DataBlock, line);
        ASSERT_TRUE(read) << line << ": " << read.Reason();
        // The comparison covers both the cover and the digest, so a hash read under the other
        // field name fails here.
        EXPECT_EQ(read.Value().Hash, expected) << line;
        EXPECT_TRUE(FingerprintChanges(read.Value().Recorded, Valves).empty()) << line;
    }
}

// Each recorded hash is compared with the hash of its own cover, and named by it.
TEST(CodeHashChange, ComparesTheRecordedCoverAndNamesIt) {
    const CodeHash zeros{};
    CodeHash other{};
    other.back() = 0xA0;
    const std::string was = std::string(64, '0');
    const std::string now = std::string(62, '0') + "a0";
    // A Code record is compared only with the first hash of the pair and an Upload record only
    // with the second, so each pair moves exactly one of the two records.
    const UploadHashes otherCode{other, zeros};  // the code moved, nothing after it
    EXPECT_FALSE(CodeHashChange({HashCover::Upload, zeros}, otherCode));
    const std::optional<FieldChange> code = CodeHashChange({HashCover::Code, zeros}, otherCode);
    ASSERT_TRUE(code);
    // The change text is the cover's name followed by the recorded and the current digest, each as
    // 64 lower-case hex digits, while BriefChangeText keeps only the name.
    EXPECT_EQ(ChangeText(*code), "code hash " + was + " -> " + now);
    EXPECT_EQ(BriefChangeText(*code), "code hash");
    const UploadHashes otherRest{zeros, other};  // only what follows the code moved
    EXPECT_FALSE(CodeHashChange({HashCover::Code, zeros}, otherRest));
    const std::optional<FieldChange> upload = CodeHashChange({HashCover::Upload, zeros}, otherRest);
    ASSERT_TRUE(upload);
    EXPECT_EQ(ChangeText(*upload), "upload hash " + was + " -> " + now);
    EXPECT_EQ(BriefChangeText(*upload), "upload hash");
}

TEST(FingerprintLine, MalformedLinesSayWhy) {
    // Replaces the first occurrence of from, so each from must occur in SampleLine: when find
    // gives npos, replace throws std::out_of_range.
    const auto replaced = [](std::string_view from, std::string_view to) {
        std::string line = SampleLine;
        line.replace(line.find(from), from.size(), to);
        return line;
    };
    const struct {
        std::string Line;
        // The reasons show the reader's rules. The key must be canonical and followed by a blank.
        // A field is a name, one blank and a value, names are case sensitive, and a tab is not a
        // blank there. Numbers, dates, the version and the hash (64 hex digits) are range-checked.
        // A quoted text needs its closing quote and then ", " or the end, so a trailing comma is
        // charged to the last value, author. A missing field such as sbb and a field given twice
        // are named, and hash excludes upload-hash.
        std::string Reason;
    } cases[] = {
        {replaced("DB.10:", "DB.010:"), "its key names no block: it is written as DB.10:"},
        {replaced("DB.10:", "DB.10"), "its key names no block: it is written as DB.10:"},
        {"= DB.10:", "no blank after the colon"},
        {"= DB.10: ", "no blank after the colon"},
        {"= DB.10: , ", "',' is no field (a name, a blank, a value)"},
        {replaced("DB.10: ", "DB.10:"), "no blank after the colon"},
        {replaced("checksum 1A2B", "checksum 1G2B"), "checksum: '1G2B' is no value of it"},
        {replaced("checksum 1A2B", "checksum 123456789"), "checksum: '123456789' is no value of it"},
        {replaced("load 1234", "load 4294967296"), "load: '4294967296' is no value of it"},
        {replaced("load 1234", "load -1"), "load: '-1' is no value of it"},
        {replaced("code 2024-03-01", "code 2024-02-30"), "code: '2024-02-30' is no value of it"},
        {replaced("code 2024-03-01", "code 2024/03/01"), "code: '2024/03/01' is no value of it"},
        {replaced("version 1.1", "version 1.16"), "version: '1.16' is no value of it"},
        {replaced("version 1.1", "version 11"), "version: '11' is no value of it"},
        {replaced("language DB", "language db"), "language: 'db' is no value of it"},
        {replaced("name \"VALVES\"", "name VALVES"), "name: 'VALVES' is no value of it"},
        {replaced("name \"VALVES\"", "name \"VALVES"), "name: no closing quote"},
        {replaced("name \"VALVES\"", "name \"VAL\"VES\""), "name: no \", \" after its value"},
        {replaced("mc7 1000", "mc7"), "'mc7' is no field (a name, a blank, a value)"},
        {replaced("mc7 1000", "mc7 "), "mc7: no value"},
        {replaced("mc7 1000", "MC7 1000"), "'MC7 1000' is no field (a name, a blank, a value)"},
        {replaced(", sbb 28", ""), "no sbb"},
        {replaced("flags 01", "flags 01, flags 02"), "flags twice"},
        {SampleLine + ",", "author: no \", \" after its value"},
        {SampleLine + ", ", "author: no \", \" after its value"},
        {replaced("flags 01", "flags\t01"), "'flags\t01' is no field (a name, a blank, a value)"},
        {replaced("author \"\"", "author \"\" x"), "author: no \", \" after its value"},
        {SampleLine + ", hash " + std::string(63, 'a'), "hash: '" + std::string(63, 'a') + "' is no value of it"},
        {SampleLine + ", hash " + std::string(65, 'a'), "hash: '" + std::string(65, 'a') + "' is no value of it"},
        {SampleLine + ", hash " + std::string(64, 'g'), "hash: '" + std::string(64, 'g') + "' is no value of it"},
        {SampleLine + ", hash " + std::string(64, 'a') + ", hash " + std::string(64, 'b'), "hash twice"},
        {SampleLine + ", upload-hash " + std::string(64, 'a') + ", upload-hash " + std::string(64, 'b'),
         "upload-hash twice"},
        {SampleLine + ", hash " + std::string(64, 'a') + ", upload-hash " + std::string(64, 'b'),
         "hash and upload-hash: a line has one of them"},
        {SampleLine + ", upload-hash " + std::string(63, 'a'),
         "upload-hash: '" + std::string(63, 'a') + "' is no value of it"},
    };
    for (const auto& [line, reason] : cases) {
        const Result<Fingerprint> read = ReadFingerprintLine(DataBlock, line);
        // A line that does read ends the whole test here, before Reason() is asked of a result
        // that succeeded.
        ASSERT_FALSE(read) << line;
        EXPECT_EQ(read.Reason(), reason) << line;
    }
}

// What an editor leaves behind changes no value: blanks, tabs and a CR at
// the line's end (blanks and tabs after any value), a hash in upper case (the checksum and flags are read in
// either case already). Each form reads the sample's information and hash.
TEST(FingerprintLine, ToleratesWhatAnEditorLeaves) {
    CodeHash hash{};
    for (std::size_t i = 0; i < hash.size(); ++i) hash[i] = static_cast<std::uint8_t>(i * 37 + 5);
    // Upper-cased with the platform's ASCII mapping, a form the writer itself does not produce.
    std::string upper = CodeHashText(hash);
    for (char& c : upper) c = platform::UpperAscii(c);
    const BlockHash recorded{HashCover::Code, hash};
    const std::string hashed = FingerprintLine(DataBlock, Valves, recorded);
    const std::string cases[] = {
        hashed + " ",
        hashed + "\t",
        hashed + " \t \r",
        hashed + "\r",
        SampleLine + ", hash " + upper,
        SampleLine + ", hash " + upper + "  ",
        "= DB.10: hash " + upper + ", " + SampleLine.substr(9) + "\t",
        std::string(hashed).replace(hashed.find(", load"), 0, " \t"),
    };
    for (const std::string& line : cases) {
        const Result<Fingerprint> read = ReadFingerprintLine(DataBlock, line);
        ASSERT_TRUE(read) << line << ": " << read.Reason();
        EXPECT_TRUE(FingerprintChanges(read.Value().Recorded, Valves).empty()) << line;
        // The recorded hash has the Code cover, so each upper-case "hash" field must read with
        // that cover and the same digest.
        EXPECT_EQ(read.Value().Hash, recorded) << line;
    }
}

TEST(FingerprintNumber, OnlyTheTypesCanonicalKeys) {
    const struct {
        BlockType Type;
        std::string Line;
        // FingerprintNumber looks only at the line's start, "= " followed by the given type's
        // canonical key, and does not read what follows ("x"), so it finds the block even for
        // lines that do not read as fingerprints.
        std::optional<std::uint16_t> Number;
    } cases[] = {
        {DataBlock, SampleLine, 10},
        {DataBlock, "= DB.65535: x", 65535},
        {DataBlock, "= DB.65536: x", std::nullopt},
        {DataBlock, "= DB.01: x", std::nullopt},
        {DataBlock, "= DB. 1: x", std::nullopt},
        {DataBlock, "=DB.1: x", std::nullopt},
        {DataBlock, "* DB.1: x", std::nullopt},
        {BlockTypes[6], SampleLine, std::nullopt},  // "= SDB." is another type's
        {BlockTypes[6], "= SDB.7: x", 7},
    };
    for (const auto& [type, line, number] : cases) EXPECT_EQ(FingerprintNumber(type, line), number) << line;
}

// Of the lines of one block only the first counts, even when it does not
// read; each line is read all the same, and a line whose key names no
// block counts for none.
TEST(FingerprintLines, OnlyEachBlocksFirstLineCounts) {
    const std::string otherChecksum = std::string(SampleLine).replace(SampleLine.find("1A2B"), 4, "1A2C");
    // Has no field but the checksum, so it does not read, yet its key names DB 10.
    const std::string malformed = "= DB.10: checksum 1A2B";
    struct Expected {
        std::optional<std::uint16_t> Number;
        bool Counts;
        // Counts means this line is the one that stands for its block; Reads means it read as a
        // fingerprint.
        bool Reads;
    };
    const struct {
        std::vector<std::string> Lines;
        std::vector<Expected> Taken;
    } cases[] = {
        {{SampleLine, otherChecksum}, {{10, true, true}, {10, false, true}}},
        {{malformed, SampleLine}, {{10, true, false}, {10, false, true}}},
        {{SampleLine, "= DB.11: x", malformed}, {{10, true, true}, {11, true, false}, {10, false, false}}},
        {{"= DB.010: x", SampleLine}, {{std::nullopt, false, false}, {10, true, true}}},
    };
    for (const auto& [lines, taken] : cases) {
        // A new reader for each case, because the set of blocks that already have their line is
        // kept across Take calls.
        FingerprintLines reader(DataBlock);
        for (std::size_t at = 0; at < lines.size(); ++at) {
            // Bytes takes the line's texts as they stand, while Utf8 in the next test converts
            // them.
            const FingerprintLineRead read = reader.Take(lines[at], platform::TextEncoding::Bytes);
            EXPECT_EQ(read.Number, taken[at].Number) << lines[at];
            EXPECT_EQ(read.Counts, taken[at].Counts) << at << ": " << lines[at];
            EXPECT_EQ(read.Read.HasValue(), taken[at].Reads) << lines[at];
        }
    }
}

// A UTF-8 profile's texts are read in Windows-1252, as the capture writes them.
TEST(FingerprintLines, ReadsTheFieldsInWindows1252) {
    std::string line = SampleLine;
    // The six letters become a name in which one letter is two UTF-8 bytes; read as UTF-8, that
    // letter comes back as the single Windows-1252 byte 0xFC.
    line.replace(line.find("VALVES"), 6, "M\xC3\xBCHLE");
    const FingerprintLineRead read = FingerprintLines(DataBlock).Take(line, platform::TextEncoding::Utf8);
    ASSERT_TRUE(read.Read) << read.Read.Reason();
    EXPECT_EQ(read.Read.Value().Recorded.HeaderName, "M\xFCHLE");
}

// Each field alone changed is named alone, with its texts as the line writes them.
TEST(FingerprintChanges, NameEachFieldThatMoved) {
    // Change texts write each value as the line does: an absent date as none, the version 0x12 as
    // 1.2, the language number 1 by its name STL, and texts in quotes.
    const struct {
        std::function<void(BlockInformation&)> Edit;
        std::string Change;
    } cases[] = {
        {[](BlockInformation& i) {
             i.CodeDate = CivilDate{2024, 3, 2};
         },
         "code 2024-03-01 -> 2024-03-02"},
        {[](BlockInformation& i) { i.CodeDate.reset(); }, "code 2024-03-01 -> none"},
        {[](BlockInformation& i) {
             i.InterfaceDate = CivilDate{2025, 1, 1};
         },
         "interface 2024-02-11 -> 2025-01-01"},
        {[](BlockInformation& i) { i.Checksum = 0x1A2C; }, "checksum 1A2B -> 1A2C"},
        {[](BlockInformation& i) { i.LoadSize = 1236; }, "load 1234 -> 1236"},
        {[](BlockInformation& i) { i.Mc7Size = 1002; }, "mc7 1000 -> 1002"},
        {[](BlockInformation& i) { i.LocalData = 4; }, "local 20 -> 4"},
        {[](BlockInformation& i) { i.SbbLength = 0; }, "sbb 28 -> 0"},
        {[](BlockInformation& i) { i.Version = 0x12; }, "version 1.1 -> 1.2"},
        {[](BlockInformation& i) { i.Language = 1; }, "language DB -> STL"},
        {[](BlockInformation& i) { i.Flags = 0x09; }, "flags 01 -> 09"},
        {[](BlockInformation& i) { i.HeaderName = "VALVE2"; }, "name \"VALVES\" -> \"VALVE2\""},
        {[](BlockInformation& i) { i.Family = "CTRL"; }, "family \"\" -> \"CTRL\""},
        {[](BlockInformation& i) { i.Author = "ME"; }, "author \"\" -> \"ME\""},
    };
    for (const auto& [edit, change] : cases) {
        BlockInformation now = Valves;
        edit(now);
        const std::vector<FieldChange> changes = FingerprintChanges(Valves, now);
        // Exactly one change must come out, so no other field reports this field's edit.
        ASSERT_EQ(changes.size(), 1U) << change;
        EXPECT_EQ(ChangeText(changes[0]), change);
    }
}

// A control character is written as "?", as a UTF-8 profile would store it:
// the controller's text and the recorded one then compare equal.
TEST(FingerprintChanges, TextsCompareAsTheProfileKeepsThem) {
    BlockInformation now = Valves;
    now.HeaderName = "VAL\x01VES";
    const Result<Fingerprint> read = ReadFingerprintLine(DataBlock, FingerprintLine(DataBlock, now));
    ASSERT_TRUE(read);
    EXPECT_EQ(read.Value().Recorded.HeaderName, "VAL?VES");
    // FingerprintChanges must treat the live "VAL\x01VES" and the recorded "VAL?VES" as equal, or
    // every scan would report this name as changed.
    EXPECT_TRUE(FingerprintChanges(read.Value().Recorded, now).empty());
}

}  // namespace
