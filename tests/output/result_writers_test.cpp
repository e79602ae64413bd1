/*
 * Checks how the result writers render one run in each output dialect: a header text, errors,
 * block channels and count channels. Each test fills a CapturedReport through the writers, usually
 * calling WriteHeader first and WriteFooter last, then compares the captured output with the
 * expected lines. In the shown cases the texts and errors are held back and written ahead of the
 * channels, whatever order they were reported in. Xml joins them in one Text element under a
 * single Error flag, while Statistic and ConText write them as lines starting with '#'. run.Out
 * also carries the result, the exit status and an optional error sink.
 */
#include "output/result_writers.h"

#include <gtest/gtest.h>

#include "output/channel_key.h"
#include "output/channel_texts.h"
#include "output/xml_text.h"
#include "support/captured_report.h"

namespace {

// Shared findings: a New status with an empty fingerprint renders as New..., an Unnamed one as
// (None), and a Done status whose fingerprint check is Changed as Changed!.
const BlockFinding New{.Status = BlockStatus::New, .Fingerprint = {}};
const BlockFinding Unnamed{.Status = BlockStatus::Unnamed, .Fingerprint = {}};
const BlockFinding Changed{.Status = BlockStatus::Done,
                           .Fingerprint = {.Check = FingerprintCheck::Changed, .Detail = {}, .Brief = {}}};

// One text, a block as in the profile and a changed one, an error between
// them: written at the end, the text and the error before the channels.
std::string Document(OutputDialect dialect) {
    // A fresh report for each call, so the three dialects checked below never share state.
    CapturedReport run(dialect);
    WriteHeader(run.Out);
    WriteText(run.Out, " (SPS) Line: Check/Verify Blocks for DB, ");
    // A default BlockFinding shows as (Done) in every dialect's expected output.
    WriteChannel(run.Out, "DB10: Values", 10, BlockFinding{});
    // The error is reported between the two channels, yet every dialect writes it before both; the
    // surrounding spaces of the text and the error are trimmed, e.g. " (SPS) Line: ..., " becomes
    // "(SPS) Line: ...,".
    ReportError(run.Out, "Block-Info DB 11: SPS CPU : Item not available ");
    WriteChannel(run.Out, "DB11:", 11, Changed);
    WriteFooter(run.Out);
    // A single ReportError is enough for RunFailed to hold.
    EXPECT_TRUE(RunFailed(run.Out.Result));
    return run.Output();
}

TEST(ResultWriters, WholeDocumentInEachDialect) {
    // Xml appends the error to the text after " - " and writes the unit as a CustomUnit; the empty
    // lines between elements are part of the expected document.
    EXPECT_EQ(
        Document(OutputDialect::Xml),
        Lines({"", "<Prtg>", "", "<Error>1</Error>",
               "<Text>(SPS) Line: Check/Verify Blocks for DB, - Block-Info DB 11: SPS CPU : Item not "
               "available</Text>",
               "", "<Result><Channel>DB10: Values</Channel>", "<Unit>Custom</Unit>", "<CustomUnit>(Done)</CustomUnit>",
               "<Value>10</Value></Result>", "", "<Result><Channel>DB11:</Channel>", "<Unit>Custom</Unit>",
               "<CustomUnit>Changed!</CustomUnit>", "<Value>11</Value></Result>", "", "</Prtg>", ""}));
    // Statistic keys each channel by ChannelKey, so "DB10: Values" gives DB10__Values because the
    // colon and the space each become '_'. It puts the unit in parentheses after the name, so
    // (Done) appears as ((Done)), and ends each channel with an empty line.
    EXPECT_EQ(
        Document(OutputDialect::Statistic),
        Lines({"# (SPS) Line: Check/Verify Blocks for DB,", "# Error: Block-Info DB 11: SPS CPU : Item not available",
               "Message.DB10__Values: DB10: Values ((Done))", "Statistic.DB10__Values: 10", "",
               "Message.DB11_: DB11: (Changed!)", "Statistic.DB11_: 11", "", ""}));
    // ConText writes one line per channel: the key, the value, then the name and unit between
    // angle brackets, with no empty lines between channels.
    EXPECT_EQ(
        Document(OutputDialect::ConText),
        Lines({"# (SPS) Line: Check/Verify Blocks for DB,", "# Error: Block-Info DB 11: SPS CPU : Item not available",
               "ConText.DB10__Values 10, <DB10: Values ((Done))>", "ConText.DB11_ 11, <DB11: (Changed!)>", ""}));
}

// Many errors: the line dialects name five, then count the rest; Xml names
// five in its one text and has one error element.
TEST(ResultWriters, ManyErrorsBoundedInEachDialect) {
    // Seven errors, two more than the five that get named.
    const auto document = [](OutputDialect dialect) {
        CapturedReport run(dialect);
        WriteHeader(run.Out);
        WriteText(run.Out, "T");
        for (int n = 1; n <= 7; ++n) ReportError(run.Out, "E" + std::to_string(n));
        WriteChannel(run.Out, "DB1:", 1, Unnamed);
        WriteFooter(run.Out);
        return run.Output();
    };
    // The line dialects name E1 to E5 and count the rest, 7 - 5 = 2, in one more line.
    const std::vector<std::string> errorLines = {"# Error: E1", "# Error: E2", "# Error: E3",
                                                 "# Error: E4", "# Error: E5", "# Error: ... and 2 more"};
    EXPECT_EQ(document(OutputDialect::ConText),
              Lines({"# T"}) + Lines(errorLines) + Lines({"ConText.DB1_ 1, <DB1: ((None))>", ""}));
    EXPECT_EQ(document(OutputDialect::Statistic),
              Lines({"# T"}) + Lines(errorLines) + Lines({"Message.DB1_: DB1: ((None))", "Statistic.DB1_: 1", "", ""}));
    // Xml puts the total of seven, the first five joined by "; " and the remainder into one Text
    // element, while its Error element still reads 1.
    EXPECT_EQ(document(OutputDialect::Xml),
              Lines({"", "<Prtg>", "", "<Error>1</Error>", "<Text>T - 7 errors: E1; E2; E3; E4; E5 and 2 more</Text>",
                     "", "<Result><Channel>DB1:</Channel>", "<Unit>Custom</Unit>", "<CustomUnit>(None)</CustomUnit>",
                     "<Value>1</Value></Result>", "", "</Prtg>", ""}));
}

// ReportFatal with no header or footer. Xml writes a whole document of its own, without the
// leading empty line the header gives, and with the message trimmed. The line dialects write the
// message with its spaces kept. In no dialect does RunFailed hold afterwards.
TEST(ResultWriters, FatalDocumentTrimsOnlyInXmlAndLeavesTheErrorFlag) {
    const struct {
        OutputDialect Dialect;
        std::string Document;
    } cases[] = {
        {OutputDialect::Xml, Lines({"<Prtg>", "", "<Error>1</Error>", "<Text>Error 1007: x</Text>", "", "</Prtg>"})},
        {OutputDialect::Statistic, Lines({" Error 1007: x "})},
        {OutputDialect::ConText, Lines({" Error 1007: x "})},
    };
    for (const auto& c : cases) {
        CapturedReport run(c.Dialect);
        ReportFatal(run.Out, " Error 1007: x ");
        EXPECT_EQ(run.Output(), c.Document);
        EXPECT_FALSE(RunFailed(run.Out.Result));
    }
}

// With no texts or channels, Xml still writes an empty root element, while each line dialect
// writes one empty line.
TEST(ResultWriters, HeaderAndFooterAlone) {
    for (const auto& [dialect, document] :
         {std::pair{OutputDialect::Xml, Lines({"", "<Prtg>", "", "</Prtg>", ""})},
          std::pair{OutputDialect::Statistic, Lines({""})}, std::pair{OutputDialect::ConText, Lines({""})}}) {
        CapturedReport run(dialect);
        WriteHeader(run.Out);
        WriteFooter(run.Out);
        EXPECT_EQ(run.Output(), document);
    }
}

// Statistic stops writing block channels after ten, yet the result keeps every one.
TEST(ResultWriters, StatisticWritesOnlyTheFirstTenChannels) {
    CapturedReport run(OutputDialect::Statistic);
    std::string expected;
    for (int i = 1; i <= 12; ++i) {
        const std::string name = "OB" + std::to_string(i) + ":";
        WriteChannel(run.Out, name, static_cast<std::uint16_t>(i), Unnamed);
        // Only OB1 to OB10 are expected; OB11 and OB12 add nothing to the output.
        if (i <= 10) {
            expected += Lines({"Message.OB" + std::to_string(i) + "_: " + name + " ((None))",
                               "Statistic.OB" + std::to_string(i) + "_: " + std::to_string(i), ""});
        }
    }
    // An error reported after the channels still comes first in the output.
    ReportError(run.Out, "after the limit");
    WriteFooter(run.Out);
    EXPECT_EQ(run.Output(), Lines({"# Error: after the limit"}) + expected + Lines({""}));
    // All twelve channels are in Result.Channels, although two were never written.
    EXPECT_EQ(run.Out.Result.Channels.size(), 12u);
}

// Texts from the profile and the controller must not break the XML document.
TEST(ResultWriters, XmlEscapesMarkupInEveryElementText) {
    // Every element text is escaped: the &, < and > in the header text, in the error and in the
    // channel name.
    CapturedReport run(OutputDialect::Xml);
    WriteHeader(run.Out);
    WriteText(run.Out, "(SPS) A&B <x>: Check");
    // A channel name holding closing and opening tags stays inside its Channel element as escaped
    // text.
    WriteChannel(run.Out, "OB1: </Channel><Value>9", 1, New);
    ReportError(run.Out, "a<b");
    WriteFooter(run.Out);
    EXPECT_EQ(run.Output(),
              Lines({"", "<Prtg>", "", "<Error>1</Error>", "<Text>(SPS) A&amp;B &lt;x&gt;: Check - a&lt;b</Text>", "",
                     "<Result><Channel>OB1: &lt;/Channel&gt;&lt;Value&gt;9</Channel>", "<Unit>Custom</Unit>",
                     "<CustomUnit>New...</CustomUnit>", "<Value>1</Value></Result>", "", "</Prtg>", ""}));
}

// A block channel's unit from what the run found: a changed block says so
// whatever its status; a block not verified shows its status alone (the
// summary counts it).
TEST(ChannelTexts, BlockUnitFollowsTheFinding) {
    // Changed gives Changed! whatever the status. None, Same and NotVerified leave the status's
    // own text: Done as (Done), New as New..., Unnamed as (None).
    const struct {
        BlockStatus Status;
        FingerprintCheck Check;
        const char* Unit;
    } cases[] = {
        {BlockStatus::Done, FingerprintCheck::None, "(Done)"},
        {BlockStatus::Done, FingerprintCheck::Same, "(Done)"},
        {BlockStatus::New, FingerprintCheck::None, "New..."},
        {BlockStatus::Unnamed, FingerprintCheck::None, "(None)"},
        {BlockStatus::Done, FingerprintCheck::Changed, "Changed!"},
        {BlockStatus::Unnamed, FingerprintCheck::Changed, "Changed!"},
        {BlockStatus::New, FingerprintCheck::NotVerified, "New..."},
        {BlockStatus::Done, FingerprintCheck::NotVerified, "(Done)"},
    };
    for (const auto& c : cases) {
        // Detail and Brief stay empty; only Status and Check decide the unit here.
        const BlockFinding finding{.Status = c.Status, .Fingerprint = {.Check = c.Check, .Detail = {}, .Brief = {}}};
        EXPECT_EQ(BlockUnitText(finding), c.Unit) << c.Unit;
    }
}

// The summary's count channels come first and are among Statistic's ten:
// the block channels past the limit give way (the line dialects name the
// blocks found in their header text instead, NamesFoundBlocks); ConText
// writes every channel.
TEST(ResultWriters, CountChannelsComeFirstAmongStatisticsTen) {
    // Three count channels with an error limit, then twelve block channels, with no WriteHeader
    // call; the document is read back through Ended.
    const auto document = [](OutputDialect dialect) {
        CapturedReport run(dialect);
        for (const char* name : {"Blocks not in profile", "Profile blocks missing", "Blocks changed"})
            WriteCountChannel(run.Out, name, 1, ChannelLimit{LimitKind::Error, "m"});
        for (int n = 1; n <= 12; ++n) WriteChannel(run.Out, "DB" + std::to_string(n) + ":", 1, Unnamed);
        return run.Ended();
    };
    std::vector<std::string> statistic;
    for (const char* name : {"Blocks not in profile", "Profile blocks missing", "Blocks changed"}) {
        // Count channels are keyed the same way as blocks, e.g. "Blocks not in profile" becomes
        // Blocks_not_in_profile, and their unit shows as (#); the limit does not appear in either
        // line dialect.
        const std::string key = ChannelKey(name);
        statistic.insert(statistic.end(), {"Message." + key + ": " + name + " (#)", "Statistic." + key + ": 1", ""});
    }
    std::vector<std::string> conText = {"ConText.Blocks_not_in_profile 1, <Blocks not in profile (#)>",
                                        "ConText.Profile_blocks_missing 1, <Profile blocks missing (#)>",
                                        "ConText.Blocks_changed 1, <Blocks changed (#)>"};
    for (int n = 1; n <= 12; ++n) {
        const std::string name = "DB" + std::to_string(n);
        // Statistic's ten slots hold the three count channels and 10 - 3 = 7 blocks, so DB8 to
        // DB12 are left out there but still written by ConText.
        if (n <= 7)
            statistic.insert(statistic.end(),
                             {"Message." + name + "_: " + name + ": ((None))", "Statistic." + name + "_: 1", ""});
        conText.push_back("ConText." + name + "_ 1, <" + name + ": ((None))>");
    }
    statistic.push_back("");
    conText.push_back("");
    EXPECT_EQ(document(OutputDialect::Statistic), Lines(statistic));
    EXPECT_EQ(document(OutputDialect::ConText), Lines(conText));
}

// NamesFoundBlocks holds only for Statistic and ConText, not for Xml or Plugin.
TEST(ResultWriters, OnlyTheLineDialectsNameTheBlocksFoundWithoutTheSummary) {
    for (const auto& [dialect, names] :
         {std::pair{OutputDialect::Xml, false}, std::pair{OutputDialect::Statistic, true},
          std::pair{OutputDialect::ConText, true}, std::pair{OutputDialect::Plugin, false}}) {
        const CapturedReport run(dialect);
        EXPECT_EQ(NamesFoundBlocks(run.Out), names);
    }
    // A report whose errors go to a sink does not name the blocks either.
    CapturedReport sink;
    SendErrorsTo(sink.Out, [](const std::string&) {});
    EXPECT_FALSE(NamesFoundBlocks(sink.Out));
}

// The documents that write counts as channels, in every dialect; the
// plugin renders the summary instead (without one, the run could not
// count), and its exit status stays 0 elsewhere.
TEST(CountChannels, InEveryDialect) {
    // Xml writes a limit as LimitMaxError 0, its escaped message and LimitMode 1, and writes
    // nothing of this for the channel without a limit. Plugin writes only its no-result line with
    // exit status 3, and the other dialects leave the status at 0.
    const struct {
        OutputDialect Dialect;
        std::string Document;
        int ExitStatus;
    } cases[] = {
        {OutputDialect::Xml,
         Lines({"", "<Prtg>", "", "<Result><Channel>Blocks on controller</Channel>", "<Unit>Count</Unit>",
                "<Value>12</Value></Result>", "", "<Result><Channel>Profile blocks missing</Channel>",
                "<Unit>Count</Unit>", "<Value>1</Value>", "<LimitMaxError>0</LimitMaxError>",
                "<LimitErrorMsg>c &amp; d</LimitErrorMsg>", "<LimitMode>1</LimitMode></Result>", "", "</Prtg>", ""}),
         0},
        {OutputDialect::Statistic,
         Lines({"Message.Blocks_on_controller: Blocks on controller (#)", "Statistic.Blocks_on_controller: 12", "",
                "Message.Profile_blocks_missing: Profile blocks missing (#)", "Statistic.Profile_blocks_missing: 1", "",
                ""}),
         0},
        {OutputDialect::ConText,
         Lines({"ConText.Blocks_on_controller 12, <Blocks on controller (#)>",
                "ConText.Profile_blocks_missing 1, <Profile blocks missing (#)>", ""}),
         0},
        {OutputDialect::Plugin, "MORVASET UNKNOWN - no result\n", 3},
    };
    for (const auto& c : cases) {
        CapturedReport run(c.Dialect);
        WriteCountChannel(run.Out, "Blocks on controller", 12);
        WriteCountChannel(run.Out, "Profile blocks missing", 1, ChannelLimit{LimitKind::Error, "c & d"});
        EXPECT_EQ(run.Ended(), c.Document);
        EXPECT_EQ(run.Out.Document.ExitStatus, c.ExitStatus);
    }
}

// NUL and the other control characters below 0x20 become '?', while tab, CR and LF stay. 0x7f
// passes through, and a byte beyond ASCII becomes a numeric reference, 0xe4 as &#228;.
TEST(XmlText, EscapesMarkupAndReplacesForbiddenControlCharacters) {
    EXPECT_EQ(XmlText("a&b<c>d"), "a&amp;b&lt;c&gt;d");
    // The length of 10 is given because the literal holds a NUL, which would otherwise end the
    // string after 'a'.
    EXPECT_EQ(XmlText(std::string("a\0b\x01\x1f\t\r\n\x7f\xe4", 10)), "a?b??\t\r\n\x7f&#228;");
}

// Texts beyond ASCII from ANSI and UTF-8 profiles, UTF-16 profiles (decoded
// to UTF-8) and controllers' header texts: the Xml document is ASCII and
// well-formed, whatever the bytes.
TEST(ResultWriters, XmlWritesEveryCharacterBeyondAsciiAsAReference) {
    // A text that is valid UTF-8 has each character written as its code point, e.g. e2 82 ac gives
    // &#8364;. A text with any invalid sequence is read byte by byte as Windows-1252, so c3 bc
    // next to a bare fc gives &#195;&#188;, and the 0x80 of a surrogate form gives &#8364;.
    // Unassigned Windows-1252 bytes and the noncharacter U+FFFE become '?', while the C1 control
    // U+0085 is kept as &#133;.
    const struct {
        const char* Case;
        std::string Text;
        std::string Xml;
    } cases[] = {
        {"ANSI umlauts", "F\xfcllstand \xc4\xd6\xdc \xe4\xf6\xdf",
         "F&#252;llstand &#196;&#214;&#220; &#228;&#246;&#223;"},
        {"UTF-8 umlauts", "F\xc3\xbcllstand \xc3\x84\xc3\x96\xc3\x9c", "F&#252;llstand &#196;&#214;&#220;"},
        {"ANSI euro sign and quotes", "5 \x80 \x84x\x93 \x9f", "5 &#8364; &#8222;x&#8220; &#376;"},
        {"UTF-8 euro sign", "5 \xe2\x82\xac", "5 &#8364;"},
        {"bytes Windows-1252 leaves unassigned", "a\x81\x8d\x8f\x90\x9d\xfc", "a?????&#252;"},
        {"4-byte UTF-8 character", "OK \xf0\x9f\x98\x80", "OK &#128512;"},
        {"UTF-8 and ANSI mixed: all Windows-1252", "\xc3\xbc=\xfc", "&#195;&#188;=&#252;"},
        {"overlong UTF-8 form", "\xc0\xaf", "&#192;&#175;"},
        {"UTF-8 form of a surrogate", "\xed\xa0\x80", "&#237;&#160;&#8364;"},
        {"UTF-8 character cut at the end", "ab\xc3", "ab&#195;"},
        {"markup among them", "<\xc3\xbc>&", "&lt;&#252;&gt;&amp;"},
        {"UTF-8 noncharacter and C1 control", "\xef\xbf\xbe \xc2\x85", "? &#133;"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Case);
        CapturedReport run(OutputDialect::Xml);
        WriteHeader(run.Out);
        WriteText(run.Out, c.Text);
        // The same text in a channel name must come out with the same references.
        WriteChannel(run.Out, "DB1: " + c.Text, 1, New);
        WriteFooter(run.Out);
        EXPECT_EQ(run.Output(),
                  Lines({"", "<Prtg>", "", "<Text>" + c.Xml + "</Text>", "",
                         "<Result><Channel>DB1: " + c.Xml + "</Channel>", "<Unit>Custom</Unit>",
                         "<CustomUnit>New...</CustomUnit>", "<Value>1</Value></Result>", "", "</Prtg>", ""}));
        // XmlProblems must find nothing in the whole document for each case.
        EXPECT_EQ(XmlProblems(run.Output()), "");
    }
}

// ConText keeps the markup and the raw bytes, the lone fc byte and the UTF-8 pair alike, in the
// key as in the name; ChannelKey only replaced the colon and the spaces.
TEST(ResultWriters, OtherDialectsWriteTextsUnescaped) {
    CapturedReport run(OutputDialect::ConText);
    WriteChannel(run.Out, "OB1: a&b<c> \xfc\xc3\xbc", 1, New);
    EXPECT_EQ(run.Ended(), Lines({"ConText.OB1__a&b<c>_\xfc\xc3\xbc 1, <OB1: a&b<c> \xfc\xc3\xbc (New...)>", ""}));
}

// ChannelKey turns each of space, /, \, [, ], *, (, ) and : into '_' and keeps other characters
// such as '.', ',' and '-'. A name with nothing replaced keeps its whole length, 201 characters
// here. Once a character is replaced the key is cut to 101 characters: "a:" plus 150 b gives "a_"
// plus 99 b, and a trailing ':' past the cut leaves no trace.
TEST(ChannelKey, ReplacesTheNineCharactersAndCapsAfterEachReplacement) {
    const std::string b200(200, 'b'), b150(150, 'b'), b99(99, 'b');
    const struct {
        std::string Name;
        std::string Key;
    } cases[] = {
        {"OB1: Main (cycle)", "OB1__Main__cycle_"},
        {"DB10: Values, Test", "DB10__Values,_Test"},
        {" /\\[]*():", "_________"},
        {"", ""},
        {"a" + b200, "a" + b200},
        {"a:" + b150, "a_" + b99},
        {"a:" + b150 + ":", "a_" + b99},
        {"x.y,z-", "x.y,z-"},
    };
    for (const auto& c : cases) EXPECT_EQ(ChannelKey(c.Name), c.Key) << c.Name;
}

}  // namespace

namespace {

// A program without a document (the profile capture) takes the errors itself.
TEST(ResultWriters, ErrorSinkTakesTheErrorsInsteadOfTheDocument) {
    // The report is built with no dialect. SendErrorsTo hands both the fatal message and the
    // error, trimmed, to the callback in the order they were reported, and nothing is written to
    // the output.
    CapturedReport run;
    std::vector<std::string> taken;
    SendErrorsTo(run.Out, [&taken](const std::string& message) { taken.push_back(message); });
    ReportFatal(run.Out, "Error 1006: Profile A.Prf missing... ");
    ReportError(run.Out, " List Blocks of Type: SPS CPU : Function not available");
    EXPECT_EQ(run.Output(), "");
    EXPECT_EQ(taken, (std::vector<std::string>{"Error 1006: Profile A.Prf missing...",
                                               "List Blocks of Type: SPS CPU : Function not available"}));
}

}  // namespace
