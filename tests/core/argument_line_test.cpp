#include "core/argument_line.h"

#include <gtest/gtest.h>

namespace {

TEST(JoinArguments, JoinsNonEmptyArgumentsOneToFiveTrimmingAfterEachJoin) {
    const struct {
        std::vector<std::string> Arguments;
        std::string Line;
    } cases[] = {
        {{}, ""},
        {{"A.Prf"}, "A.Prf"},
        {{"A.Prf", "", "DB,NoChk"}, "A.Prf DB,NoChk"},
        {{" A.Prf ", " DB, "}, "A.Prf  DB,"},  // a leading blank inside a later argument survives
        {{"", "", "", "", "", "Profiler.Prf"}, ""},
        {{"a", "b", "c", "d", "e", "f"}, "a b c d e"},
        {{"A.Prf\t",
          "\x01"
          "DB,"},
         "A.Prf \x01"
         "DB,"},
    };
    for (const auto& c : cases) EXPECT_EQ(JoinArguments(c.Arguments), c.Line);
}

// The derived words of each line, the same with a blank after it: at the
// cap of the rest, beside a character the cap will not cut, and without
// any second word.
TEST(ArgumentLine, DerivedWords) {
    const std::string eAcute = "\xC3\xA9";
    const struct {
        std::string Line;
        std::string TypeWord;
        int TypeIndex;
        std::string Second;
        bool NoCheck;
    } cases[] = {
        {"A.Prf DB,NoChk", "DB", 3, "DB,NoChk", true},
        {"A.Prf DB", "", 0, "DB", false},
        {"A.Prf db,", "db", 0, "db,", false},
        {"A.Prf", "", 0, "", false},
        {"", "", 0, "", false},
        {"A.Prf OB,", "OB", 0, "OB,", false},
        {"A.Prf FB,", "FB", 1, "FB,", false},
        {"A.Prf FC,", "FC", 2, "FC,", false},
        {"A.Prf SFB,", "SFB", 4, "SFB,", false},
        {"A.Prf SFC,NoChk Profiler.Prf", "SFC", 5, "SFC,NoChk", true},
        {"A.Prf SDB,", "SDB", 6, "SDB,", false},
        {"My Profile.Prf DB,", "Profile.Prf DB", 0, "Profile.Prf", false},  // a quoted name shifts every word
        {"A.Prf " + std::string(98, 'x') + ",", std::string(98, 'x'), 0, std::string(98, 'x') + ",", false},
        {"A.Prf " + std::string(99, 'x') + ",", "", 0, std::string(99, 'x'), false},  // comma beyond the rest
        {"A.Prf " + std::string(99, 'x'), "", 0, std::string(99, 'x'), false},
        {"A.Prf " + std::string(97, 'x') + eAcute, "", 0, std::string(97, 'x') + eAcute, false},
        {"A.Prf " + std::string(98, 'x') + eAcute, "", 0, std::string(98, 'x'), false},
        {"A.Prf OB,NoChkX", "OB", 0, "OB,NoChkX", true},
    };
    for (const auto& c : cases) {
        for (const std::string& line : {c.Line, c.Line + " "}) {
            SCOPED_TRACE("[" + line + "]");
            EXPECT_EQ(BlockTypeWord(line), c.TypeWord);
            EXPECT_EQ(BlockTypeIndex(line), c.TypeIndex);
            EXPECT_EQ(SecondWord(line), c.Second);
            EXPECT_EQ(NoCheckRequested(line), c.NoCheck);
        }
    }
}

// A word that would list no blocks is an error naming the second word as
// the user wrote it; the seven names with their comma are none, whatever
// follows the comma.
TEST(ArgumentLine, UnknownBlockTypeWords) {
    const std::string rule =
        "\": the word after the profile name must be OB, FB, FC, DB, SFB, SFC or SDB in capitals "
        "with a comma after it, such as \"DB,\" or \"DB,NoChk\"";
    const struct {
        std::string Line;
        std::string Text;
    } cases[] = {
        {"A.Prf ob,", "Unknown block type \"ob," + rule},
        {"A.Prf Db,", "Unknown block type \"Db," + rule},
        {"A.Prf XB,", "Unknown block type \"XB," + rule},
        {"A.Prf OB", "Unknown block type \"OB" + rule},
        {"A.Prf OB Profiler.Prf", "Unknown block type \"OB" + rule},
        {"A.Prf OB.", "Unknown block type \"OB." + rule},
        {"A.Prf OBX,", "Unknown block type \"OBX," + rule},
        {"A.Prf SF,", "Unknown block type \"SF," + rule},
        {"A.Prf ,NoChk", "Unknown block type \",NoChk" + rule},
        {"A.Prf", "Unknown block type \"" + rule},
        {"My Line.Prf DB,", "Unknown block type \"Line.Prf" + rule},  // a blank in the name shifts the words
        {"A.Prf " + std::string(99, 'x') + "DB,", "Unknown block type \"" + std::string(99, 'x') + rule},
        {"A.Prf OB,", ""},
        {"A.Prf FB,", ""},
        {"A.Prf FC,", ""},
        {"A.Prf DB,NoChk", ""},
        {"A.Prf SFB,", ""},
        {"A.Prf SFC,x", ""},
        {"A.Prf SDB, Profiler.Prf", ""},
    };
    for (const auto& c : cases) EXPECT_EQ(UnknownBlockTypeText(c.Line), c.Text) << c.Line;
}

TEST(ArgumentLine, TraceIsRequestedByTheExactWordAnywhere) {
    EXPECT_TRUE(TraceRequested("A.Prf DB, Profiler.Prf"));
    EXPECT_TRUE(TraceRequested("A.Prf DB, MyProfiler.Prf"));
    EXPECT_TRUE(TraceRequested("Profiler.Prf DB,"));
    EXPECT_FALSE(TraceRequested("A.Prf DB, profiler.prf"));
    EXPECT_FALSE(TraceRequested("A.Prf DB, Profiler.Prx"));
}

TEST(ParamsText, CutsCommentsAndShowsTheProfileLabel) {
    const struct {
        std::string Line;
        std::string Label;
        std::string Text;
    } cases[] = {
        {"A.Prf DB, #comment", "", "A.Prf DB,"},
        {"A.Prf DB, (Device) #x", "", "A.Prf DB,"},
        {"A.Prf DB,#x (y", "", "A.Prf DB,#x"},
        {"(Par A.Prf", "L", ""},
        {"Profiler.Prf DB,", "Line 3", "Line 3 DB,"},
        {"Profiler.Prf DB,", "", " DB,"},
        {"Profiler.Prf" + std::string(120, 'x'), "L", "L" + std::string(99, 'x')},
        {"A.Prf DB, Profiler.Prf", "L", "A.Prf DB, Profiler.Prf"},
    };
    for (const auto& c : cases) EXPECT_EQ(ParamsText(c.Line, c.Label), c.Text) << c.Line;
}

}  // namespace
