// Changed blocks: a block's information checked on every scan against its
// fingerprint line in the profile; whole documents.
#include <gtest/gtest.h>

#include <cctype>
#include <cstdlib>

#include "e2e/controller_run.h"
#include "e2e/expected_output.h"
#include "e2e/peer_process.h"
#include "e2e/sandbox.h"
#include "e2e/sensor_process.h"
#include "e2e/simulated_controller.h"

namespace e2e {
namespace {

const std::string SummaryOn = "Summary=On\r\n";
const std::string ProfileHead =
    "IP-Addr....: 127.0.0.52\r\nSPS-Rack...: 0\r\nSPS-Slot...: 2\r\nDescription: Line 2\r\n"
    "* OB.1: Main cycle\r\n* FC.12: Valves\r\n* DB.10: Recipes\r\n* DB.11: Motors\r\n* DB.12: Alarms\r\n";
const std::string ControllerHead = "address 127.0.0.52\nclock 2026-12-15 10:30:45\npdu 240\n";

// The blocks as the controller holds them when the baseline is taken, each
// field named (a block line's fields follow its three texts).
const std::string Ob1Fields =
    "checksum=1A2B code=2024-03-01T08:15:00 interface=2024-02-11 load=900 mc7=700 local=20 sbb=10 version=1.1 "
    "language=STL flags=01";
const std::string Fc12Fields =
    "checksum=0C12 code=2024-04-02 interface=2024-04-01 load=300 mc7=200 local=6 sbb=0 version=0.1 language=LAD "
    "flags=01";
const std::string DbFields =
    "checksum=D000 code=2024-05-05 interface=2024-05-04 load=1234 mc7=1000 local=0 sbb=20 version=1.1 language=DB "
    "flags=01";

std::string Block(const std::string& type, int number, const std::string& texts, const std::string& fields) {
    return "block " + type + " " + std::to_string(number) + " " + texts + " " + fields + "\n";
}

std::string Controller(const std::string& ob1 = Ob1Fields, const std::string& fc12 = Fc12Fields,
                       const std::string& db10 = DbFields, const std::string& more = "") {
    return ControllerHead + Block("OB", 1, "\"MAIN\" \"PROG\" \"ME\"", ob1) + Block("FC", 12, "\"\" \"\" \"\"", fc12) +
           Block("DB", 10, "\"\" \"\" \"\"", db10) + Block("DB", 11, "\"\" \"\" \"\"", DbFields) +
           Block("DB", 12, "\"\" \"\" \"\"", DbFields) + more;
}

// The fingerprint lines of the baseline, as the capture writes them.
const std::string Fingerprints =
    "= OB.1: code 2024-03-01, interface 2024-02-11, checksum 1A2B, load 900, mc7 700, local 20, sbb 10, "
    "version 1.1, language STL, flags 01, name \"MAIN\", family \"PROG\", author \"ME\"\r\n"
    "= FC.12: code 2024-04-02, interface 2024-04-01, checksum 0C12, load 300, mc7 200, local 6, sbb 0, "
    "version 0.1, language LAD, flags 01, name \"\", family \"\", author \"\"\r\n"
    "= DB.10: code 2024-05-05, interface 2024-05-04, checksum D000, load 1234, mc7 1000, local 0, sbb 20, "
    "version 1.1, language DB, flags 01, name \"\", family \"\", author \"\"\r\n"
    "= DB.11: code 2024-05-05, interface 2024-05-04, checksum D000, load 1234, mc7 1000, local 0, sbb 20, "
    "version 1.1, language DB, flags 01, name \"\", family \"\", author \"\"\r\n"
    "= DB.12: code 2024-05-05, interface 2024-05-04, checksum D000, load 1234, mc7 1000, local 0, sbb 20, "
    "version 1.1, language DB, flags 01, name \"\", family \"\", author \"\"\r\n";
const std::string Profile = ProfileHead + Fingerprints;

std::vector<std::string> Summary(int changed, int notVerified) {
    return Join({XmlLimitChannel("Blocks not in profile", 0, "LimitMaxWarning", NotInProfileMessage),
                 XmlLimitChannel("Profile blocks missing", 0, "LimitMaxError", MissingMessage),
                 XmlLimitChannel("Blocks changed", changed, "LimitMaxError", ChangedMessage),
                 XmlLimitChannel("Blocks not verified", notVerified, "LimitMaxWarning", NotVerifiedMessage)});
}

std::vector<std::string> Head(const std::string& type, const std::string& names) {
    return {"", "<Prtg>", "", "<Text>(SPS) Line 2: Check/Verify Blocks for " + type + names + "</Text>"};
}
// The same for a run whose errors make it one.
std::vector<std::string> ErrorHead(const std::string& type, const std::string& text) {
    return {"", "<Prtg>", "", "<Error>1</Error>",
            "<Text>(SPS) Line 2: Check/Verify Blocks for " + type + text + "</Text>"};
}
const std::vector<std::string> Foot = {"", "</Prtg>", ""};

std::vector<std::string> DataBlocks(const std::string& db10, const std::string& db11, const std::string& db12) {
    return Join({XmlChannel("DB10: Recipes", "10", db10), XmlChannel("DB11: Motors", "11", db11),
                 XmlChannel("DB12: Alarms", "12", db12)});
}

// Captures Line2.Prf in the sandbox anew (the words after its name) and
// takes the new profile as Line2.Prf; standard error with LF line ends.
std::string CaptureLine2(const Sandbox& box, std::vector<std::string> words) {
    words.insert(words.begin(), "Line2.Prf");
    words.insert(words.end(), {"-o", "New.Prf"});
    const SensorResult result = RunCaptureIn(box.Path(), words);
    EXPECT_EQ(result.ExitStatus, 0) << result.ErrorOutput;
    box.WriteFile("Line2.Prf", ReadWholeFile(box / "New.Prf"));
    std::string messages = result.ErrorOutput;
    std::erase(messages, '\r');
    return messages;
}

// The document of a scan of Line2.Prf in the sandbox, its trace in Profiler.Trc.
std::string ScanLine2(const Sandbox& box, const std::string& type) {
    const SensorResult result = RunSensorIn(box.Path(), {"Line2.Prf", type, "Profiler.Prf"});
    EXPECT_EQ(result.ExitStatus, 0);
    return result.Output;
}

std::string ScanDocument(const std::string& type, const std::string& names, int changed,
                         const std::vector<std::string>& channels) {
    return Lines(Join({Head(type, names), Summary(changed, 0), channels, Foot}));
}

// The trace lines of one run that name the fields that moved.
std::vector<std::string> ChangedLines(const std::string& trace) {
    std::vector<std::string> lines;
    for (std::size_t at = trace.find("SPS Changed: "); at != std::string::npos;
         at = trace.find("SPS Changed: ", at + 1)) {
        lines.push_back(trace.substr(at, trace.find('\r', at) - at));
    }
    return lines;
}

// Nothing changed: every block (Done), every count 0, no trace line of a change.
TEST(ChangedBlocks, AnUnchangedControllerIsClean) {
    const struct {
        std::string Type;
        std::vector<std::string> Channels;
    } cases[] = {
        {"OB,", XmlChannel("OB1: Main cycle", "1", "(Done)")},
        {"FC,", XmlChannel("FC12: Valves", "12", "(Done)")},
        {"DB,", DataBlocks("(Done)", "(Done)", "(Done)")},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Type);
        const RunOutcome outcome = RunAgainstController("Xml", Profile, Controller(), {c.Type}, SummaryOn);
        ExpectWholeXml(outcome, Join({Head(c.Type, ""), Summary(0, 0), c.Channels, Foot}));
        EXPECT_TRUE(ChangedLines(outcome.Trace).empty()) << outcome.Trace;
        // Without a hash field no block is uploaded.
        EXPECT_EQ(outcome.Requests.find("upload"), std::string::npos) << outcome.Requests;
    }
}

// West of Greenwich, with daylight saving (written as Windows takes it too):
// the days are the ones the answers carry, so the baseline holds.
TEST(ChangedBlocks, AFingerprintDoesNotDependOnTheTimeZone) {
    const char* const zone = std::getenv("TZ");
    const std::string before = zone ? zone : "";
    setenv("TZ", "EST5EDT", 1);
    const RunOutcome outcome = RunAgainstController("Xml", Profile, Controller(), {"OB,"}, SummaryOn);
    if (zone) setenv("TZ", before.c_str(), 1);
    else unsetenv("TZ");
    ExpectWholeXml(outcome, Join({Head("OB,", ""), Summary(0, 0), XmlChannel("OB1: Main cycle", "1", "(Done)"), Foot}));
}

// Each field alone changed on the controller: the block's unit says
// Changed!, the summary counts it and names it, the trace names the field.
TEST(ChangedBlocks, EachFieldAloneShows) {
    const struct {
        std::string From;
        std::string To;
        std::string Trace;
    } cases[] = {
        {"checksum=D000", "checksum=D001", "checksum D000 -> D001"},
        {"code=2024-05-05", "code=2024-05-06", "code 2024-05-05 -> 2024-05-06"},
        {"interface=2024-05-04", "interface=2025-01-31", "interface 2024-05-04 -> 2025-01-31"},
        {"load=1234", "load=1236", "load 1234 -> 1236"},
        {"mc7=1000", "mc7=1002", "mc7 1000 -> 1002"},
        {"local=0", "local=2", "local 0 -> 2"},
        {"sbb=20", "sbb=22", "sbb 20 -> 22"},
        {"version=1.1", "version=1.2", "version 1.1 -> 1.2"},
        {"language=DB", "language=SCL", "language DB -> SCL"},
        {"flags=01", "flags=09", "flags 01 -> 09"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.To);
        const std::string controller = Controller(Ob1Fields, Fc12Fields, ReplaceFirst(DbFields, c.From, c.To));
        const RunOutcome outcome = RunAgainstController("Xml", Profile, controller, {"DB,"}, SummaryOn);
        ExpectWholeXml(outcome, Join({Head("DB,", " | changed: DB10 (" + Replaced(c.Trace, ">", "&gt;") + ")"),
                                      Summary(1, 0), DataBlocks("Changed!", "(Done)", "(Done)"), Foot}));
        EXPECT_EQ(ChangedLines(outcome.Trace), std::vector<std::string>{"SPS Changed: DB.10: " + c.Trace});
    }
}

// A header text that changed shows in the block's name field; the time of
// day of a code stamp does not reach the client, so it cannot show.
TEST(ChangedBlocks, HeaderTextsShowTheTimeOfDayDoesNot) {
    const std::string renamed = ReplaceFirst(Controller(), "\"MAIN\" \"PROG\"", "\"MAIN2\" \"PROG\"");
    RunOutcome outcome = RunAgainstController("Xml", Profile, renamed, {"OB,"}, SummaryOn);
    ExpectWholeXml(outcome, Join({Head("OB,", " | changed: OB1 (name \"MAIN\" -&gt; \"MAIN2\")"), Summary(1, 0),
                                  XmlChannel("OB1: Main cycle", "1", "Changed!"), Foot}));
    EXPECT_EQ(ChangedLines(outcome.Trace), std::vector<std::string>{"SPS Changed: OB.1: name \"MAIN\" -> \"MAIN2\""});

    const std::string later = Controller(ReplaceFirst(Ob1Fields, "T08:15:00", "T17:45:30"));
    outcome = RunAgainstController("Xml", Profile, later, {"OB,"}, SummaryOn);
    ExpectWholeXml(outcome, Join({Head("OB,", ""), Summary(0, 0), XmlChannel("OB1: Main cycle", "1", "(Done)"), Foot}));
}

// Three data blocks changed in three ways: exactly those channels, the count
// with its error limit, the names in the text. The same changes on blocks of
// three types show in each type's own scan.
TEST(ChangedBlocks, ThreeChangesAtOnce) {
    std::string controller =
        ControllerHead + Block("DB", 10, "\"\" \"\" \"\"", ReplaceFirst(DbFields, "D000", "D0FF")) +
        Block("DB", 11, "\"\" \"\" \"\"", ReplaceFirst(DbFields, "code=2024-05-05", "code=2024-06-01")) +
        Block("DB", 12, "\"\" \"\" \"\"", ReplaceFirst(DbFields, "load=1234", "load=1300"));
    RunOutcome outcome = RunAgainstController("Xml", Profile, controller, {"DB,"}, SummaryOn);
    ExpectWholeXml(outcome, Join({Head("DB,",
                                       " | changed: DB10 (checksum D000 -&gt; D0FF), DB11 (code 2024-05-05 -&gt; "
                                       "2024-06-01), DB12 (load 1234 -&gt; 1300)"),
                                  Summary(3, 0), DataBlocks("Changed!", "Changed!", "Changed!"), Foot}));
    EXPECT_EQ(ChangedLines(outcome.Trace),
              (std::vector<std::string>{"SPS Changed: DB.10: checksum D000 -> D0FF",
                                        "SPS Changed: DB.11: code 2024-05-05 -> 2024-06-01",
                                        "SPS Changed: DB.12: load 1234 -> 1300"}));

    controller =
        Controller(ReplaceFirst(Ob1Fields, "1A2B", "1A2C"), ReplaceFirst(Fc12Fields, "2024-04-02", "2024-04-03"),
                   ReplaceFirst(DbFields, "load=1234", "load=1240"));
    const struct {
        std::string Type;
        std::string Names;
        std::vector<std::string> Channels;
        std::string Trace;
    } cases[] = {
        {"OB,", " | changed: OB1 (checksum 1A2B -&gt; 1A2C)", XmlChannel("OB1: Main cycle", "1", "Changed!"),
         "SPS Changed: OB.1: checksum 1A2B -> 1A2C"},
        {"FC,", " | changed: FC12 (code 2024-04-02 -&gt; 2024-04-03)", XmlChannel("FC12: Valves", "12", "Changed!"),
         "SPS Changed: FC.12: code 2024-04-02 -> 2024-04-03"},
        {"DB,", " | changed: DB10 (load 1234 -&gt; 1240)", DataBlocks("Changed!", "(Done)", "(Done)"),
         "SPS Changed: DB.10: load 1234 -> 1240"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Type);
        outcome = RunAgainstController("Xml", Profile, controller, {c.Type}, SummaryOn);
        ExpectWholeXml(outcome, Join({Head(c.Type, c.Names), Summary(1, 0), c.Channels, Foot}));
        EXPECT_EQ(ChangedLines(outcome.Trace), std::vector<std::string>{c.Trace});
    }
}

// A block whose information the controller refuses cannot be verified: its
// error stays, the warning channel counts it. Without the summary only the
// units tell in Xml; Statistic writes the summary channels too and names the
// changed block in its header text.
TEST(ChangedBlocks, RefusedInformationAndTheOtherDialects) {
    const std::string refusing = Controller() + "fault refuse info DB 11 D209\n";
    ExpectWholeXml(RunAgainstController("Xml", Profile, refusing, {"DB,"}, SummaryOn),
                   Join({Head("DB,", " | not verified: DB11 - Block-Info DB 11: SPS CPU : Item not available"),
                         Summary(0, 1), DataBlocks("(Done)", "(Done)", "(Done)"), Foot}));

    const std::string changed = Controller(Ob1Fields, Fc12Fields, ReplaceFirst(DbFields, "D000", "D001"));
    ExpectWholeXml(RunAgainstController("Xml", Profile, changed, {"DB,"}),
                   Join({Head("DB,", ""), DataBlocks("Changed!", "(Done)", "(Done)"), Foot}));
    const RunOutcome statistic = RunAgainstController("Statistic", Profile, changed, {"DB,"}, SummaryOn);
    EXPECT_NE(statistic.Document.find("Changed!"), std::string::npos) << statistic.Document;
    EXPECT_NE(statistic.Document.find("\r\nStatistic.Blocks_changed: 1\r\n"), std::string::npos) << statistic.Document;
    EXPECT_TRUE(statistic.Document.starts_with(
        "# (SPS) Line 2: Check/Verify Blocks for DB, | changed: DB10 (checksum D000 -> D001)\r\n"))
        << statistic.Document;
}

// The whole round as an admin goes it, in a UTF-8 profile with a header text
// beyond ASCII: the capture takes the baseline, a scan is clean, three
// blocks are changed on the controller (no restart), each type's scan names
// its block, the change is accepted with --refresh, and the next scans are
// clean again.
TEST(ChangedBlocks, BaselineChangeRefreshAndCleanAgain) {
    Sandbox box;
    box.WriteFile("Morvaset.ini", SummaryOn);
    const std::string address = "address 127.0.0.53\nclock 2026-12-15 10:30:45\npdu 240\n";
    const auto configuration = [&](const std::string& ob1, const std::string& fc12, const std::string& db10) {
        return address + Block("OB", 1, "\"MAIN\" \"PROG\" \"ME\"", ob1) + Block("FC", 12, "\"\" \"\" \"\"", fc12) +
               Block("DB", 10, "\"F\\xF6RDER\" \"\" \"\"", db10);
    };
    const std::unique_ptr<PeerProcess> controller = StartSimulator(box, configuration(Ob1Fields, Fc12Fields, DbFields));
    box.WriteFile("Line2.Prf",
                  "\xEF\xBB\xBFIP-Addr....: 127.0.0.53\r\nSPS-Rack...: 0\r\nSPS-Slot...: 2\r\n"
                  "Description: Line 2\r\n* OB.1: Main cycle\r\n* FC.12: Valves\r\n");
    const auto capture = [&](const std::vector<std::string>& words) { return CaptureLine2(box, words); };
    const auto scan = [&](const std::string& type) { return ScanLine2(box, type); };
    const std::string db10 = "DB10: F&#246;rder";  // the profile's UTF-8 as a character reference

    capture({"OB,FC,DB"});
    EXPECT_EQ(scan("OB,"), ScanDocument("OB,", "", 0, XmlChannel("OB1: Main cycle", "1", "(Done)")));
    EXPECT_EQ(scan("FC,"), ScanDocument("FC,", "", 0, XmlChannel("FC12: Valves", "12", "(Done)")));
    EXPECT_EQ(scan("DB,"), ScanDocument("DB,", "", 0, XmlChannel(db10, "10", "(Done)")));

    ASSERT_TRUE(controller->Reload(
        {{box / "controller.conf",
          configuration(ReplaceFirst(Ob1Fields, "1A2B", "1A2C"), ReplaceFirst(Fc12Fields, "2024-04-02", "2024-04-03"),
                        ReplaceFirst(DbFields, "load=1234", "load=1240"))}}));
    EXPECT_EQ(scan("OB,"), ScanDocument("OB,", " | changed: OB1 (checksum 1A2B -&gt; 1A2C)", 1,
                                        XmlChannel("OB1: Main cycle", "1", "Changed!")));
    EXPECT_EQ(scan("FC,"), ScanDocument("FC,", " | changed: FC12 (code 2024-04-02 -&gt; 2024-04-03)", 1,
                                        XmlChannel("FC12: Valves", "12", "Changed!")));
    EXPECT_EQ(scan("DB,"),
              ScanDocument("DB,", " | changed: DB10 (load 1234 -&gt; 1240)", 1, XmlChannel(db10, "10", "Changed!")));

    const std::string refreshed = capture({"OB,FC,DB", "--refresh"});
    for (const std::string moved :
         {"OB.1: checksum 1A2B -> 1A2C", "FC.12: code 2024-04-02 -> 2024-04-03", "DB.10: load 1234 -> 1240"}) {
        EXPECT_NE(refreshed.find(moved), std::string::npos) << refreshed;
    }
    EXPECT_EQ(scan("OB,"), ScanDocument("OB,", "", 0, XmlChannel("OB1: Main cycle", "1", "(Done)")));
    EXPECT_EQ(scan("FC,"), ScanDocument("FC,", "", 0, XmlChannel("FC12: Valves", "12", "(Done)")));
    EXPECT_EQ(scan("DB,"), ScanDocument("DB,", "", 0, XmlChannel(db10, "10", "(Done)")));
}

// The code hashes of FC 12's code as the simulated controller makes it
// (200 bytes from its code seed), worked out apart from the programs: what
// lines with the field "hash" record.
const std::string Fc12Hash = "50e5af6115b14724caec172236c873fd7aa4488c83e32b2d103da6995fad67d8";
const std::string Fc12HashOfSeed7 = "e681d3b6944f7a69902f6b4bb48a25b08b98cd2c07285932b682167a8a0140ca";
// The hashes of all its upload after the header (its code, then its trailer:
// three empty texts, version 0.1, checksum 0C12): what the capture records
// with --hash ("upload-hash").
const std::string Fc12UploadHash = "a7793a09cf22bcf4bc0197c7db7e2e3ae715dc954ed56e182dd81a496e146bc7";
const std::string Fc12UploadHashOfSeed7 = "45fcda904b3c976c933f2c3ccdff5cb8c6cbf581874c4f679b56e4f0ae10fcb5";
const std::string Fc12Line =
    "= FC.12: code 2024-04-02, interface 2024-04-01, checksum 0C12, load 300, mc7 200, local 6, sbb 0, "
    "version 0.1, language LAD, flags 01, name \"\", family \"\", author \"\"";
const std::string HashedProfile = ReplaceFirst(Profile, Fc12Line, Fc12Line + ", hash " + Fc12Hash);

// The code replaced under the same header: every field the block
// information gives stays, only the code hash shows it. Only the block with
// a hash is uploaded, once per scan, after its information.
TEST(ChangedBlocks, CodeChangedUnderTheSameHeaderShowsByItsHash) {
    const struct {
        std::string Seed;
        int Changed;
        std::string Unit;
        std::vector<std::string> Trace;
    } cases[] = {
        {"", 0, "(Done)", {}},
        {" code-seed=7", 1, "Changed!", {"SPS Changed: FC.12: code hash " + Fc12Hash + " -> " + Fc12HashOfSeed7}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Seed);
        const RunOutcome outcome =
            RunAgainstController("Xml", HashedProfile, Controller(Ob1Fields, Fc12Fields + c.Seed), {"FC,"}, SummaryOn);
        ExpectWholeXml(outcome, Join({Head("FC,", c.Changed ? " | changed: FC12 (code hash)" : ""),
                                      Summary(c.Changed, 0), XmlChannel("FC12: Valves", "12", c.Unit), Foot}));
        EXPECT_EQ(ChangedLines(outcome.Trace), c.Trace);
        EXPECT_NE(outcome.Trace.find("SPS Block-Info FC 12: OK\r\nhh:mm:ss SPS Upload FC 12: OK\r\n"),
                  std::string::npos)
            << outcome.Trace;
        EXPECT_NE(outcome.Requests.find("block-info FC 12\n127.0.0.52 1 upload-start FC 12\n"), std::string::npos)
            << outcome.Requests;
        EXPECT_EQ(outcome.Requests.find("upload-start OB"), std::string::npos) << outcome.Requests;
    }
}

// The round of a profile with code hashes: the baseline captured with
// --hash (the code blocks hashed, the data block not), clean scans, FC 12's
// code replaced under the same header, Changed! with Blocks changed = 1 on
// the next scan, the change accepted with --refresh, clean again.
TEST(ChangedBlocks, HashedBaselineCodeChangedRefreshAndCleanAgain) {
    Sandbox box;
    box.WriteFile("Morvaset.ini", SummaryOn);
    const std::unique_ptr<PeerProcess> controller = StartSimulator(box, Controller());
    box.WriteFile("Line2.Prf", ProfileHead);
    const auto capture = [&](const std::vector<std::string>& words) { return CaptureLine2(box, words); };
    const auto scan = [&](const std::string& type) { return ScanLine2(box, type); };
    const std::vector<std::string> fc12 = XmlChannel("FC12: Valves", "12", "(Done)");

    const std::string baseline = capture({"OB,FC,DB", "--hash"});
    EXPECT_NE(baseline.find("FC: 1 block, 0 new reference lines, 0 without text, 1 fingerprint line added, 0 changed, "
                            "1 hashed\n"),
              std::string::npos)
        << baseline;
    const std::string profile = ReadWholeFile(box / "Line2.Prf");
    EXPECT_NE(profile.find(Fc12Line + ", upload-hash " + Fc12UploadHash + "\r\n"), std::string::npos) << profile;
    EXPECT_NE(profile.find("author \"ME\", upload-hash "), std::string::npos) << profile;
    EXPECT_EQ(
        profile.find("= DB.10: code 2024-05-05, interface 2024-05-04, checksum D000, load 1234, mc7 1000, local 0, "
                     "sbb 20, version 1.1, language DB, flags 01, name \"\", family \"\", author \"\"\r\n"),
        profile.find("= DB.10:"))
        << profile;
    EXPECT_EQ(scan("FC,"), ScanDocument("FC,", "", 0, fc12));
    EXPECT_EQ(scan("OB,"), ScanDocument("OB,", "", 0, XmlChannel("OB1: Main cycle", "1", "(Done)")));

    ASSERT_TRUE(controller->Reload({{box / "controller.conf", Controller(Ob1Fields, Fc12Fields + " code-seed=7")}}));
    EXPECT_EQ(scan("FC,"),
              ScanDocument("FC,", " | changed: FC12 (upload hash)", 1, XmlChannel("FC12: Valves", "12", "Changed!")));
    EXPECT_EQ(
        ChangedLines(ReadWholeFile(box / "Profiler.Trc")),
        std::vector<std::string>{"SPS Changed: FC.12: upload hash " + Fc12UploadHash + " -> " + Fc12UploadHashOfSeed7});
    EXPECT_EQ(scan("OB,"), ScanDocument("OB,", "", 0, XmlChannel("OB1: Main cycle", "1", "(Done)")));

    const std::string refreshed = capture({"FC", "--refresh"});
    EXPECT_NE(refreshed.find("FC.12: upload hash " + Fc12UploadHash + " -> " + Fc12UploadHashOfSeed7 + "\n"),
              std::string::npos)
        << refreshed;
    EXPECT_EQ(scan("FC,"), ScanDocument("FC,", "", 0, fc12));
}

// What a refresh says of a line whose hash covered the code alone.
const std::string HashReplaced = "hash (the code alone) replaced by upload-hash (code, interface and trailer)";

// The one accept command, in place, after each kind of change at once: a
// header field of DB 10 moved, a new FC 13 in a profile that hashes FCs
// (hashed without being asked), DB 12 gone. The old profile is kept as the
// backup, the next scans are clean, a later change of FC 13's code under the
// same header is caught by the hash the accept gave it, and the change log
// names each block.
TEST(ChangedBlocks, AcceptInPlaceThenCleanThenALaterCodeChangeCaught) {
    Sandbox box;
    box.WriteFile("Morvaset.ini", SummaryOn);
    const auto configuration = [](const std::string& fc13Seed) {
        return ControllerHead + Block("OB", 1, "\"MAIN\" \"PROG\" \"ME\"", Ob1Fields) +
               Block("FC", 12, "\"\" \"\" \"\"", Fc12Fields) +
               Block("FC", 13, "\"DOSE\" \"\" \"\"", Fc12Fields + fc13Seed) +
               Block("DB", 10, "\"\" \"\" \"\"", ReplaceFirst(DbFields, "load=1234", "load=1240")) +
               Block("DB", 11, "\"\" \"\" \"\"", DbFields);
    };
    const std::unique_ptr<PeerProcess> controller = StartSimulator(box, configuration(""));
    box.WriteFile("Line2.Prf", HashedProfile);

    const SensorResult accept = RunCaptureIn(box.Path(), {"Line2.Prf", "OB,FC,DB,", "--refresh"});
    EXPECT_EQ(accept.ExitStatus, 0) << accept.ErrorOutput;
    EXPECT_EQ(accept.Output, "");
    const std::string accepted = ReadWholeFile(box / "Line2.Prf");
    const std::string hashField = ", upload-hash ";
    const std::size_t hashAt = accepted.find(hashField, accepted.find("= FC.13: "));
    ASSERT_NE(hashAt, std::string::npos) << accepted;
    const std::string fc13Hash = accepted.substr(hashAt + hashField.size(), 64);
    const std::string db10Line =
        "= DB.10: code 2024-05-05, interface 2024-05-04, checksum D000, load 1234, mc7 1000, local 0, sbb 20, "
        "version 1.1, language DB, flags 01, name \"\", family \"\", author \"\"";
    const std::string db12Line = ReplaceFirst(db10Line, "DB.10", "DB.12");
    EXPECT_EQ(
        accepted,
        ReplaceFirst(
            ReplaceFirst(ReplaceFirst(ReplaceFirst(HashedProfile, ", hash " + Fc12Hash, hashField + Fc12UploadHash),
                                      db10Line, ReplaceFirst(db10Line, "1234", "1240")),
                         "* DB.12: Alarms\r\n", ""),
            db12Line + "\r\n", "") +
            Lines({"# FC blocks captured from the controller", "* FC.13: Dose",
                   ReplaceFirst(ReplaceFirst(Fc12Line, "FC.12", "FC.13"), "name \"\"", "name \"DOSE\"") + hashField +
                       fc13Hash}));
    EXPECT_EQ(ReadWholeFile(box / "Line2.Prf.bak"), HashedProfile);
    std::string messages = accept.ErrorOutput;
    std::erase(messages, '\r');
    const std::string profilePath = WindowsFormOf(box.Path()) + "\\Line2.Prf";
    EXPECT_EQ(
        messages,
        "OB: 1 block, 0 new reference lines, 0 without text, 0 fingerprint lines added, 0 changed\n"
        "FC.12: " +
            HashReplaced +
            "\n"
            "FC: 2 blocks, 1 new reference line, 0 without text, 1 fingerprint line added, 1 changed, 2 hashed\n"
            "DB.10: load 1234 -> 1240\n"
            "DB.12: line removed, the block is not on the controller: * DB.12: Alarms\n"
            "DB.12: line removed, the block is not on the controller: " +
            db12Line +
            "\n"
            "DB: 2 blocks, 0 new reference lines, 0 without text, 0 fingerprint lines added, 1 changed, 2 lines of "
            "blocks not on the controller removed\n" +
            (UnderWine() ? "MorvasetCapture.exe" : "morvaset-capture") + ": profile accepted: " + profilePath +
            " (the one before is " + profilePath + ".bak)\n");

    const std::vector<std::string> fc12 = XmlChannel("FC12: Valves", "12", "(Done)");
    EXPECT_EQ(ScanLine2(box, "OB,"), ScanDocument("OB,", "", 0, XmlChannel("OB1: Main cycle", "1", "(Done)")));
    EXPECT_EQ(ScanLine2(box, "FC,"),
              ScanDocument("FC,", "", 0, Join({fc12, XmlChannel("FC13: Dose", "13", "(Done)")})));
    EXPECT_EQ(
        ScanLine2(box, "DB,"),
        ScanDocument("DB,", "", 0,
                     Join({XmlChannel("DB10: Recipes", "10", "(Done)"), XmlChannel("DB11: Motors", "11", "(Done)")})));

    ASSERT_TRUE(controller->Reload({{box / "controller.conf", configuration(" code-seed=7")}}));
    EXPECT_EQ(ScanLine2(box, "FC,"), ScanDocument("FC,", " | changed: FC13 (upload hash)", 1,
                                                  Join({fc12, XmlChannel("FC13: Dose", "13", "Changed!")})));

    EXPECT_EQ(LogWithoutTimeAndUser(ReadWholeFile(box / "Morvaset-Changes.log")),
              "Line2.Prf\tFC.12\tchanged " + HashReplaced +
                  "\r\nLine2.Prf\tFC.13\tadded\r\n"
                  "Line2.Prf\tDB.10\tchanged load 1234 -> 1240\r\n"
                  "Line2.Prf\tDB.12\tremoved\r\n");
}

// An upload the controller refuses leaves the block not verified, with its
// error; an upload whose answers do not fit together ends the questions as
// any broken answer does (nothing summed up); one slower than the run budget
// is cut off by it. Each run ends in time with a whole document.
TEST(ChangedBlocks, RefusedAndRogueUploads) {
    const std::vector<std::string> done = XmlChannel("FC12: Valves", "12", "(Done)");
    const std::vector<std::string> broken =
        Join({ErrorHead("FC,", " - Upload FC 12: SPS CLI : Upload answers broken - 1 block not read"), done, Foot});
    const struct {
        std::string Fault;
        std::vector<std::string> Document;
    } cases[] = {
        {"fault refuse upload FC 12 D241\n",
         Join({Head("FC,",
                    " | not verified: FC12 - Upload FC 12: SPS CPU : Function not authorized for current "
                    "protection level"),
               Summary(0, 1), done, Foot})},
        {"fault rogue wrong-upload-id\n", broken},
        {"fault rogue upload-slice-too-many\n", broken},
        {"fault rogue lying-upload-length\n", broken},
        {"fault rogue endless-upload\n", broken},
        {"fault rogue upload-other-block\n",
         Join({ErrorHead("FC,", " - Upload FC 12: SPS CLI : Answer out of step - 1 block not read"), done, Foot})},
        // Seven slices of 40 bytes, 0.2 s an answer: the budget ends the upload.
        {"fault upload-slice 40\nfault delay-us 200000\n",
         Join({ErrorHead("FC,", " | not verified: FC12 - Run budget of 2 s used up: 1 block not read"), Summary(0, 1),
               done, Foot})},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Fault);
        const RunOutcome outcome =
            RunAgainstController("Xml", HashedProfile, Controller() + c.Fault, {"FC,"}, SummaryOn + "RunBudget=2\r\n");
        ExpectWholeXml(outcome, c.Document);
        // Wine or valgrind add their own start to the budget's 2 s.
        EXPECT_LT(outcome.Seconds, std::getenv("MORVASET_LAUNCHER") ? 30 : 2.5);
    }
}

