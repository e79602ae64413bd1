// Whole runs against the simulated controller: documents byte for byte in
// each dialect, and whole traces.
#include <gtest/gtest.h>

#include "e2e/controller_run.h"
#include "e2e/expected_output.h"
#include "e2e/peer_process.h"
#include "e2e/sandbox.h"
#include "e2e/sensor_process.h"
#include "e2e/simulated_controller.h"

namespace e2e {
namespace {

const std::string Profile =
    "IP-Addr....: 127.0.0.21\r\n"
    "SPS-Rack...: 0\r\n"
    "SPS-Slot...: 2\r\n"
    "SPS-Type...: S7 - 300\r\n"
    "SPS-ConTyp.: PG\r\n"
    "SPS-Profile: Line 3\r\n"
    "Description: Packaging <A&B>\r\n"
    "* OB.1: Main cycle\r\n"
    "* OB.1: Not this one\r\n"
    "* OB.35:\r\n"
    "* OB.35: Cyclic interrupt\r\n"
    "* OB.082: Leading zero matches nothing\r\n"
    "* OB.90: Not listed by the controller\r\n"
    "* FB.10: Motor\r\n"
    "* DB.1: Recipes\r\n";

// The simulator's configuration: address, kind, rack, slot, PDU size and clock, then one block per
// line with its three quoted texts; the tests' expected channels show what each block's texts
// become.
const std::string Controller =
    "address 127.0.0.21\n"
    "kind s7\n"
    "rack 0\n"
    "slot 2\n"
    "pdu 240\n"
    "clock 2026-12-15 10:30:45\n"
    "block OB 1 \"MAIN\" \"PROGRAM\" \"SIEMENS\"\n"
    "block OB 35 \"CYC_INT\" \"\" \"\"\n"
    "block OB 80 \"1ST\" \" \" \"\"\n"
    "block OB 82 \"  ab\" \"\" \"\"\n"
    "block OB 100 \"COLD\" \"\" \"SIEMENS\"\n"
    "block FB 10 \"MOTOR1A\" \"FB-ANTR\" \"mAIN\"\n"
    "block FB 11 \"VALVE\" \"FB-ANTR\" \"mAIN\"\n"
    "block FC 5 \"SCALE\" \"\" \"\"\n"
    "block DB 1 \"\" \"\" \"\"\n"
    "block DB 2 \"DATA\" \"\" \"ME\"\n"
    "block SFB 4 \"TON\" \"IEC_TC\" \"SIEMENS\"\n"
    "block SFC 1 \"READ_CLK\" \"CLOCK\" \"SIEMENS\"\n"
    "block SDB 0 \"\" \"\" \"\"\n";

// The trace up to and including its clock line for this controller; params is the command line as
// the trace records it.
std::vector<std::string> TraceHead(const std::string& params) {
    return Join({ConnectedTraceStart(params, "127.0.0.21", "S7-300"), {"hh:mm:ss PDU Date/Time: 15.12.26 10:30"}});
}

class ControllerRun : public ::testing::Test {
  protected:
    static void ExpectXml(const RunOutcome& outcome, const std::vector<std::string>& lines) {
        ExpectWholeXml(outcome, lines);
    }
};

// OB1 and OB35 are described and show (Done) without any Block-Info read. OB80, OB82 and OB100 are
// not described, so their information is read. OB82 and OB100 get texts and New..., while OB80
// gets none and shows (None).
TEST_F(ControllerRun, OrganisationBlocksDescribedBareAndNew) {
    const RunOutcome outcome = RunAgainstController("", Profile, Controller, {"OB,"});
    ExpectXml(outcome,
              Join({{"", "<Prtg>", "", "<Text>(SPS) Packaging &lt;A&amp;B&gt;: Check/Verify Blocks for OB,</Text>"},
                    XmlChannel("OB1: Main cycle", "1", "(Done)"),
                    XmlChannel("OB35: Cyclic interrupt", "35", "(Done)"),
                    XmlChannel("OB80:", "80", "(None)"),
                    XmlChannel("OB82: Ab", "82", "New..."),
                    XmlChannel("OB100: Cold, Siemens", "100", "New..."),
                    {"", "</Prtg>", ""}}));
    // Only undescribed blocks get a Block-Info line, and only those whose information yields a
    // text get an Update line; OB80 has none.
    EXPECT_EQ(outcome.Trace,
              Lines(Join({TraceHead("A.Prf OB, Profiler.Prf"),
                          {"hh:mm:ss SPS List Blocks in AG: OK", "hh:mm:ss SPS List Blocks of Type: OK",
                           "hh:mm:ss SPS Block-Info OB 80: OK", "hh:mm:ss SPS Block-Info OB 82: OK",
                           "hh:mm:ss SPS Update: OB.82: Ab", "hh:mm:ss SPS Block-Info OB 100: OK",
                           "hh:mm:ss SPS Update: OB.100: Cold, Siemens", "hh:mm:ss SPS Ending Connection..."}})));
}

// The line dialects' header text names the new and the missing blocks
// without the summary channels too.
TEST_F(ControllerRun, SameRunInTheOtherDialects) {
    // Unlike the Xml text, the line dialects keep the description unescaped and name the new and
    // missing blocks in the header. OB082 is missing because its leading zero matches no listed
    // number.
    const std::string text =
        "# (SPS) Packaging <A&B>: Check/Verify Blocks for OB, | new: OB80, OB82, OB100 | missing: OB082, OB90";
    // Statistic writes a Message and a Statistic line per block, each pair followed by an empty
    // line. Channel keys have their spaces and colons replaced by underscores, as in "OB1: Main
    // cycle" to "OB1__Main_cycle", while commas stay.
    EXPECT_EQ(RunAgainstController("Statistic", Profile, Controller, {"OB,"}).Document,
              Lines({text, "Message.OB1__Main_cycle: OB1: Main cycle ((Done))", "Statistic.OB1__Main_cycle: 1", "",
                     "Message.OB35__Cyclic_interrupt: OB35: Cyclic interrupt ((Done))",
                     "Statistic.OB35__Cyclic_interrupt: 35", "", "Message.OB80_: OB80: ((None))", "Statistic.OB80_: 80",
                     "", "Message.OB82__Ab: OB82: Ab (New...)", "Statistic.OB82__Ab: 82", "",
                     "Message.OB100__Cold,_Siemens: OB100: Cold, Siemens (New...)",
                     "Statistic.OB100__Cold,_Siemens: 100", "", ""}));
    // ConText writes one line per block: the key, the value and the channel text in angle
    // brackets.
    EXPECT_EQ(RunAgainstController("ConText", Profile, Controller, {"OB,"}).Document,
              Lines({text, "ConText.OB1__Main_cycle 1, <OB1: Main cycle ((Done))>",
                     "ConText.OB35__Cyclic_interrupt 35, <OB35: Cyclic interrupt ((Done))>",
                     "ConText.OB80_ 80, <OB80: ((None))>", "ConText.OB82__Ab 82, <OB82: Ab (New...)>",
                     "ConText.OB100__Cold,_Siemens 100, <OB100: Cold, Siemens (New...)>", ""}));
}

// Every block type, its own reference lines and its header texts.
TEST_F(ControllerRun, EachBlockType) {
    // Each case's word selects one block type. Described blocks show (Done), undescribed blocks
    // with texts show New..., and SDB 0, which has no texts, shows (None).
    const struct {
        const char* Word;
        std::vector<std::vector<std::string>> Channels;
    } cases[] = {
        {"FB,", {XmlChannel("FB10: Motor", "10", "(Done)"), XmlChannel("FB11: Valve, Fb-Antr, mAIN", "11", "New...")}},
        {"FC,", {XmlChannel("FC5: Scale", "5", "New...")}},
        {"DB,", {XmlChannel("DB1: Recipes", "1", "(Done)"), XmlChannel("DB2: Data, Me", "2", "New...")}},
        {"SFB,", {XmlChannel("SFB4: Ton, Iec_Tc, Siemens", "4", "New...")}},
        {"SFC,", {XmlChannel("SFC1: Read_Clk, Clock, Siemens", "1", "New...")}},
        {"SDB,", {XmlChannel("SDB0:", "0", "(None)")}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Word);
        // The header text differs between cases only by the word.
        std::vector<std::string> lines = {
            "", "<Prtg>", "",
            "<Text>(SPS) Packaging &lt;A&amp;B&gt;: Check/Verify Blocks for " + std::string(c.Word) + "</Text>"};
        for (const auto& channel : c.Channels) lines.insert(lines.end(), channel.begin(), channel.end());
        lines.insert(lines.end(), {"", "</Prtg>", ""});
        ExpectXml(RunAgainstController("", Profile, Controller, {c.Word}), lines);
    }
}

// With NoChk the header says Edit/Modify and every block shows (Done). No Block-Info is read and
// no new blocks are named, but the missing described blocks still are.
TEST_F(ControllerRun, NoCheckReadsNoBlockInformation) {
    const RunOutcome outcome = RunAgainstController("ConText", Profile, Controller, {"OB,NoChk"});
    EXPECT_EQ(outcome.Document, Lines({"# (SPS) Packaging <A&B>: Edit/Modify for OB,NoChk | missing: OB082, OB90",
                                       "ConText.OB1__Main_cycle 1, <OB1: Main cycle ((Done))>",
                                       "ConText.OB35__Cyclic_interrupt 35, <OB35: Cyclic interrupt ((Done))>",
                                       "ConText.OB80_ 80, <OB80: ((Done))>", "ConText.OB82_ 82, <OB82: ((Done))>",
                                       "ConText.OB100_ 100, <OB100: ((Done))>", ""}));
    EXPECT_EQ(outcome.Trace, Lines(Join({TraceHead("A.Prf OB,NoChk Profiler.Prf"),
                                         {"hh:mm:ss SPS List Blocks in AG: OK", "hh:mm:ss SPS List Blocks of Type: OK",
                                          "hh:mm:ss SPS Ending Connection..."}})));
}

// A controller with no blocks of the asked type gives the header text, no channel and no error.
TEST_F(ControllerRun, EmptyBlockTypeIsNoError) {
    const std::string controller =
        "address 127.0.0.21\nclock 2026-12-15 10:30:45\npdu 240\nblock DB 1 \"\" \"\" \"\"\n";
    const RunOutcome outcome = RunAgainstController("", Profile, controller, {"OB,"});
    ExpectXml(outcome, {"", "<Prtg>", "", "<Text>(SPS) Packaging &lt;A&amp;B&gt;: Check/Verify Blocks for OB,</Text>",
                        "", "</Prtg>", ""});
    EXPECT_EQ(outcome.Trace, Lines(Join({TraceHead("A.Prf OB, Profiler.Prf"),
                                         {"hh:mm:ss SPS List Blocks in AG: OK", "hh:mm:ss SPS List Blocks of Type: OK",
                                          "hh:mm:ss SPS Ending Connection..."}})));
}

// A mistyped block type word would list no blocks, like a controller
// without blocks of the type: an error, and the controller is not asked.
TEST_F(ControllerRun, UnknownBlockTypeWordIsAnErrorAndNothingIsAsked) {
    const std::string rule =
        "\": the word after the profile name must be OB, FB, FC, DB, SFB, SFC, SDB or ALL in capitals "
        "with a comma after it, such as \"DB,\", \"DB,NoChk\" or \"ALL,\"";
    // The cases are a lower-case word, an unknown type, a word without its comma, a second profile
    // name in the word's place, and no word at all, where "Profiler.Prf" is taken as the word.
    const struct {
        std::vector<std::string> Words;
        std::string Named;
    } cases[] = {
        {{"ob,"}, "ob,"}, {{"XB,"}, "XB,"}, {{"OB"}, "OB"}, {{"Line.Prf", "DB,"}, "Line.Prf"}, {{}, "Profiler.Prf"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Named);
        const std::string message = "Unknown block type \"" + c.Named + rule;
        const RunOutcome outcome = RunAgainstController("", Profile, Controller, c.Words);
        ExpectXml(outcome, Join({{"", "<Prtg>"}, XmlError(message), {"", "</Prtg>", ""}}));
        std::string params = "A.Prf";
        for (const std::string& word : c.Words) params += " " + word;
        // The error follows the trace start directly, with no connection step in between.
        EXPECT_EQ(outcome.Trace, Lines(Join({TraceStart(params + " Profiler.Prf", "127.0.0.21", "S7-300"),
                                             {"hh:mm:ss SNS " + message, "hh:mm:ss SPS Ending Connection..."}})));
    }
    // In the line dialects the whole document is a single "# Error:" line.
    const std::string message = "Unknown block type \"db," + rule;
    EXPECT_EQ(RunAgainstController("Statistic", Profile, Controller, {"db,"}).Document,
              Lines({"# Error: " + message, ""}));
    EXPECT_EQ(RunAgainstController("ConText", Profile, Controller, {"db,"}).Document,
              Lines({"# Error: " + message, ""}));
}

// A refused block count or block list ends the run with that one error. A refused Block-Info for
// OB 82 only puts the error in the header and leaves OB82 without text as (None), while OB100 is
// still read.
TEST_F(ControllerRun, RefusedCallsAreReportedAndTheRunGoesOn) {
    const struct {
        const char* Fault;
        std::vector<std::string> Document;
    } cases[] = {
        {"fault refuse counts 8104\n", Join({{"", "<Prtg>"}, XmlError(NoBlockDirectoryError), {"", "</Prtg>", ""}})},
        {"fault refuse list OB D209\n",
         Join({{"", "<Prtg>"}, XmlError("List Blocks of Type: SPS CPU : Item not available"), {"", "</Prtg>", ""}})},
        {"fault refuse info OB 82 D209\n", Join({XmlHead("(SPS) Packaging &lt;A&amp;B&gt;: Check/Verify Blocks for OB,",
                                                         "Block-Info OB 82: SPS CPU : Item not available"),
                                                 XmlChannel("OB1: Main cycle", "1", "(Done)"),
                                                 XmlChannel("OB35: Cyclic interrupt", "35", "(Done)"),
                                                 XmlChannel("OB80:", "80", "(None)"),
                                                 XmlChannel("OB82:", "82", "(None)"),
                                                 XmlChannel("OB100: Cold, Siemens", "100", "New..."),
                                                 {"", "</Prtg>", ""}})},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Fault);
        ExpectXml(RunAgainstController("", Profile, Controller + c.Fault, {"OB,"}), c.Document);
    }
}

// The one run that waits for the retry's real pause; the scripted connection
// tests check the pause asked for.
TEST_F(ControllerRun, ConnectionRefusedTwiceIsRetriedOnceAndReportedOnce) {
    // An empty controller text starts no simulator, so both attempts are refused, and the run
    // lasts at least 2 s because of the pause before the retry.
    const RunOutcome outcome = RunAgainstController("", Profile, "", {"OB,"});
    ExpectXml(outcome,
              Join({{"", "<Prtg>"}, XmlError("Unit Connection: SPS TCP : Connection refused"), {"", "</Prtg>", ""}}));
    EXPECT_EQ(outcome.Trace, Lines(RetriedConnectionTrace("A.Prf OB, Profiler.Prf", "127.0.0.21", "S7-300",
                                                          "SPS TCP : Connection refused")));
    EXPECT_GE(outcome.Seconds, 2.0);
}

TEST_F(ControllerRun, FirstAttemptRefusedSecondAccepted) {
    const RunOutcome outcome =
        RunAgainstController("ConText", Profile, Controller + "fault refuse-first-connect\n", {"FC,"});
    EXPECT_EQ(outcome.Document, Lines({"# (SPS) Packaging <A&B>: Check/Verify Blocks for FC, | new: FC5",
                                       "ConText.FC5__Scale 5, <FC5: Scale (New...)>", ""}));
    const std::vector<std::string> head = TraceHead("A.Prf FC, Profiler.Prf");
    // The retry line goes after the first six lines of the connected trace head, and the rest of
    // that head follows it.
    std::vector<std::string> trace(head.begin(), head.begin() + 6);
    trace.push_back("hh:mm:ss SPS Connection failed - Retry");
    trace.insert(trace.end(), head.begin() + 6, head.end());
    trace.insert(trace.end(), {"hh:mm:ss SPS List Blocks in AG: OK", "hh:mm:ss SPS List Blocks of Type: OK",
                               "hh:mm:ss SPS Block-Info FC 5: OK", "hh:mm:ss SPS Update: FC.5: Scale",
                               "hh:mm:ss SPS Ending Connection..."});
    EXPECT_EQ(outcome.Trace, Lines(trace));
}

// The profile's SPS-Local and SPS-Remote match the simulator's tsap pair, and no clock line
// appears. Listing the blocks fails with NoBlockDirectoryError, and the trace shows that text
// without its first 19 characters.
TEST_F(ControllerRun, LogoUnitWithItsTsapsAndNoClock) {
    const std::string profile =
        "IP-Addr....: 127.0.0.21\r\nSPS-Rack...: 0\r\nSPS-Slot...: 0\r\nSPS-Type...: LOGO!\r\n"
        "SPS-Local..: 01.00\r\nSPS-Remote.: 02.00\r\n";
    const std::string logo = "address 127.0.0.21\nkind logo\ntsap 0100 0200\npdu 240\n";
    const RunOutcome outcome = RunAgainstController("", profile, logo, {"DB,"});
    ExpectXml(outcome, Join({{"", "<Prtg>"}, XmlError(NoBlockDirectoryError), {"", "</Prtg>", ""}}));
    EXPECT_EQ(
        outcome.Trace,
        Lines(Join({TraceStart("A.Prf DB, Profiler.Prf", "127.0.0.21", "LOGO!"),
                    {"hh:mm:ss SPS Unit Connection: OK", "hh:mm:ss SPS Connected: 127.0.0.21, LTsap=01.00, RTsap=02.00",
                     "hh:mm:ss PDU Requested = 480", "hh:mm:ss PDU Negotiated = 240",
                     "hh:mm:ss SPS List Blocks in AG --> " + NoBlockDirectoryError.substr(19),
                     "hh:mm:ss SPS Ending Connection..."}})));
}

// With TSAPs the simulator does not accept, the connection fails without a retry, so the run ends
// in well under the retry's pause.
TEST_F(ControllerRun, LogoUnitWithOtherTsapsIsNotRetried) {
    const std::string profile =
        "IP-Addr....: 127.0.0.21\r\nSPS-Rack...: 0\r\nSPS-Slot...: 0\r\nSPS-Type...: LOGO!\r\n"
        "SPS-Local..: 10.00\r\nSPS-Remote.: 20.00\r\n";
    const RunOutcome outcome =
        RunAgainstController("", profile, "address 127.0.0.21\nkind logo\ntsap 0100 0200\n", {"DB,"});
    EXPECT_EQ(outcome.Trace.find("Retry"), std::string::npos);
    EXPECT_NE(outcome.Document.find("<Text>Unit Connection: SPS "), std::string::npos);
    EXPECT_LT(outcome.Seconds, 2.0);
}

// A block edited on the controller between two scans: the next run reads
// its new header name (the simulator reloaded while it runs).
TEST_F(ControllerRun, NextScanSeesTheChangedHeader) {
    const auto controller = [](const std::string& header) {
        return "address 127.0.0.58\nblock FB 10 \"" + header + "\" \"\" \"\"\n";
    };
    const auto document = [](const std::string& channel) {
        return Join({{"", "<Prtg>", "", "<Text>(SPS) : Check/Verify Blocks for FB,</Text>"},
                     XmlChannel(channel, "10", "New..."),
                     {"", "</Prtg>", ""}});
    };
    Sandbox box;
    const std::unique_ptr<PeerProcess> simulator =
        PrepareControllerRun(box, "Summary=Off\r\n", ProfileSettingsFor("127.0.0.58"), controller("MOTOR"));
    // Each scan runs the sensor without "Profiler.Prf" and keeps no trace; ExpectWholeXml does not
    // look at the trace.
    const auto scan = [&] {
        const SensorResult result = RunSensorIn(box.Path(), {"A.Prf", "FB,"});
        return RunOutcome{result.Output, "", result.ExitStatus, result.Seconds};
    };

    ExpectXml(scan(), document("FB10: Motor"));
    // The simulator reloads the rewritten configuration while it keeps running. ASSERT stops the
    // test if that fails, so the second scan is never checked against the old header.
    ASSERT_TRUE(simulator->Reload({{box / "controller.conf", controller("PUMP")}}));
    ExpectXml(scan(), document("FB10: Pump"));
}

// Blocks DB 1 to count, all with empty texts.
std::string ManyBlocks(int count) {
    return "address 127.0.0.21\nclock 2026-12-15 10:30:45\npdu 240\nblocks DB 1 " + std::to_string(count) +
           " \"\" \"\" \"\"\n";
}

// Beyond the table the header text says how many blocks have no channel; a
// line dialect names the described block that the controller does not list
// (with 400 blocks, DB 401) without the summary channels too.
TEST_F(ControllerRun, FourHundredBlocksFillTheTableAndMoreAreLeftOut) {
    // At 400 every block fits, so DB401 from the profile is named missing. At 450 the 50 blocks
    // above 400 get no channel, and the header says so instead of listing the missing blocks.
    for (const int count : {400, 450}) {
        SCOPED_TRACE(count);
        const RunOutcome outcome = RunAgainstController("ConText", Profile + "* DB.400: Last\r\n* DB.401: Beyond\r\n",
                                                        ManyBlocks(count), {"DB,NoChk"});
        const bool full = count > 400;
        const std::string beyond =
            full ? " - 50 of 450 blocks have no channel (a sensor shows 400 at most)" : " | missing: DB401";
        std::vector<std::string> lines = {"# (SPS) Packaging <A&B>: Edit/Modify for DB,NoChk" + beyond,
                                          "ConText.DB1__Recipes 1, <DB1: Recipes ((Done))>"};
        // DB1 and DB400 are described in the profile, while blocks 2 to 399 have no texts.
        for (int n = 2; n < 400; ++n) {
            lines.push_back("ConText.DB" + std::to_string(n) + "_ " + std::to_string(n) + ", <DB" + std::to_string(n) +
                            ": ((Done))>");
        }
        lines.insert(lines.end(), {"ConText.DB400__Last 400, <DB400: Last ((Done))>", ""});
        EXPECT_EQ(outcome.Document, Lines(lines));
        // The table-full trace line appears exactly when the count exceeds 400.
        EXPECT_EQ(outcome.Trace.find("hh:mm:ss SNS Block table full: 50 blocks left out\r\n") != std::string::npos,
                  full);
    }
}

// Beyond the table the header text is that of the other dialects.
TEST_F(ControllerRun, StatisticWritesTenChannels) {
    // Statistic writes channels for the first ten blocks only, with 12 blocks or 450, and adds the
    // overflow note only past 400.
    for (const int count : {12, 450}) {
        SCOPED_TRACE(count);
        const RunOutcome outcome = RunAgainstController("Statistic", Profile, ManyBlocks(count), {"DB,NoChk"});
        const std::string beyond =
            count > 400 ? " - 50 of 450 blocks have no channel (a sensor shows 400 at most)" : "";
        std::vector<std::string> lines = {"# (SPS) Packaging <A&B>: Edit/Modify for DB,NoChk" + beyond,
                                          "Message.DB1__Recipes: DB1: Recipes ((Done))", "Statistic.DB1__Recipes: 1",
                                          ""};
        for (int n = 2; n <= 10; ++n) {
            const std::string number = std::to_string(n);
            lines.insert(lines.end(), {"Message.DB" + number + "_: DB" + number + ": ((Done))",
                                       "Statistic.DB" + number + "_: " + number, ""});
        }
        // The document ends with one more empty line after the last pair's own empty line.
        lines.push_back("");
        EXPECT_EQ(outcome.Document, Lines(lines));
    }
}

}  // namespace
}  // namespace e2e
