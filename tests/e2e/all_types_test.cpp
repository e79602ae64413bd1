// ALL,: every block type of a controller in one run over one connection,
// summed up in one document of counts; whole documents in each dialect and
// the requests the simulated controller served.
#include <gtest/gtest.h>

#include <array>
#include <utility>

#include "e2e/controller_run.h"
#include "e2e/expected_output.h"

namespace e2e {
namespace {

const std::string ProfileHead =
    "IP-Addr....: 127.0.0.34\r\nSPS-Rack...: 0\r\nSPS-Slot...: 2\r\nDescription: Line 4\r\n"
    "* OB.1: Main cycle\r\n* FB.10: Valve\r\n* FC.12: Valves\r\n* DB.10: Recipes\r\n* DB.11: Motors\r\n";
// OB 1 and DB 10 as the controller holds them.
const std::string Fingerprints =
    "= OB.1: code 2024-03-01, interface 2024-02-11, checksum 1A2B, load 900, mc7 700, local 20, sbb 10, "
    "version 1.1, language STL, flags 01, name \"MAIN\", family \"PROG\", author \"ME\"\r\n"
    "= DB.10: code 2024-05-05, interface 2024-05-04, checksum D000, load 1234, mc7 1000, local 0, sbb 20, "
    "version 1.1, language DB, flags 01, name \"\", family \"\", author \"\"\r\n";
const std::string Profile = ProfileHead + Fingerprints;

const std::string ControllerHead = "address 127.0.0.34\nclock 2026-12-15 10:30:45\npdu 240\n";
const std::string Ob1 =
    "block OB 1 \"MAIN\" \"PROG\" \"ME\" checksum=1A2B code=2024-03-01 interface=2024-02-11 load=900 mc7=700 "
    "local=20 sbb=10 version=1.1 language=STL flags=01\n";
const std::string Fb10 = "block FB 10 \"\" \"\" \"\"\n";
const std::string Fc12 = "block FC 12 \"\" \"\" \"\"\n";
const std::string Data =
    "block DB 10 \"\" \"\" \"\" checksum=D000 code=2024-05-05 interface=2024-05-04 load=1234 mc7=1000 local=0 "
    "sbb=20 version=1.1 language=DB flags=01\nblock DB 11 \"\" \"\" \"\"\n";
// Blocks of four types, as the profile describes them.
const std::string Controller = ControllerHead + Ob1 + Fb10 + Fc12 + Data;

// A count channel: "Blocks not in profile" and "Blocks not verified" warn
// above 0, "Profile blocks missing" and "Blocks changed" are errors above 0,
// the others are plain counts.
struct Channel {
    std::string Name;
    int Value;
};

// What a run writes, whatever the dialect: the header text's end, the errors
// and the channels.
struct Written {
    std::string Names;
    std::vector<std::string> Errors;
    std::vector<Channel> Channels;
    // The errors make the run one (a type's list refused); a refused block's do not.
    bool RunError = false;
};

const std::string Purpose = "Check/Verify Blocks for ALL,";

// Blocks on controller, then OB to SDB: a type counted -1 is left out.
std::vector<Channel> TypeCounts(std::array<int, 7> types) {
    int total = 0;
    for (const int count : types) total += count > 0 ? count : 0;
    std::vector<Channel> channels = {{"Blocks on controller", total}};
    const char* const words[] = {"OB", "FB", "FC", "DB", "SFB", "SFC", "SDB"};
    for (std::size_t i = 0; i < types.size(); ++i) {
        if (types[i] >= 0) channels.push_back({std::string(words[i]) + " blocks", types[i]});
    }
    return channels;
}

// The same with the four alert counts after the total.
std::vector<Channel> Counts(std::array<int, 4> alerts, std::array<int, 7> types) {
    std::vector<Channel> channels = TypeCounts(types);
    channels.insert(channels.begin() + 1, {{"Blocks not in profile", alerts[0]},
                                           {"Profile blocks missing", alerts[1]},
                                           {"Blocks changed", alerts[2]},
                                           {"Blocks not verified", alerts[3]}});
    return channels;
}

std::string XmlDocument(const std::string& purpose, const Written& written) {
    std::string text = "(SPS) Line 4: " + purpose + written.Names;
    for (const std::string& error : written.Errors) text += " - " + error;  // one at most here
    text = Replaced(text, ">", "&gt;");
    std::vector<std::string> lines = {"", "<Prtg>", ""};
    if (written.RunError) lines.push_back("<Error>1</Error>");
    lines.push_back("<Text>" + text + "</Text>");
    for (const Channel& channel : written.Channels) {
        const auto limited = [&](const char* limit, const std::string& message) {
            return XmlLimitChannel(channel.Name, channel.Value, limit, message);
        };
        std::vector<std::string> channelLines = XmlCountChannel(channel.Name, channel.Value);
        if (channel.Name == "Blocks not in profile") channelLines = limited("LimitMaxWarning", NotInProfileMessage);
        if (channel.Name == "Profile blocks missing") channelLines = limited("LimitMaxError", MissingMessage);
        if (channel.Name == "Blocks changed") channelLines = limited("LimitMaxError", ChangedMessage);
        if (channel.Name == "Blocks not verified") channelLines = limited("LimitMaxWarning", NotVerifiedMessage);
        lines = Join({lines, channelLines});
    }
    return Lines(Join({lines, {"", "</Prtg>", ""}}));
}

std::string Key(std::string name) {
    for (char& c : name) c = c == ' ' ? '_' : c;
    return name;
}

std::vector<std::string> LineHead(const std::string& purpose, const Written& written) {
    std::vector<std::string> lines = {"# (SPS) Line 4: " + purpose + written.Names};
    for (const std::string& error : written.Errors) lines.push_back("# Error: " + error);
    return lines;
}

// The monitor of this dialect takes ten channels: the last two type counts are left out.
std::string StatisticDocument(const std::string& purpose, const Written& written) {
    std::vector<std::string> lines = LineHead(purpose, written);
    for (std::size_t i = 0; i < written.Channels.size() && i < 10; ++i) {
        const Channel& channel = written.Channels[i];
        lines = Join({lines,
                      {"Message." + Key(channel.Name) + ": " + channel.Name + " (#)",
                       "Statistic." + Key(channel.Name) + ": " + std::to_string(channel.Value), ""}});
    }
    return Lines(Join({lines, {""}}));
}

std::string ConTextDocument(const std::string& purpose, const Written& written) {
    std::vector<std::string> lines = LineHead(purpose, written);
    for (const Channel& channel : written.Channels)
        lines.push_back("ConText." + Key(channel.Name) + " " + std::to_string(channel.Value) + ", <" + channel.Name +
                        " (#)>");
    return Lines(Join({lines, {""}}));
}

// The run's document in the Xml, Statistic and ConText dialects, with exit
// status 0.
void ExpectInEachDialect(const std::string& profile, const std::string& controller,
                         const std::vector<std::string>& words, const std::string& purpose, const Written& written) {
    for (const auto& [dialect, document] :
         {std::pair{"Xml", XmlDocument(purpose, written)}, std::pair{"Statistic", StatisticDocument(purpose, written)},
          std::pair{"ConText", ConTextDocument(purpose, written)}}) {
        SCOPED_TRACE(dialect);
        const RunOutcome outcome = RunAgainstController(dialect, profile, controller, words);
        EXPECT_EQ(outcome.Document, document);
        EXPECT_EQ(outcome.ExitStatus, 0);
        if (std::string(dialect) == "Xml") {
            EXPECT_EQ(XmlProblems(outcome.Document), "");
        }
    }
}

const std::string CleanPerformance =
    "blocks=5;;;0 ob=1;;;0 fb=1;;;0 fc=1;;;0 db=2;;;0 sfb=0;;;0 sfc=0;;;0 sdb=0;;;0 not_in_profile=0;0;;0 "
    "missing=0;;0;0 changed=0;;0;0 not_verified=0;0;;0";

// A controller with blocks of four types, clean and with each alert, and
// one that refuses a type's list: the document in each dialect, and the
// plugin's status line, long text and exit status.
TEST(AllTypes, WholeDocumentsInEachDialect) {
    const struct {
        const char* Name;
        std::string Controller;
        Written Document;
        std::string Plugin;
        int PluginExit;
    } cases[] = {
        {"clean",
         Controller,
         {"", {}, Counts({0, 0, 0, 0}, {1, 1, 1, 2, 0, 0, 0})},
         "MORVASET OK - Line 4: 5 blocks as in the profile | " + CleanPerformance + "\n",
         0},
        {"new blocks",
         Controller + "block SFC 46 \"\" \"\" \"\"\nblock DB 20 \"NEW\" \"\" \"\"\n",
         {" | new: DB20, SFC46", {}, Counts({2, 0, 0, 0}, {1, 1, 1, 3, 0, 1, 0})},
         "MORVASET WARNING - Line 4: 2 not in profile (DB20, SFC46) | blocks=7;;;0 ob=1;;;0 fb=1;;;0 fc=1;;;0 "
         "db=3;;;0 sfb=0;;;0 sfc=1;;;0 sdb=0;;;0 not_in_profile=2;0;;0 missing=0;;0;0 changed=0;;0;0 "
         "not_verified=0;0;;0\nDB20: not in profile\nSFC46: not in profile\n",
         1},
        {"missing block",
         ControllerHead + Ob1 + Fb10 + Data,
         {" | missing: FC12", {}, Counts({0, 1, 0, 0}, {1, 1, 0, 2, 0, 0, 0})},
         "MORVASET CRITICAL - Line 4: 1 missing (FC12) | blocks=4;;;0 ob=1;;;0 fb=1;;;0 fc=0;;;0 db=2;;;0 "
         "sfb=0;;;0 sfc=0;;;0 sdb=0;;;0 not_in_profile=0;0;;0 missing=1;;0;0 changed=0;;0;0 not_verified=0;0;;0\n"
         "FC12: missing (* FC.12: Valves)\n",
         2},
        {"changed block",
         ReplaceFirst(Controller, "checksum=1A2B", "checksum=1A2C"),
         {" | changed: OB1 (checksum 1A2B -> 1A2C)", {}, Counts({0, 0, 1, 0}, {1, 1, 1, 2, 0, 0, 0})},
         "MORVASET CRITICAL - Line 4: 1 changed (OB1 (checksum 1A2B -> 1A2C)) | " +
             ReplaceFirst(CleanPerformance, "changed=0", "changed=1") + "\nOB1: changed (checksum 1A2B -> 1A2C)\n",
         2},
        {"block not verified",
         Controller + "fault refuse info DB 10 D209\n",
         {" | not verified: DB10",
          {"Block-Info DB 10: SPS CPU : Item not available"},
          Counts({0, 0, 0, 1}, {1, 1, 1, 2, 0, 0, 0})},
         "MORVASET WARNING - Line 4: 1 not verified (DB10) | " +
             ReplaceFirst(CleanPerformance, "not_verified=0", "not_verified=1") +
             "\nDB10: not verified (Block-Info DB 10: SPS CPU : Item not available)\n",
         1},
        {"refused type",
         Controller + "fault refuse list FB D209\n",
         {"",
          {"List Blocks of Type FB: SPS CPU : Item not available"},
          Counts({0, 0, 0, 0}, {1, -1, 1, 2, 0, 0, 0}),
          true},
         "MORVASET UNKNOWN - Line 4: 1 type not listed (FB) - List Blocks of Type FB: SPS CPU : Item not available | "
         "blocks=4;;;0 ob=1;;;0 fc=1;;;0 db=2;;;0 sfb=0;;;0 "
         "sfc=0;;;0 sdb=0;;;0 not_in_profile=0;0;;0 missing=0;;0;0 changed=0;;0;0 not_verified=0;0;;0\n"
         "FB: not listed (List Blocks of Type FB: SPS CPU : Item not available)\n",
         3},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        ExpectInEachDialect(Profile, c.Controller, {"ALL,"}, Purpose, c.Document);
        const RunOutcome plugin = RunAgainstController("Plugin", Profile, c.Controller, {"ALL,"});
        EXPECT_EQ(plugin.Document, c.Plugin);
        EXPECT_EQ(plugin.ExitStatus, c.PluginExit);
    }
}

// NoChk compares nothing: the counts alone, whatever the profile says.
TEST(AllTypes, NoCheckCountsOnly) {
    const std::string controller = Controller + "block DB 20 \"NEW\" \"\" \"\"\n";
    ExpectInEachDialect(Profile, controller, {"ALL,NoChk"}, "Edit/Modify for ALL,NoChk",
                        {"", {}, TypeCounts({1, 1, 1, 3, 0, 0, 0})});
    const RunOutcome plugin = RunAgainstController("Plugin", Profile, controller, {"ALL,NoChk"});
    EXPECT_EQ(plugin.Document,
              "MORVASET OK - Line 4: 6 blocks listed | blocks=6;;;0 ob=1;;;0 fb=1;;;0 fc=1;;;0 db=3;;;0 sfb=0;;;0 "
              "sfc=0;;;0 sdb=0;;;0\n");
    EXPECT_EQ(plugin.ExitStatus, 0);
}

std::string Requests(const std::vector<std::string>& requests) {
    std::string lines;
    for (const std::string& request : requests) lines += "127.0.0.34 1 " + request + "\n";
    return lines;
}

// One connection: the clock, the counts once, a list per type with blocks,
// and a block information read per fingerprinted block alone; none without
// fingerprint lines, new blocks or not, nor with NoChk.
TEST(AllTypes, OneConnectionAndOnlyTheReadsItNeeds) {
    const RunOutcome outcome = RunAgainstController("Xml", Profile, Controller, {"ALL,"});
    EXPECT_EQ(outcome.Requests, Requests({"setup", "clock", "block-counts", "block-list OB", "block-list FB",
                                          "block-list FC", "block-list DB", "block-info OB 1", "block-info DB 10"}));
    EXPECT_EQ(outcome.Trace,
              Lines(Join({ConnectedTraceStart("A.Prf ALL, Profiler.Prf", "127.0.0.34"),
                          {"hh:mm:ss PDU Date/Time: 15.12.26 10:30", "hh:mm:ss SPS List Blocks in AG: OK",
                           "hh:mm:ss SPS List Blocks of Type OB: OK", "hh:mm:ss SPS List Blocks of Type FB: OK",
                           "hh:mm:ss SPS List Blocks of Type FC: OK", "hh:mm:ss SPS List Blocks of Type DB: OK",
                           "hh:mm:ss SPS List Blocks of Type SFB: OK", "hh:mm:ss SPS List Blocks of Type SFC: OK",
                           "hh:mm:ss SPS List Blocks of Type SDB: OK", "hh:mm:ss SPS Block-Info OB 1: OK",
                           "hh:mm:ss SPS Block-Info DB 10: OK", "hh:mm:ss SPS Ending Connection..."}})));

    const std::string lists = Requests(
        {"setup", "clock", "block-counts", "block-list OB", "block-list FB", "block-list FC", "block-list DB"});
    const std::string newBlocks = Controller + "block DB 20 \"NEW\" \"\" \"\"\nblock FC 3 \"\" \"\" \"\"\n";
    EXPECT_EQ(RunAgainstController("Plugin", ProfileHead, newBlocks, {"ALL,"}).Requests, lists);
    EXPECT_EQ(RunAgainstController("Xml", Profile, newBlocks, {"ALL,NoChk"}).Requests, lists);
}

}  // namespace
}  // namespace e2e