// The plugin's performance data of a data block run of three blocks: the four counts.
std::string PluginCounts(int changed, int notVerified) {
    return "blocks=3;;;0 not_in_profile=0;0;;0 missing=0;;0;0 changed=" + std::to_string(changed) +
           ";;0;0 not_verified=" + std::to_string(notVerified) + ";0;;0";
}

// A fingerprint line that cannot be read leaves its block not verified,
// named with the line's problem, while a change elsewhere still shows; blanks
// and a tab after a line, an upper-case hash, are read and checked. In the
// Xml and the plugin dialects; ,NoChk checks nothing.
TEST(ChangedBlocks, MalformedLinesAreNotVerifiedEditedOnesChecked) {
    const std::string db11Changed = ReplaceFirst(Controller(), "block DB 11 \"\" \"\" \"\" checksum=D000",
                                                 "block DB 11 \"\" \"\" \"\" checksum=D001");
    const std::string db10Changed = Controller(Ob1Fields, Fc12Fields, ReplaceFirst(DbFields, "D000", "D001"));
    const std::string malformed = ReplaceFirst(Profile, "= DB.10: code 2024-05-05,", "= DB.10: code 2024-5-5,");
    const std::string db10Line = "author \"\"\r\n= DB.11:";
    const std::string trailing = ReplaceFirst(Profile, db10Line, "author \"\" \t \r\n= DB.11:");
    const std::string problem = "fingerprint line malformed (code: '2024-5-5' is no value of it)";
    const struct {
        const char* Case;
        std::string Profile;
        std::string Controller;
        std::string Names;
        int Changed;
        int NotVerified;
        std::vector<std::string> Channels;
        std::string Plugin;
        int PluginStatus;
    } cases[] = {
        {"malformed DB 10, DB 11 changed", malformed, db11Changed,
         " | changed: DB11 (checksum D000 -&gt; D001) | not verified: DB10 (" + problem + ")", 1, 1,
         DataBlocks("(Done)", "Changed!", "(Done)"),
         "MORVASET CRITICAL - Line 2: 1 changed (DB11 (checksum D000 -> D001)), 1 not verified (DB10 (" + problem +
             ")) | " + PluginCounts(1, 1) + "\nDB11: changed (checksum D000 -> D001)\nDB10: not verified (" + problem +
             ")\n",
         2},
        {"malformed DB 10, changed too", malformed, db10Changed, " | not verified: DB10 (" + problem + ")", 0, 1,
         DataBlocks("(Done)", "(Done)", "(Done)"),
         "MORVASET WARNING - Line 2: 1 not verified (DB10 (" + problem + ")) | " + PluginCounts(0, 1) +
             "\nDB10: not verified (" + problem + ")\n",
         1},
        {"blanks and a tab after DB 10's line, DB 10 changed", trailing, db10Changed,
         " | changed: DB10 (checksum D000 -&gt; D001)", 1, 0, DataBlocks("Changed!", "(Done)", "(Done)"),
         "MORVASET CRITICAL - Line 2: 1 changed (DB10 (checksum D000 -> D001)) | " + PluginCounts(1, 0) +
             "\nDB10: changed (checksum D000 -> D001)\n",
         2},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Case);
        const RunOutcome outcome = RunAgainstController("Xml", c.Profile, c.Controller, {"DB,"}, SummaryOn);
        ExpectWholeXml(outcome, Join({Head("DB,", c.Names), Summary(c.Changed, c.NotVerified), c.Channels, Foot}));
        const RunOutcome plugin = RunAgainstController("Plugin", c.Profile, c.Controller, {"DB,"});
        EXPECT_EQ(plugin.Document, c.Plugin);
        EXPECT_EQ(plugin.ExitStatus, c.PluginStatus);
    }
    EXPECT_NE(RunAgainstController("Xml", malformed, db10Changed, {"DB,"})
                  .Trace.find("SNS Fingerprint ignored (code: '2024-5-5' is no value of it): = DB.10: code "
                              "2024-5-5, interface"),
              std::string::npos);

    std::string upperHash = Fc12Hash;
    for (char& c : upperHash) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    const std::string upperHashed = ReplaceFirst(HashedProfile, Fc12Hash, upperHash);
    ExpectWholeXml(RunAgainstController("Xml", upperHashed, Controller(Ob1Fields, Fc12Fields + " code-seed=7"), {"FC,"},
                                        SummaryOn),
                   Join({Head("FC,", " | changed: FC12 (code hash)"), Summary(1, 0),
                         XmlChannel("FC12: Valves", "12", "Changed!"), Foot}));

    ExpectWholeXml(RunAgainstController("Xml", malformed, db10Changed, {"DB,NoChk"}, SummaryOn),
                   Join({{"", "<Prtg>", "", "<Text>(SPS) Line 2: Edit/Modify for DB,NoChk</Text>"},
                         Summary(0, 0),
                         DataBlocks("(Done)", "(Done)", "(Done)"),
                         Foot}));
}

