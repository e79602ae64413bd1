// The controller configuration format: what each directive sets, and that
// every mistake is refused with its line.
#include <gtest/gtest.h>

#include "parse_controller_config.h"

namespace {

using s7sim::BlockText;
using s7sim::BlockTypeByName;
using s7sim::ClockSetting;
using s7sim::ControllerKind;
using s7sim::ParseControllerConfig;

// Copies into a zeroed BlockText, so a shorter string comes back NUL-padded like the parser's
// texts. The bytes must be no longer than the text.
BlockText Text(const std::string& bytes) {
    BlockText text{};
    std::copy(bytes.begin(), bytes.end(), text.begin());
    return text;
}

// Only the address is required. Rack 0, slot 2, pdu 480, a host clock, no blocks and no faults are
// what a configuration gets when the other lines are left out.
TEST(ControllerConfig, TakesDefaultsForAllButTheAddress) {
    const auto result = ParseControllerConfig("address 127.0.0.21\n");
    ASSERT_EQ(result.Error, "");
    const auto& config = result.Config;
    EXPECT_EQ(config.Address, "127.0.0.21");
    EXPECT_EQ(config.Kind, ControllerKind::S7);
    EXPECT_EQ(config.Rack, 0);
    EXPECT_EQ(config.Slot, 2);
    EXPECT_EQ(config.MaxPdu, 480);
    EXPECT_EQ(config.Clock.Source, ClockSetting::Mode::Host);
    // Blocks holds one list per block type, and every list is empty here.
    for (const auto& blocks : config.Blocks) EXPECT_TRUE(blocks.empty());
    EXPECT_FALSE(config.Faults.Silent);
    EXPECT_FALSE(config.Faults.CloseAfterRequests);
    EXPECT_EQ(config.Faults.DelayMicroseconds, 0u);
}

TEST(ControllerConfig, ReadsEveryDirective) {
    // A comment may follow a value. A # inside quotes is text, \" gives a quote and \xNN gives a
    // byte. The raw string passes the backslashes to the parser unchanged.
    const auto result = ParseControllerConfig(R"(# a comment line

address 127.0.0.21          # required
kind logo
rack 1
slot 3
tsap 1000 20A0
pdu 240
clock 2026-12-15 10:30:45
block OB 1 "MAIN" "PROGRAM" "SIEMENS"   # type number header family author
block OB 35 "a#b \"q\"" "\x00\xff" ""
blocks DB 1 3 "" "" "lower"
count DB 500
fault refuse counts 8104
fault refuse list DB D209
fault refuse info DB 10 d209
fault refuse clock 8104
fault refuse-first-connect
fault silent
fault full-queue
fault close-after 5
fault stall-after 7
fault delay-us 200
fault slow-confirm 2900
fault slow-setup 60000
)");
    ASSERT_EQ(result.Error, "");
    const auto& config = result.Config;
    // BlockTypeByName gives the index into Blocks and ReportedCount. It is dereferenced without a
    // check because OB and DB are known names.
    const auto ob = *BlockTypeByName("OB");
    const auto db = *BlockTypeByName("DB");
    EXPECT_EQ(config.Kind, ControllerKind::Logo);
    EXPECT_EQ(config.Rack, 1);
    EXPECT_EQ(config.Slot, 3);
    // Tsap digits are hex, so 1000 reads as 0x1000 and 20A0 as 0x20A0.
    EXPECT_EQ(config.LocalTsap, 0x1000);
    EXPECT_EQ(config.RemoteTsap, 0x20A0);
    EXPECT_EQ(config.MaxPdu, 240);
    EXPECT_EQ(config.Clock.Source, ClockSetting::Mode::Fixed);
    EXPECT_EQ(config.Clock.Year, 2026);
    EXPECT_EQ(config.Clock.Second, 45);

    ASSERT_EQ(config.Blocks[ob].size(), 2u);
    EXPECT_EQ(config.Blocks[ob][0].Header, Text("MAIN"));
    EXPECT_EQ(config.Blocks[ob][0].Family, Text("PROGRAM"));
    EXPECT_EQ(config.Blocks[ob][0].Author, Text("SIEMENS"));
    EXPECT_EQ(config.Blocks[ob][1].Number, 35);
    EXPECT_EQ(config.Blocks[ob][1].Header, Text("a#b \"q\""));
    // The config's "\x00\xff" is two bytes. The expected string is built with an explicit length
    // of 2 so the leading NUL is kept.
    EXPECT_EQ(config.Blocks[ob][1].Family, Text(std::string("\x00\xff", 2)));
    ASSERT_EQ(config.Blocks[db].size(), 3u);
    EXPECT_EQ(config.Blocks[db][2].Number, 3);
    EXPECT_EQ(config.Blocks[db][2].Author, Text("lower"));
    // count DB 500 sets only the reported count; the three configured DBs are still three.
    EXPECT_EQ(config.ReportedCount[db], 500);

    const auto& faults = config.Faults;
    EXPECT_EQ(faults.RefuseCounts, 0x8104);
    // RefuseList is keyed by block type, and RefuseInfo by type and number. The lower-case d209
    // reads as the same hex code as D209.
    EXPECT_EQ(faults.RefuseList.at(db), 0xD209);
    EXPECT_EQ(faults.RefuseInfo.at({db, 10}), 0xD209);
    EXPECT_EQ(faults.RefuseClock, 0x8104);
    EXPECT_TRUE(faults.RefuseFirstConnect);
    EXPECT_TRUE(faults.Silent);
    EXPECT_TRUE(faults.FullAcceptQueue);
    EXPECT_EQ(faults.CloseAfterRequests, 5u);
    EXPECT_EQ(faults.StallAfterRequests, 7u);
    EXPECT_EQ(faults.DelayMicroseconds, 200u);
    EXPECT_EQ(faults.SlowConfirmMs, 2900u);
    EXPECT_EQ(faults.SlowSetupMs, 60000u);
}

TEST(ControllerConfig, ReadsTheClockModesAndCrLfLines) {
    // A CR before each LF is accepted, and so is a last line with no newline at all.
    EXPECT_EQ(ParseControllerConfig("address 127.0.0.21\r\nclock invalid\r\n").Config.Clock.Source,
              ClockSetting::Mode::Invalid);
    EXPECT_EQ(ParseControllerConfig("address 127.0.0.21\nclock host").Config.Clock.Source, ClockSetting::Mode::Host);
}

TEST(ControllerConfig, TakesUpTo8192BlocksOfAType) {
    // 0 to 8191 inclusive is exactly 8192 blocks, the limit; the TooManyBlocks case shows that 0
    // to 8192 is refused.
    const auto result = ParseControllerConfig("address 127.0.0.21\nblocks DB 0 8191 \"\" \"\" \"\"\n");
    ASSERT_EQ(result.Error, "");
    EXPECT_EQ(result.Config.Blocks[*BlockTypeByName("DB")].size(), 8192u);
}

const std::string A = "address 127.0.0.21\n";
// Ob1 ends in a blank so that a field word can be appended to it directly.
const std::string Ob1 = A + "block OB 1 \"\" \"\" \"\" ";

struct FieldCase {
    const char* Name;
    std::string Word;
    // The designated initializers set one field, and every other field keeps its BlockInfoSettings
    // default.
    s7sim::BlockInfoSettings Expected;
};

// Test names in CTest show the case's name rather than its bytes.
void PrintTo(const FieldCase& c, std::ostream* os) { *os << c.Name; }

class ReadingABlockField : public testing::TestWithParam<FieldCase> {};

TEST_P(ReadingABlockField, SetsThatFieldAlone) {
    const auto result = ParseControllerConfig(Ob1 + GetParam().Word + "\n");
    ASSERT_EQ(result.Error, "");
    // The whole settings struct is compared, so a word that changed any other field as well would
    // fail.
    EXPECT_EQ(result.Config.Blocks[*BlockTypeByName("OB")][0].Info, GetParam().Expected);
}

using Stamp = s7sim::BlockTimeStamp;
// A Stamp is a day count plus milliseconds since midnight. 12:30:15 is 45015 seconds, so 45015000
// ms; 23:59:59 gives 86399000, and 65535 is the largest day a 16-bit count holds. Version packs
// major and minor into nibbles: 2.3 becomes 0x23 and 15.15 becomes 0xFF. Language names come in
// pairs sharing one code, such as STL and AWL for 1, and a plain number is taken as the code.
INSTANTIATE_TEST_SUITE_P(
    Fields, ReadingABlockField,
    testing::Values(
        FieldCase{"ChecksumInHex", "checksum=1a2B", {.Checksum = 0x1A2B}},
        FieldCase{"ChecksumZero", "checksum=0", {.Checksum = 0}},
        FieldCase{"CodeDateAtMidnight", "code=2024-03-01", {.CodeDate = Stamp{14670, 0}}},
        FieldCase{"CodeDateAndTime", "code=2024-03-01T12:30:15", {.CodeDate = Stamp{14670, 45015000}}},
        FieldCase{"FirstDayTheStampsHold", "interface=1984-01-01", {.InterfaceDate = Stamp{0, 0}}},
        FieldCase{
            "LastMomentTheStampsHold", "interface=2163-06-06T23:59:59", {.InterfaceDate = Stamp{65535, 86399000}}},
        FieldCase{"LargestLoadSize", "load=4294967295", {.LoadSize = 4294967295u}},
        FieldCase{"Mc7Size", "mc7=65535", {.Mc7Size = 65535}}, FieldCase{"NoLocalData", "local=0", {.LocalData = 0}},
        FieldCase{"SbbLength", "sbb=28", {.SbbLength = 28}},
        FieldCase{"VersionInNibbles", "version=2.3", {.Version = 0x23}},
        FieldCase{"LargestVersion", "version=15.15", {.Version = 0xFF}},
        FieldCase{"LanguageStl", "language=STL", {.Language = 1}},
        FieldCase{"LanguageAwl", "language=AWL", {.Language = 1}},
        FieldCase{"LanguageLad", "language=LAD", {.Language = 2}},
        FieldCase{"LanguageKop", "language=KOP", {.Language = 2}},
        FieldCase{"LanguageFbd", "language=FBD", {.Language = 3}},
        FieldCase{"LanguageFup", "language=FUP", {.Language = 3}},
        FieldCase{"LanguageScl", "language=SCL", {.Language = 4}},
        FieldCase{"LanguageDb", "language=DB", {.Language = 5}},
        FieldCase{"LanguageGraph", "language=GRAPH", {.Language = 6}},
        FieldCase{"LanguageByCode", "language=7", {.Language = 7}}, FieldCase{"Flags", "flags=FF", {.Flags = 0xFF}},
        FieldCase{"LargestCodeSeed", "code-seed=4294967295", {.CodeSeed = 4294967295u}}),
    [](const testing::TestParamInfo<FieldCase>& info) { return std::string(info.param.Name); });

// Fields on a blocks line go to every block in the range. DB 4, declared on its own line, keeps
// all the defaults.
TEST(ControllerConfig, GivesARangesFieldsToEveryBlockAndLeavesOthersToTheDefaults) {
    const auto result = ParseControllerConfig(A +
                                              "blocks DB 1 3 \"\" \"\" \"\" mc7=100 checksum=7\n"
                                              "block DB 4 \"\" \"\" \"\"\n");
    ASSERT_EQ(result.Error, "");
    const auto& blocks = result.Config.Blocks[*BlockTypeByName("DB")];
    ASSERT_EQ(blocks.size(), 4u);
    // The block number is printed on failure so the differing block can be found.
    for (std::size_t i = 0; i < 3; ++i)
        EXPECT_EQ(blocks[i].Info, (s7sim::BlockInfoSettings{.Mc7Size = 100, .Checksum = 7})) << blocks[i].Number;
    EXPECT_EQ(blocks[3].Info, s7sim::BlockInfoSettings{});
}

struct BadConfig {
    const char* Name;
    std::string Text;
    std::string Error;  // the start of the message
};

// Test names in CTest show the case's name rather than its bytes.
void PrintTo(const BadConfig& c, std::ostream* os) { *os << c.Name; }

class RefusingAConfig : public testing::TestWithParam<BadConfig> {};

TEST_P(RefusingAConfig, NamesTheLineAndTheProblem) {
    const auto result = ParseControllerConfig(GetParam().Text);
    // Only the start of the message is compared, so each expected text is a prefix. Line numbers
    // count from 1 and include the address line.
    EXPECT_EQ(result.Error.substr(0, GetParam().Error.size()), GetParam().Error) << result.Error;
}

// The neighbouring values show the limits. Rack 8 and slot 32 are just past their ranges. Block
// numbers end at 65535, and nine characters overflow an eight-byte text. Dribble 1001,
// upload-slice 4097 and slow-setup 60001 are each one past the largest value accepted elsewhere in
// this file. RangeOverlapsBlock is reported by the block it collides with, not by the range.
INSTANTIATE_TEST_SUITE_P(
    Mistakes, RefusingAConfig,
    testing::Values(
        BadConfig{"NoAddress", "rack 0\n", "no address given"},
        BadConfig{"NotLoopback", "address 10.0.0.1\n", "line 1: address must be"},
        BadConfig{"NotAnAddress", "address plc7\n", "line 1: address must be"},
        BadConfig{"AddressTwice", A + A, "line 2: 'address' given twice"},
        BadConfig{"UnknownKind", A + "kind plc\n", "line 2: kind must be"},
        BadConfig{"RackTooHigh", A + "rack 8\n", "line 2: rack 0 to 7"},
        BadConfig{"SlotTooHigh", A + "slot 32\n", "line 2: slot 0 to 31"},
        BadConfig{"NegativeSlot", A + "slot -1\n", "line 2: slot 0 to 31"},
        BadConfig{"PduTooSmall", A + "pdu 100\n", "line 2: pdu size"},
        BadConfig{"PduTooLarge", A + "pdu 961\n", "line 2: pdu size"},
        BadConfig{"OneTsap", A + "tsap 0100\n", "line 2: tsap expects"},
        BadConfig{"TsapTooLong", A + "tsap 10000 0200\n", "line 2: tsap expects"},
        BadConfig{"NoSuchDay", A + "clock 2026-02-30 10:00:00\n", "line 2: clock expects"},
        BadConfig{"Hour24", A + "clock 2026-12-15 24:00:00\n", "line 2: clock expects"},
        BadConfig{"YearBeyondTwoDigits", A + "clock 1989-12-15 10:00:00\n", "line 2: clock expects"},
        BadConfig{"ClockWord", A + "clock now\n", "line 2: clock expects"},
        BadConfig{"UnknownBlockType", A + "block XB 1 \"\" \"\" \"\"\n", "line 2: unknown block type 'XB'"},
        BadConfig{"LowerCaseBlockType", A + "block ob 1 \"\" \"\" \"\"\n", "line 2: unknown block type 'ob'"},
        BadConfig{"BlockNumberTooHigh", A + "block OB 65536 \"\" \"\" \"\"\n", "line 2: block expects"},
        BadConfig{"TextTooLong", A + "block OB 1 \"ABCDEFGHI\" \"\" \"\"\n", "line 2: header, family and author"},
        BadConfig{"UnquotedText", A + "block OB 1 MAIN \"\" \"\"\n", "line 2: header, family and author"},
        BadConfig{"MissingText", A + "block OB 1 \"\" \"\"\n", "line 2: block expects"},
        BadConfig{"BlockTwice", A + "block OB 1 \"\" \"\" \"\"\nblock OB 1 \"\" \"\" \"\"\n",
                  "line 3: block OB 1 given twice"},
        BadConfig{"RangeOverlapsBlock", A + "block DB 5 \"\" \"\" \"\"\nblocks DB 1 9 \"\" \"\" \"\"\n",
                  "line 3: block DB 5 given twice"},
        BadConfig{"RangeBackwards", A + "blocks DB 5 4 \"\" \"\" \"\"\n", "line 2: blocks expects"},
        BadConfig{"TooManyBlocks", A + "blocks DB 0 8192 \"\" \"\" \"\"\n", "line 2: more than 8192 blocks"},
        BadConfig{"BadEscape", A + "block OB 1 \"\\q\" \"\" \"\"\n", "line 2: bad escape"},
        BadConfig{"ShortHexEscape", A + "block OB 1 \"\\x4\" \"\" \"\"\n", "line 2: bad escape"},
        BadConfig{"UnclosedQuote", A + "block OB 1 \"\" \"\" \"MAIN\n", "line 2: quoted text is not closed"},
        BadConfig{"NoBlankAfterQuote", A + "block OB 1 \"A\"\"B\" \"\"\n", "line 2: blank expected after quoted text"},
        BadConfig{"CountTooHigh", A + "count DB 65536\n", "line 2: count expects"},
        BadConfig{"CountTwice", A + "count DB 1\ncount DB 2\n", "line 3: count DB given twice"},
        BadConfig{"ZeroErrorCode", A + "fault refuse counts 0000\n", "line 2: refuse expects"},
        BadConfig{"RefuseListUnknownType", A + "fault refuse list XX D209\n", "line 2: refuse expects"},
        BadConfig{"RefuseInfoWithoutNumber", A + "fault refuse info DB D209\n", "line 2: refuse expects"},
        BadConfig{"CloseAfterWord", A + "fault close-after many\n", "line 2: unknown fault"},
        BadConfig{"UnknownFault", A + "fault crash\n", "line 2: unknown fault"},
        BadConfig{"FaultTwice", A + "fault delay-us 1\nfault delay-us 2\n", "line 3: this fault is given twice"},
        BadConfig{"SameRefusalTwice", A + "fault refuse list DB D209\nfault refuse list DB 8104\n",
                  "line 3: this fault is given twice"},
        BadConfig{"UnknownRogueMode", A + "fault rogue sideways\n", "line 2: rogue expects"},
        BadConfig{"RoguePduTooLarge", A + "fault rogue pdu 65536\n", "line 2: rogue expects"},
        BadConfig{"RoguePduWithoutSize", A + "fault rogue pdu\n", "line 2: rogue expects"},
        BadConfig{"RogueModeTwice", A + "fault rogue bad-tpkt\nfault rogue bad-tpkt\n",
                  "line 3: this fault is given twice"},
        BadConfig{"RoguePduTwice", A + "fault rogue pdu 0\nfault rogue pdu 1\n", "line 3: this fault is given twice"},
        BadConfig{"RogueValueMissing", A + "fault rogue lying-tpkt\n", "line 2: rogue expects"},
        BadConfig{"RogueValueTooLarge", A + "fault rogue dribble 1001\n", "line 2: rogue expects"},
        BadConfig{"RogueValueForAPlainMode", A + "fault rogue looping-list 5\n", "line 2: rogue expects"},
        BadConfig{"RogueBlockUnknownType", A + "fault rogue repeated-info XX 10\n", "line 2: rogue expects"},
        BadConfig{"RogueBlockWithoutNumber", A + "fault rogue trailing-bytes DB\n", "line 2: rogue expects"},
        BadConfig{"RogueBlockModeTwice", A + "fault rogue repeated-info DB 1\nfault rogue repeated-info DB 2\n",
                  "line 3: this fault is given twice"},
        BadConfig{"FullQueueWithValue", A + "fault full-queue 1\n", "line 2: unknown fault"},
        BadConfig{"UnknownBlockField", Ob1 + "size=3\n", "line 2: unknown block field 'size=3'"},
        BadConfig{"FieldWithoutValue", Ob1 + "checksum\n", "line 2: unknown block field 'checksum'"},
        BadConfig{"QuotedField", Ob1 + "\"checksum=1\"\n", "line 2: unknown block field 'checksum=1'"},
        BadConfig{"FieldBeforeTheTexts", A + "block OB 1 mc7=3 \"\" \"\" \"\"\n", "line 2: header, family and author"},
        BadConfig{"FieldTwice", Ob1 + "checksum=1 mc7=2 checksum=2\n", "line 2: checksum given twice"},
        BadConfig{"ChecksumOfFiveDigits", Ob1 + "checksum=01A2B\n", "line 2: checksum expects a hex word"},
        BadConfig{"ChecksumNotHex", Ob1 + "checksum=12G4\n", "line 2: checksum expects a hex word"},
        BadConfig{"EmptyValue", Ob1 + "mc7=\n", "line 2: mc7 expects a number 0 to 65535"},
        BadConfig{"Mc7TooLarge", Ob1 + "mc7=65536\n", "line 2: mc7 expects a number 0 to 65535"},
        BadConfig{"NegativeLocalData", Ob1 + "local=-1\n", "line 2: local expects a number 0 to 65535"},
        BadConfig{"SbbInHex", Ob1 + "sbb=0x10\n", "line 2: sbb expects a number 0 to 65535"},
        BadConfig{"LoadTooLarge", Ob1 + "load=4294967296\n", "line 2: load expects a number 0 to 4294967295"},
        BadConfig{"NoSuchCodeDay", Ob1 + "code=2024-02-30\n", "line 2: code expects yyyy-mm-dd"},
        BadConfig{"CodeBeforeDay0", Ob1 + "code=1983-12-31\n", "line 2: code expects yyyy-mm-dd"},
        BadConfig{"InterfaceAfterTheLastDay", Ob1 + "interface=2163-06-07\n", "line 2: interface expects yyyy-mm-dd"},
        BadConfig{"CodeHour24", Ob1 + "code=2024-03-01T24:00:00\n", "line 2: code expects yyyy-mm-dd"},
        BadConfig{"CodeTimeMissing", Ob1 + "code=2024-03-01T\n", "line 2: code expects yyyy-mm-dd"},
        BadConfig{"CodeTimeWithoutSeconds", Ob1 + "code=2024-03-01T10:00\n", "line 2: code expects yyyy-mm-dd"},
        BadConfig{"DateAndTimeAsTwoWords", Ob1 + "code=2024-03-01 10:00:00\n",
                  "line 2: unknown block field '10:00:00'"},
        BadConfig{"VersionWithoutMinor", Ob1 + "version=1\n", "line 2: version expects MAJOR.MINOR"},
        BadConfig{"VersionBeyondANibble", Ob1 + "version=16.0\n", "line 2: version expects MAJOR.MINOR"},
        BadConfig{"VersionOfThreeParts", Ob1 + "version=1.1.1\n", "line 2: version expects MAJOR.MINOR"},
        BadConfig{"LowerCaseLanguage", Ob1 + "language=stl\n", "line 2: language expects STL"},
        BadConfig{"LanguageCodeTooLarge", Ob1 + "language=256\n", "line 2: language expects STL"},
        BadConfig{"FlagsOfThreeDigits", Ob1 + "flags=001\n", "line 2: flags expects a hex byte"},
        BadConfig{"FieldOfARange", A + "blocks DB 1 3 \"\" \"\" \"\" flags=G\n", "line 2: flags expects a hex byte"},
        BadConfig{"CodeSeedTooLarge", Ob1 + "code-seed=4294967296\n", "line 2: code-seed expects a number 0 to"},
        BadConfig{"UploadSliceZero", A + "fault upload-slice 0\n", "line 2: unknown fault"},
        BadConfig{"UploadSliceTooLarge", A + "fault upload-slice 4097\n", "line 2: unknown fault"},
        BadConfig{"SlowSetupBeyondAMinute", A + "fault slow-setup 60001\n", "line 2: unknown fault"},
        BadConfig{"RefuseUploadWithoutNumber", A + "fault refuse upload DB D209\n", "line 2: refuse expects"},
        BadConfig{"SameUploadRefusalTwice", A + "fault refuse upload DB 1 D209\nfault refuse upload DB 1 8104\n",
                  "line 3: this fault is given twice"},
        BadConfig{"RogueUploadModeWithValue", A + "fault rogue endless-upload 5\n", "line 2: rogue expects"},
        BadConfig{"UnknownDirective", A + "port 103\n", "line 2: unknown directive 'port'"},
        BadConfig{"QuotedDirective", A + "\"address\" 127.0.0.22\n", "line 2: directive expected"}),
    [](const testing::TestParamInfo<BadConfig>& info) { return std::string(info.param.Name); });

// Refusals clash only on the same key. Lists of two types and info refusals for two DB numbers are
// all kept.
TEST(ControllerConfig, TakesRefusalsOfDifferentListsAndBlocks) {
    const auto result = ParseControllerConfig(A +
                                              "fault refuse list DB D209\nfault refuse list OB 8104\n"
                                              "fault refuse info DB 1 D209\nfault refuse info DB 2 D209\n");
    ASSERT_EQ(result.Error, "");
    EXPECT_EQ(result.Config.Faults.RefuseList.size(), 2u);
    EXPECT_EQ(result.Config.Faults.RefuseInfo.size(), 2u);
}

TEST(ControllerConfig, TakesTheUploadFaults) {
    // upload-slice 4096 is accepted, while 4097 and 0 are among the refused mistakes.
    const auto result = ParseControllerConfig(A +
                                              "fault refuse upload DB 1 D20A\nfault refuse upload OB 1 D209\n"
                                              "fault upload-slice 4096\nfault rogue wrong-upload-id\n"
                                              "fault rogue upload-slice-too-many\nfault rogue lying-upload-length\n"
                                              "fault rogue endless-upload\nfault rogue upload-other-block\n"
                                              "fault rogue damaged-upload-size\nfault rogue shifting-code\n");
    ASSERT_EQ(result.Error, "");
    using s7sim::RogueMode;
    const auto& faults = result.Config.Faults;
    // RefuseUpload is keyed by type and number, like RefuseInfo.
    EXPECT_EQ(faults.RefuseUpload, (std::map<s7sim::BlockKey, std::uint16_t>{{{*BlockTypeByName("DB"), 1}, 0xD20A},
                                                                             {{*BlockTypeByName("OB"), 1}, 0xD209}}));
    EXPECT_EQ(faults.UploadSliceBytes, 4096u);
    EXPECT_EQ(faults.Rogue,
              (std::set<RogueMode>{RogueMode::WrongUploadId, RogueMode::UploadSliceTooMany,
                                   RogueMode::LyingUploadLength, RogueMode::EndlessUpload, RogueMode::UploadOtherBlock,
                                   RogueMode::DamagedUploadSize, RogueMode::ShiftingCode}));
}

// Rogue modes accumulate into one set. pdu also stores its value, and 65535 is the largest value
// accepted.
TEST(ControllerConfig, CombinesRogueModes) {
    const auto result = ParseControllerConfig(A + "fault rogue empty-frames\nfault rogue pdu 65535\n");
    ASSERT_EQ(result.Error, "");
    using s7sim::RogueMode;
    EXPECT_EQ(result.Config.Faults.Rogue, (std::set<RogueMode>{RogueMode::EmptyFrames, RogueMode::Pdu}));
    EXPECT_EQ(result.Config.Faults.AnnouncedPdu, 65535);
}

// A mode that takes a value stores it in its own field. A mode that takes a block stores a
// BlockKey of type and number.
TEST(ControllerConfig, TakesTheValuesAndBlocksOfRogueModes) {
    const auto result = ParseControllerConfig(A +
                                              "fault rogue lying-tpkt 512\nfault rogue partial-answer 1024\n"
                                              "fault rogue stray-confirm-bytes 494\nfault rogue dribble 1000\n"
                                              "fault rogue repeated-info DB 10\nfault rogue trailing-bytes OB 1\n"
                                              "fault rogue damaged-info FC 12\n");
    ASSERT_EQ(result.Error, "");
    using s7sim::RogueMode;
    const auto& faults = result.Config.Faults;
    EXPECT_EQ(faults.Rogue, (std::set<RogueMode>{RogueMode::LyingTpkt, RogueMode::PartialAnswer,
                                                 RogueMode::StrayConfirm, RogueMode::Dribble, RogueMode::RepeatedInfo,
                                                 RogueMode::TrailingBytes, RogueMode::DamagedInfo}));
    EXPECT_EQ(faults.LyingTpktPayload, 512u);
    EXPECT_EQ(faults.PartialAnswerPayload, 1024u);
    EXPECT_EQ(faults.StrayConfirmBytes, 494u);
    EXPECT_EQ(faults.DribbleGapMs, 1000u);
    EXPECT_EQ(faults.RepeatedInfoBlock, (s7sim::BlockKey{*BlockTypeByName("DB"), 10}));
    EXPECT_EQ(faults.TrailingBytesBlock, (s7sim::BlockKey{*BlockTypeByName("OB"), 1}));
    EXPECT_EQ(faults.DamagedInfoBlock, (s7sim::BlockKey{*BlockTypeByName("FC"), 12}));
}

// LoadControllerConfig puts the path it could not read at the front of the error.
TEST(ControllerConfig, NamesTheFileThatCannotBeRead) {
    EXPECT_EQ(s7sim::LoadControllerConfig("/nonexistent/plc.conf").Error, "/nonexistent/plc.conf: cannot be read");
}

}  // namespace
