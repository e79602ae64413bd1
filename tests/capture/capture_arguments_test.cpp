/*
 * Checks ParseCaptureArguments, which turns the command's words into CaptureArguments: the source
 * profile path, the block types in the order named, an optional output path, the fingerprint mode,
 * the types whose code is hashed, and the keep-missing, help and version switches. Valid cases are
 * parameterised and compare every parsed field. The failing word lists only require a failure,
 * while a second table checks the reason texts where the usage alone would not explain a refusal.
 * Help and version are taken wherever they stand, even beside wrong words.
 */
#include "capture/capture_arguments.h"

#include <gtest/gtest.h>

namespace {

using Words = std::vector<std::string>;

// Compares type lists by their words, so a failure prints "DB" rather than a BlockType's bytes.
Words WordsOf(const std::vector<BlockType>& types) {
    Words words;
    for (const BlockType& type : types) words.emplace_back(type.Word);
    return words;
}

// Mode and Hashed default to a baseline with no hashed types, so only the cases that change them
// spell them out.
struct ArgumentsCase {
    const char* Name;
    Words Arguments;
    Words Types;
    std::optional<std::string> Output;
    FingerprintMode Mode = FingerprintMode::Baseline;
    Words Hashed = {};
};

class CaptureArgumentsValid : public ::testing::TestWithParam<ArgumentsCase> {};

TEST_P(CaptureArgumentsValid, Parsed) {
    const ArgumentsCase& c = GetParam();
    // A refusal's Reason is printed, so a broken valid case shows why it was turned down.
    const Result<CaptureArguments> parsed = ParseCaptureArguments(c.Arguments);
    ASSERT_TRUE(parsed) << parsed.Reason();
    // Every valid case names A.Prf as its profile and none asks for help, so these two checks hold
    // for all of them.
    EXPECT_FALSE(parsed.Value().Help);
    EXPECT_EQ(parsed.Value().ProfilePath, "A.Prf");
    EXPECT_EQ(WordsOf(parsed.Value().Types), c.Types);
    EXPECT_EQ(parsed.Value().OutputPath, c.Output);
    EXPECT_EQ(parsed.Value().Mode, c.Mode);
    EXPECT_EQ(WordsOf(parsed.Value().HashTypes), c.Hashed);
}

// The word after the profile gives the types. Case does not matter and a trailing comma is
// allowed. ALL adds the types not yet named after those that were, each once: "DB,all" puts DB
// first. --hash alone picks OB, FB and FC among the types asked, in that order. --hash=list takes
// the named types in the order written. Options may stand before or after the profile.
INSTANTIATE_TEST_SUITE_P(
    Cases, CaptureArgumentsValid,
    ::testing::Values(
        // Every type, so that a profile captured so gives a clean first ALL, scan.
        ArgumentsCase{"EveryTypeByDefault", {"A.Prf"}, {"OB", "FB", "FC", "DB", "SFB", "SFC", "SDB"}, std::nullopt},
        ArgumentsCase{"TypesInTheirOrder", {"A.Prf", "db,ob"}, {"DB", "OB"}, std::nullopt},
        ArgumentsCase{"SensorsTrailingComma", {"A.Prf", "DB,"}, {"DB"}, std::nullopt},
        ArgumentsCase{"AllOnceEach", {"A.Prf", "DB,all"}, {"DB", "OB", "FB", "FC", "SFB", "SFC", "SDB"}, std::nullopt},
        ArgumentsCase{"SensorsAllWord", {"A.Prf", "ALL,"}, {"OB", "FB", "FC", "DB", "SFB", "SFC", "SDB"}, std::nullopt},
        ArgumentsCase{"OutputFirst", {"-o", "B.Prf", "A.Prf", "FC"}, {"FC"}, "B.Prf"},
        ArgumentsCase{"OutputLast", {"A.Prf", "FB", "-o", "B.Prf"}, {"FB"}, "B.Prf"},
        ArgumentsCase{
            "RefreshAnywhere", {"--refresh", "A.Prf", "DB", "-o", "B.Prf"}, {"DB"}, "B.Prf", FingerprintMode::Refresh},
        ArgumentsCase{"RefreshLast", {"A.Prf", "OB,", "--refresh"}, {"OB"}, std::nullopt, FingerprintMode::Refresh},
        // A data block's values change while the program runs: its hash only when named.
        ArgumentsCase{"HashTheCodeBlocks",
                      {"A.Prf", "--hash"},
                      {"OB", "FB", "FC", "DB", "SFB", "SFC", "SDB"},
                      std::nullopt,
                      FingerprintMode::Baseline,
                      {"OB", "FB", "FC"}},
        ArgumentsCase{"HashTheCodeBlocksAskedInTheirOrder",
                      {"--hash", "A.Prf", "all"},
                      {"OB", "FB", "FC", "DB", "SFB", "SFC", "SDB"},
                      std::nullopt,
                      FingerprintMode::Baseline,
                      {"OB", "FB", "FC"}},
        ArgumentsCase{"HashTheOnlyCodeBlockAsked",
                      {"A.Prf", "DB,fc", "--hash", "--refresh"},
                      {"DB", "FC"},
                      std::nullopt,
                      FingerprintMode::Refresh,
                      {"FC"}},
        ArgumentsCase{"HashTheTypesNamed",
                      {"A.Prf", "--hash=db,Ob,", "-o", "B.Prf"},
                      {"OB", "FB", "FC", "DB", "SFB", "SFC", "SDB"},
                      "B.Prf",
                      FingerprintMode::Baseline,
                      {"DB", "OB"}},
        ArgumentsCase{"HashAllTypesAskedByAll",
                      {"A.Prf", "all", "--hash=ALL"},
                      {"OB", "FB", "FC", "DB", "SFB", "SFC", "SDB"},
                      std::nullopt,
                      FingerprintMode::Baseline,
                      {"OB", "FB", "FC", "DB", "SFB", "SFC", "SDB"}}),
    [](const auto& info) { return std::string(info.param.Name); });

TEST(CaptureArguments, WrongOnes) {
    // Refused: no words; a second types word; an unknown type or a lone comma; -o without its name
    // or given twice; an unknown or miscapitalised switch; an empty or unknown --hash list; --hash
    // given twice in either form; --hash whose code types are not asked, or that names a type not
    // asked; and an empty profile word.
    for (const Words& arguments : std::vector<Words>{{},
                                                     {"A.Prf", "DB", "FB"},
                                                     {"A.Prf", "XB"},
                                                     {"A.Prf", "DB,XB"},
                                                     {"A.Prf", ","},
                                                     {"A.Prf", "-o"},
                                                     {"A.Prf", "-o", "B.Prf", "-o", "C.Prf"},
                                                     {"A.Prf", "-x"},
                                                     {"A.Prf", "--Refresh"},
                                                     {"A.Prf", "--hash="},
                                                     {"A.Prf", "--hash=,"},
                                                     {"A.Prf", "--hash=XB"},
                                                     {"A.Prf", "--hash", "DB"},
                                                     {"A.Prf", "--hash", "--hash=OB"},
                                                     {"A.Prf", "--hash", "--hash"},
                                                     {"A.Prf", "--hash", "XB"},
                                                     {"A.Prf", "--hash=OB", "DB"},
                                                     {"A.Prf", "--Hash"},
                                                     {"A.Prf", "--hashes"},
                                                     {""}}) {
        const Result<CaptureArguments> parsed = ParseCaptureArguments(arguments);
        // Only the refusal is checked here, whatever its reason.
        EXPECT_FALSE(parsed) << ::testing::PrintToString(arguments);
    }
}

// What the usage alone would not tell: a hash of types not asked, or none at all.
TEST(CaptureArguments, HashOfTypesNotAskedSaysSo) {
    // A plain --hash with no code type asked repeats the asked types as the --hash= to write. A
    // named hash type that was not asked is named alone, the first in type order, as SFB is for
    // --hash=all. An unknown type in --hash= carries the option as written in front; one in the
    // types word does not. An empty Reason marks plain wrong arguments.
    const struct {
        Words Arguments;
        std::string Reason;
    } cases[] = {
        {{"A.Prf", "DB", "--hash"},
         "--hash: none of OB,FB,FC is among the types asked (DB); name the types to hash: "
         "--hash=DB"},
        {{"A.Prf", "SDB,db", "--hash"},
         "--hash: none of OB,FB,FC is among the types asked (SDB,DB); name the types to hash: --hash=SDB,DB"},
        {{"A.Prf", "OB,DB", "--hash=ob,FC"}, "--hash=ob,FC: FC is not among the types asked (OB,DB)"},
        {{"A.Prf", "OB,FB,FC,DB", "--hash=all"}, "--hash=all: SFB is not among the types asked (OB,FB,FC,DB)"},
        {{"A.Prf", "--hash=XB"}, "--hash=XB: " + UnknownTypeText("XB")},
        {{"A.Prf", "DB,xb", "--hash"}, UnknownTypeText("xb")},
        // Plain wrong arguments: the usage says it all.
        {{"A.Prf", "DB", "--hash=,"}, ""},
    };
    for (const auto& c : cases) {
        const Result<CaptureArguments> parsed = ParseCaptureArguments(c.Arguments);
        ASSERT_FALSE(parsed) << ::testing::PrintToString(c.Arguments);
        EXPECT_EQ(parsed.Reason(), c.Reason);
    }
}

// The sensor's words name every type: the text says so.
TEST(CaptureArguments, UnknownTypeNamesTheWords) {
    // The text lists the types in their fixed order and both ways to name them; the unknown word
    // is quoted as given, case kept, as "xb" above shows.
    EXPECT_EQ(UnknownTypeText("XB"),
              "unknown block type \"XB\": the types are OB, FB, FC, DB, SFB, SFC and SDB, separated by commas "
              "(\"DB,\" as the sensor takes it), or ALL, for every type");
}

TEST(CaptureArguments, KeepMissing) {
    // --keep-missing is taken beside --refresh; without the switch the field stays false.
    const Result<CaptureArguments> parsed = ParseCaptureArguments({"A.Prf", "DB,", "--refresh", "--keep-missing"});
    ASSERT_TRUE(parsed) << parsed.Reason();
    EXPECT_TRUE(parsed.Value().KeepMissing);
    EXPECT_FALSE(ParseCaptureArguments({"A.Prf", "DB,"}).Value().KeepMissing);
}

TEST(CaptureArguments, VersionWhereverItStands) {
    // Version is set in its short and long forms, and even when another word, such as "XB", is
    // wrong.
    for (const Words& arguments : std::vector<Words>{{"--version"}, {"-V"}, {"A.Prf", "XB", "-V"}}) {
        const Result<CaptureArguments> parsed = ParseCaptureArguments(arguments);
        ASSERT_TRUE(parsed);
        EXPECT_TRUE(parsed.Value().Version);
    }
}

TEST(CaptureArguments, HelpWhereverItStands) {
    // --help, -h and /? each set Help, alone or after the profile, and beside an unknown type too.
    for (const Words& arguments :
         std::vector<Words>{{"--help"}, {"A.Prf", "-h"}, {"A.Prf", "XB", "--help"}, {"/?"}, {"A.Prf", "/?"}}) {
        const Result<CaptureArguments> parsed = ParseCaptureArguments(arguments);
        ASSERT_TRUE(parsed);
        EXPECT_TRUE(parsed.Value().Help);
    }
}

}  // namespace