// A block whose information looks changed is read again: a damaged first
// answer (a checksum bit flipped) is no change but two reads that differ,
// not verified with that reason; a real change, read alike twice, shows.
TEST(ChangedBlocks, AChangeIsReadTwiceBeforeItShows) {
    const std::string damaged = "fault rogue damaged-info DB 10\n";
    const std::string differ = "two reads of its block information differ";
    const std::string db10Changed = Controller(Ob1Fields, Fc12Fields, ReplaceFirst(DbFields, "D000", "D004"));
    const struct {
        const char* Case;
        std::string Controller;
        std::string Names;
        int Changed;
        int NotVerified;
        std::string Unit;
        std::string Trace;
    } cases[] = {
        {"damaged first read", Controller() + damaged, " | not verified: DB10 (" + differ + ")", 0, 1, "(Done)",
         "SPS Not verified: DB.10: " + differ + ": checksum D001 -> D000"},
        {"damaged first read of a changed block", db10Changed + damaged, " | not verified: DB10 (" + differ + ")", 0, 1,
         "(Done)", "SPS Not verified: DB.10: " + differ + ": checksum D005 -> D004"},
        {"a real change", db10Changed, " | changed: DB10 (checksum D000 -&gt; D004)", 1, 0, "Changed!",
         "SPS Changed: DB.10: checksum D000 -> D004"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Case);
        const RunOutcome outcome = RunAgainstController("Xml", Profile, c.Controller, {"DB,"}, SummaryOn);
        ExpectWholeXml(outcome, Join({Head("DB,", c.Names), Summary(c.Changed, c.NotVerified),
                                      DataBlocks(c.Unit, "(Done)", "(Done)"), Foot}));
        EXPECT_NE(outcome.Trace.find("SPS Block-Info DB 10: OK\r\nhh:mm:ss SPS Block-Info DB 10: OK\r\nhh:mm:ss " +
                                     c.Trace + "\r\n"),
                  std::string::npos)
            << outcome.Trace;
        // The second read is of the block that looked changed alone.
        EXPECT_NE(
            outcome.Requests.find("block-info DB 10\n127.0.0.52 1 block-info DB 10\n127.0.0.52 1 block-info DB 11\n"
                                  "127.0.0.52 1 block-info DB 12\n"),
            std::string::npos)
            << outcome.Requests;
    }
    const RunOutcome plugin = RunAgainstController("Plugin", Profile, Controller() + damaged, {"DB,"});
    EXPECT_EQ(plugin.Document, "MORVASET WARNING - Line 2: 1 not verified (DB10 (" + differ + ")) | " +
                                   PluginCounts(0, 1) + "\nDB10: not verified (" + differ + ")\n");
    EXPECT_EQ(plugin.ExitStatus, 1);
}

