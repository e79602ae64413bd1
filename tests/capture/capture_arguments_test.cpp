#include "capture/capture_arguments.h"

#include <gtest/gtest.h>

namespace {

using Words = std::vector<std::string>;

Words WordsOf(const std::vector<BlockType>& types) {
    Words words;
    for (const BlockType& type : types) words.emplace_back(type.Word);
    return words;
}

struct ArgumentsCase {
    const char* Name;
    Words Arguments;
    Words Types;
    std::optional<std::string> Output;
    FingerprintMode Mode = FingerprintMode::Baseline;
};

class CaptureArgumentsValid : public ::testing::TestWithParam<ArgumentsCase> {};

TEST_P(CaptureArgumentsValid, Parsed) {
    const ArgumentsCase& c = GetParam();
    const std::optional<CaptureArguments> parsed = ParseCaptureArguments(c.Arguments);
    ASSERT_TRUE(parsed);
    EXPECT_FALSE(parsed->Help);
    EXPECT_EQ(parsed->ProfilePath, "A.Prf");
    EXPECT_EQ(WordsOf(parsed->Types), c.Types);
    EXPECT_EQ(parsed->OutputPath, c.Output);
    EXPECT_EQ(parsed->Mode, c.Mode);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, CaptureArgumentsValid,
    ::testing::Values(
        ArgumentsCase{"UserProgramByDefault", {"A.Prf"}, {"OB", "FB", "FC", "DB"}, std::nullopt},
        ArgumentsCase{"TypesInTheirOrder", {"A.Prf", "db,ob"}, {"DB", "OB"}, std::nullopt},
        ArgumentsCase{"SensorsTrailingComma", {"A.Prf", "DB,"}, {"DB"}, std::nullopt},
        ArgumentsCase{"AllOnceEach", {"A.Prf", "DB,all"}, {"DB", "OB", "FB", "FC", "SFB", "SFC", "SDB"}, std::nullopt},
        ArgumentsCase{"OutputFirst", {"-o", "B.Prf", "A.Prf", "FC"}, {"FC"}, "B.Prf"},
        ArgumentsCase{"OutputLast", {"A.Prf", "-o", "B.Prf"}, {"OB", "FB", "FC", "DB"}, "B.Prf"},
        ArgumentsCase{
            "RefreshAnywhere", {"--refresh", "A.Prf", "DB", "-o", "B.Prf"}, {"DB"}, "B.Prf", FingerprintMode::Refresh},
        ArgumentsCase{
            "RefreshLast", {"A.Prf", "--refresh"}, {"OB", "FB", "FC", "DB"}, std::nullopt, FingerprintMode::Refresh}),
    [](const auto& info) { return std::string(info.param.Name); });

TEST(CaptureArguments, WrongOnes) {
    for (const Words& arguments : std::vector<Words>{{},
                                                     {"A.Prf", "DB", "FB"},
                                                     {"A.Prf", "XB"},
                                                     {"A.Prf", "DB,XB"},
                                                     {"A.Prf", ","},
                                                     {"A.Prf", "-o"},
                                                     {"A.Prf", "-o", "B.Prf", "-o", "C.Prf"},
                                                     {"A.Prf", "-x"},
                                                     {"A.Prf", "--Refresh"},
                                                     {""}}) {
        EXPECT_FALSE(ParseCaptureArguments(arguments)) << ::testing::PrintToString(arguments);
    }
}

TEST(CaptureArguments, HelpWhereverItStands) {
    for (const Words& arguments :
         std::vector<Words>{{"--help"}, {"A.Prf", "-h"}, {"A.Prf", "XB", "--help"}, {"/?"}, {"A.Prf", "/?"}}) {
        const std::optional<CaptureArguments> parsed = ParseCaptureArguments(arguments);
        ASSERT_TRUE(parsed);
        EXPECT_TRUE(parsed->Help);
    }
}

}  // namespace
