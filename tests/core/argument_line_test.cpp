/*
 * Tests how the program's arguments become a run request. The arguments are joined into one line,
 * and the type word, NoChk, ALL and the trace flag are read from that line. The first word alone
 * chooses usage, version or a run, and the parameter text is rebuilt for display. ParseArguments
 * joins and parses, while ParseArgumentLine works on a line alone. The request either returns then
 * feeds UnknownBlockTypeText and ParamsText, so both see the second word as the parse capped and
 * split it.
 */
#include "core/argument_line.h"

#include <gtest/gtest.h>

namespace {

// Only the first five arguments count, so a sixth, even "Profiler.Prf", is dropped. Empty ones are
// skipped and the line is trimmed after each join: " A.Prf " becomes "A.Prf", then adding " " and
// " DB, " gives "A.Prf  DB, ", trimmed to "A.Prf  DB,".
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

// What a line asks for, the same with a blank after it: at the cap of the
// rest, beside a character the cap will not cut, and without any second word.
TEST(ArgumentLine, ParsedRequest) {
    // Two bytes, so it tests whether the cap cuts a character: 97 x plus these two bytes makes 99
    // and fits, while 98 x plus them makes 100 and the whole character is dropped.
    const std::string eAcute = "\xC3\xA9";
    // Second is the word after the profile name, capped with the rest of the line at 99 bytes.
    // Type is set only for an exact capital type word followed by a comma. NoCheck holds when
    // NoChk follows that comma, even with letters after it ("OB,NoChkX").
    const struct {
        std::string Line;
        std::string Type;  // the word of the type named, empty for none
        std::string Second;
        bool NoCheck;
    } cases[] = {
        {"A.Prf DB,NoChk", "DB", "DB,NoChk", true},
        {"A.Prf DB", "", "DB", false},
        {"A.Prf db,", "", "db,", false},
        {"A.Prf", "", "", false},
        {"", "", "", false},
        {"A.Prf OB,", "OB", "OB,", false},
        {"A.Prf FB,", "FB", "FB,", false},
        {"A.Prf FC,", "FC", "FC,", false},
        {"A.Prf SFB,", "SFB", "SFB,", false},
        {"A.Prf SFC,NoChk Profiler.Prf", "SFC", "SFC,NoChk", true},
        {"A.Prf SDB,", "SDB", "SDB,", false},
        {"A.Prf OBX,", "", "OBX,", false},
        {"A.Prf SF,", "", "SF,", false},
        {"A.Prf OB.", "", "OB.", false},
        {"My Profile.Prf DB,", "", "Profile.Prf", false},  // a quoted name shifts every word
        {"A.Prf " + std::string(98, 'x') + ",", "", std::string(98, 'x') + ",", false},
        {"A.Prf " + std::string(99, 'x') + ",", "", std::string(99, 'x'), false},  // comma beyond the rest
        {"A.Prf " + std::string(99, 'x'), "", std::string(99, 'x'), false},
        {"A.Prf " + std::string(97, 'x') + eAcute, "", std::string(97, 'x') + eAcute, false},
        {"A.Prf " + std::string(98, 'x') + eAcute, "", std::string(98, 'x'), false},
        {"A.Prf OB,NoChkX", "OB", "OB,NoChkX", true},
    };
    // The line is split on blanks, so a blank inside a profile name shifts every word. A trailing
    // blank must change no word or flag, while Line keeps the blank exactly as given.
    for (const auto& c : cases) {
        for (const std::string& line : {c.Line, c.Line + " "}) {
            SCOPED_TRACE("[" + line + "]");
            const RunRequest request = ParseArgumentLine(line);
            EXPECT_EQ(request.Type ? std::string(request.Type->Word) : std::string(), c.Type);
            EXPECT_EQ(request.SecondWord, c.Second);
            EXPECT_EQ(request.NoCheck, c.NoCheck);
            EXPECT_EQ(request.Line, line);
        }
    }
}

// "ALL" asks for every type, written exactly as the type words are; it names
// no single type.
TEST(ArgumentLine, AllTypesWrittenExactly) {
    // AllTypes needs exactly "ALL,". It leaves Type empty so no single type is chosen, and NoChk
    // after it still sets NoCheck.
    const struct {
        std::string Line;
        bool AllTypes;
        bool NoCheck;
    } cases[] = {
        {"A.Prf ALL,", true, false},        {"A.Prf ALL,NoChk", true, true}, {"A.Prf ALL, Profiler.Prf", true, false},
        {"A.Prf all,", false, false},       {"A.Prf ALL", false, false},     {"A.Prf ALLE,", false, false},
        {"Profiler.Prf ALL,", true, false},
    };
    for (const auto& c : cases) {
        const RunRequest request = ParseArgumentLine(c.Line);
        EXPECT_EQ(request.AllTypes, c.AllTypes) << c.Line;
        EXPECT_FALSE(request.Type) << c.Line;
        EXPECT_EQ(request.NoCheck, c.NoCheck) << c.Line;
    }
}

// The profile name comes from the first argument, not from the joined line, so a blank inside it
// survives here although the line's words shift.
TEST(ArgumentLine, ProfileNameIsTheFirstArgumentAsGiven) {
    const RunRequest request = ParseArguments({"My Line.Prf", "DB,", "Profiler.Prf"});
    EXPECT_EQ(request.ProfileName, "My Line.Prf");
    EXPECT_EQ(request.Line, "My Line.Prf DB, Profiler.Prf");
    EXPECT_TRUE(request.Trace);
    EXPECT_EQ(ParseArguments({}).ProfileName, "");
}

// A word that names no type is an error naming the second word as the user
// wrote it.
TEST(ArgumentLine, UnknownBlockTypeWords) {
    // The error quotes the second word as parsed: empty when there is none, only its capped 99
    // bytes when it runs longer, and "Line.Prf" when a blank in the name shifted the words.
    const std::string rule =
        "\": the word after the profile name must be OB, FB, FC, DB, SFB, SFC, SDB or ALL in capitals "
        "with a comma after it, such as \"DB,\", \"DB,NoChk\" or \"ALL,\"";
    const struct {
        std::string Line;
        std::string Text;
    } cases[] = {
        {"A.Prf ob,", "Unknown block type \"ob," + rule},
        {"A.Prf all,", "Unknown block type \"all," + rule},
        {"A.Prf Db,", "Unknown block type \"Db," + rule},
        {"A.Prf OB Profiler.Prf", "Unknown block type \"OB" + rule},
        {"A.Prf ,NoChk", "Unknown block type \",NoChk" + rule},
        {"A.Prf", "Unknown block type \"" + rule},
        {"My Line.Prf DB,", "Unknown block type \"Line.Prf" + rule},  // a blank in the name shifts the words
        {"A.Prf " + std::string(99, 'x') + "DB,", "Unknown block type \"" + std::string(99, 'x') + rule},
    };
    for (const auto& c : cases) {
        const RunRequest request = ParseArgumentLine(c.Line);
        EXPECT_FALSE(request.Type) << c.Line;
        EXPECT_EQ(UnknownBlockTypeText(request), c.Text) << c.Line;
    }
}

// The usage and the version by the first word alone, or the usage for no
// words at all; every other first word names a profile.
TEST(ProgramRequest, UsageVersionOrRun) {
    // Only the first word decides, matched exactly with case and without trimming: "-V" asks for
    // the version, but "-v", "--HELP" and "--help " start a run. An empty first word is a run too,
    // and no words at all give the usage.
    const struct {
        std::vector<std::string> Words;
        ProgramRequest Request;
    } cases[] = {
        {{}, ProgramRequest::Usage},
        {{"--help"}, ProgramRequest::Usage},
        {{"-h", "DB,"}, ProgramRequest::Usage},
        {{"/?"}, ProgramRequest::Usage},
        {{"--version"}, ProgramRequest::Version},
        {{"-V"}, ProgramRequest::Version},
        {{""}, ProgramRequest::Run},
        {{"A.Prf", "DB,"}, ProgramRequest::Run},
        {{"A.Prf", "--help"}, ProgramRequest::Run},
        {{"-v"}, ProgramRequest::Run},
        {{"-H"}, ProgramRequest::Run},
        {{"--HELP"}, ProgramRequest::Run},
        {{"--help "}, ProgramRequest::Run},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(RequestOfArguments(c.Words), c.Request) << ::testing::PrintToString(c.Words);
    }
}

// The exact, case-sensitive text "Profiler.Prf" anywhere in the line sets Trace. This includes the
// end of a longer word such as "MyProfiler.Prf" and the profile name itself.
TEST(ArgumentLine, TraceIsRequestedByTheExactWordAnywhere) {
    EXPECT_TRUE(ParseArgumentLine("A.Prf DB, Profiler.Prf").Trace);
    EXPECT_TRUE(ParseArgumentLine("A.Prf DB, MyProfiler.Prf").Trace);
    EXPECT_TRUE(ParseArgumentLine("Profiler.Prf DB,").Trace);
    EXPECT_FALSE(ParseArgumentLine("A.Prf DB, profiler.prf").Trace);
    EXPECT_FALSE(ParseArgumentLine("A.Prf DB, Profiler.Prx").Trace);
}

// The text stops at a "#" or "(" that opens the line or follows a blank, so "DB,#x" stays whole. A
// leading "Profiler.Prf" is replaced by the label, and an empty label leaves " DB,". The rest
// after it is capped at 99 bytes.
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
    for (const auto& c : cases) EXPECT_EQ(ParamsText(ParseArgumentLine(c.Line), c.Label), c.Text) << c.Line;
}

}  // namespace