// A damaged answer is no change and no baseline: an uploaded header whose
// MC7 size contradicts the block information, and code that differs from
// one upload to the next, leave FC 12 not verified by the scan, named, and
// without a hash in the capture.
TEST(ChangedBlocks, DamagedOrUnsteadyUploadsAreNeitherChangesNorHashes) {
    const struct {
        std::string Fault;
        std::string Seed;  // of FC 12's code on the controller
        std::string Reason;
    } cases[] = {
        {"fault rogue damaged-upload-size\n", "",
         "Upload FC 12: SNS the upload's header gives mc7 201, the block information 200"},
        {"fault rogue shifting-code\n", " code-seed=7", "Upload FC 12: SNS two uploads gave different code"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Fault);
        const std::string controller = Controller(Ob1Fields, Fc12Fields + c.Seed) + c.Fault;
        const RunOutcome outcome = RunAgainstController("Xml", HashedProfile, controller, {"FC,"}, SummaryOn);
        ExpectWholeXml(outcome, Join({Head("FC,", " | not verified: FC12 - " + c.Reason), Summary(0, 1),
                                      XmlChannel("FC12: Valves", "12", "(Done)"), Foot}));
        EXPECT_EQ(ChangedLines(outcome.Trace), std::vector<std::string>{});

        Sandbox box;
        box.WriteFile("Morvaset.ini", SummaryOn);
        const std::unique_ptr<PeerProcess> peer = StartSimulator(box, Controller() + c.Fault);
        box.WriteFile("Line2.Prf", ProfileHead);
        const std::string messages = CaptureLine2(box, {"FC", "--hash"});
        EXPECT_NE(messages.find("FC.12: no code hash: Upload FC 12: SNS "), std::string::npos) << messages;
        EXPECT_NE(messages.find("0 hashed, 1 upload refused\n"), std::string::npos) << messages;
        const std::string profile = ReadWholeFile(box / "Line2.Prf");
        EXPECT_NE(profile.find(Fc12Line + "\r\n"), std::string::npos) << profile;
    }
}

// FC 12 with 65000 bytes of code and 6000 of interface: an upload of 71072
// bytes, more than 64 KiB. The hash of its upload worked out apart from the programs.
const std::string LargeFields =
    "checksum=0C12 code=2024-04-02 interface=2024-04-01 load=71072 mc7=65000 local=6 sbb=0 version=0.1 "
    "language=LAD flags=01 interface-bytes=6000";
const std::string LargeLine =
    "= FC.12: code 2024-04-02, interface 2024-04-01, checksum 0C12, load 71072, mc7 65000, local 6, sbb 0, "
    "version 0.1, language LAD, flags 01, name \"\", family \"\", author \"\"";
const std::string LargeHash = "875e111efc30f1c27fbb8effaa2d4278042c85ef03f8a7ccc2445ae24289b785";

// A block whose upload passes 64 KiB is uploaded whole, in the room its
// load size gives, by the capture and by every scan. One whose load size
// gives too small a room is "too large to hash", named once, never hashed;
// neither stops the capture nor leaves FC 13 after it unchecked.
TEST(ChangedBlocks, LargeBlocksHashedOrNamedTooLarge) {
    Sandbox box;
    box.WriteFile("Morvaset.ini", SummaryOn);
    const auto configuration = [](const std::string& fc12) {
        return ControllerHead + Block("FC", 12, "\"\" \"\" \"\"", fc12) +
               Block("FC", 13, "\"DOSE\" \"\" \"\"", Fc12Fields);
    };
    const std::unique_ptr<PeerProcess> controller = StartSimulator(box, configuration(LargeFields));
    box.WriteFile("Line2.Prf", ProfileHead + "* FC.13: Dose\r\n");
    const std::vector<std::string> fc13 = XmlChannel("FC13: Dose", "13", "(Done)");

    const std::string messages = CaptureLine2(box, {"FC", "--hash"});
    EXPECT_NE(messages.find("FC: 2 blocks, 0 new reference lines, 0 without text, 2 fingerprint lines added, 0 "
                            "changed, 2 hashed\n"),
              std::string::npos)
        << messages;
    const std::string profile = ReadWholeFile(box / "Line2.Prf");
    EXPECT_NE(profile.find(LargeLine + ", upload-hash " + LargeHash + "\r\n"), std::string::npos) << profile;
    EXPECT_EQ(ScanLine2(box, "FC,"),
              ScanDocument("FC,", "", 0, Join({XmlChannel("FC12: Valves", "12", "(Done)"), fc13})));

    const std::string tooLarge = "Upload FC 12: SNS too large to hash (over 65536 bytes)";
    ASSERT_TRUE(controller->Reload(
        {{box / "controller.conf", configuration(ReplaceFirst(LargeFields, "load=71072", "load=100"))}}));
    box.WriteFile("Line2.Prf", ReplaceFirst(profile, "load 71072", "load 100"));
    EXPECT_EQ(ScanLine2(box, "FC,"), Lines(Join({Head("FC,", " | not verified: FC12 - " + tooLarge), Summary(0, 1),
                                                 XmlChannel("FC12: Valves", "12", "(Done)"), fc13, Foot})));
    const std::string refreshed = CaptureLine2(box, {"FC", "--refresh"});
    EXPECT_NE(refreshed.find("FC.12: no code hash: " + tooLarge + "; fingerprint line not refreshed\n"),
              std::string::npos)
        << refreshed;
    EXPECT_NE(refreshed.find("FC: 2 blocks, 0 new reference lines, 0 without text, 0 fingerprint lines added, 0 "
                             "changed, 1 hashed, 1 upload refused\n"),
              std::string::npos)
        << refreshed;
}

// FC 12 with 64 bytes of interface after its code, then the same code with
// another interface: a line whose hash covers the code alone ("hash") sees
// nothing, one whose hash covers all the upload ("upload-hash") sees the
// change. Hashes worked out apart from the programs.
TEST(ChangedBlocks, InterfaceChangedUnderTheSameCodeShowsOnlyByTheUploadHash) {
    const std::string withInterface = Fc12Fields + " interface-bytes=64";
    const std::string uploadHash = "98dad8bcc891f47c0d9d09b8e37c21566efd6ac7904d2b92d2ac23a90381d699";
    const std::string otherInterface = "0f559e4a5ecf73ad971db1c723ffa98794b2fb94f632788e15ffa11ea406b22e";
    const struct {
        std::string Field;
        std::string Seed;
        int Changed;
        std::vector<std::string> Trace;
    } cases[] = {
        {", hash " + Fc12Hash, "", 0, {}},
        {", hash " + Fc12Hash, " interface-seed=1", 0, {}},
        {", upload-hash " + uploadHash, "", 0, {}},
        {", upload-hash " + uploadHash,
         " interface-seed=1",
         1,
         {"SPS Changed: FC.12: upload hash " + uploadHash + " -> " + otherInterface}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Field + c.Seed);
        const RunOutcome outcome =
            RunAgainstController("Xml", ReplaceFirst(Profile, Fc12Line, Fc12Line + c.Field),
                                 Controller(Ob1Fields, withInterface + c.Seed), {"FC,"}, SummaryOn);
        ExpectWholeXml(outcome,
                       Join({Head("FC,", c.Changed ? " | changed: FC12 (upload hash)" : ""), Summary(c.Changed, 0),
                             XmlChannel("FC12: Valves", "12", c.Changed ? "Changed!" : "(Done)"), Foot}));
        EXPECT_EQ(ChangedLines(outcome.Trace), c.Trace);
    }
}

}  // namespace
}  // namespace e2e
