// Texts as Windows users save them: the profile, Morvaset.ini and the path
// file in ANSI, UTF-8 with or without a byte order mark, and UTF-16, and a
// controller's header texts with 8-bit bytes. The Xml document is ASCII and
// well-formed whatever the encoding; ConText and the trace keep the bytes.
// File and folder names with characters of Windows-1252 beyond ASCII.
#include <gtest/gtest.h>
#include <iconv.h>

#include <filesystem>
#include <memory>
#include <stdexcept>

#include "e2e/controller_run.h"
#include "e2e/expected_output.h"
#include "e2e/peer_process.h"
#include "e2e/sandbox.h"
#include "e2e/sensor_process.h"
#include "e2e/simulated_controller.h"

namespace e2e {
namespace {

// How a file is saved: Notepad's ANSI, UTF-8 with and without a byte order
// mark, and its "Unicode" (UTF-16 LE) and "Unicode big endian".
enum class Saving { Ansi, Utf8, Utf8Bom, Utf16Le, Utf16Be };

std::string Name(Saving saving) {
    switch (saving) {
        case Saving::Ansi:
            return "ANSI";
        case Saving::Utf8:
            return "UTF-8";
        case Saving::Utf8Bom:
            return "UTF-8 with BOM";
        case Saving::Utf16Le:
            return "UTF-16 LE";
        case Saving::Utf16Be:
            return "UTF-16 BE";
    }
    return "";
}

// The text (UTF-8) converted by iconv.
std::string Converted(const std::string& utf8, const char* encoding) {
    const iconv_t converter = iconv_open(encoding, "UTF-8");
    if (converter == reinterpret_cast<iconv_t>(-1)) throw std::runtime_error(std::string("no iconv for ") + encoding);
    std::string in = utf8;
    std::string out(4 * utf8.size() + 4, '\0');
    char* from = in.data();
    char* to = out.data();
    std::size_t fromLeft = in.size();
    std::size_t toLeft = out.size();
    const std::size_t done = iconv(converter, &from, &fromLeft, &to, &toLeft);
    iconv_close(converter);
    if (done == static_cast<std::size_t>(-1)) throw std::runtime_error(std::string("cannot convert to ") + encoding);
    out.resize(out.size() - toLeft);
    return out;
}

// The text (UTF-8) in that encoding, without a byte order mark.
std::string Encoded(const std::string& utf8, Saving saving) {
    switch (saving) {
        case Saving::Ansi:
            return Converted(utf8, "WINDOWS-1252");
        case Saving::Utf8:
        case Saving::Utf8Bom:
            return utf8;
        case Saving::Utf16Le:
            return Converted(utf8, "UTF-16LE");
        case Saving::Utf16Be:
            return Converted(utf8, "UTF-16BE");
    }
    return utf8;
}

// The file's bytes when the text (UTF-8) is saved that way.
std::string Saved(const std::string& utf8, Saving saving) {
    switch (saving) {
        case Saving::Utf8Bom:
            return "\xef\xbb\xbf" + Encoded(utf8, saving);
        case Saving::Utf16Le:
            return "\xff\xfe" + Encoded(utf8, saving);
        case Saving::Utf16Be:
            return "\xfe\xff" + Encoded(utf8, saving);
        default:
            return Encoded(utf8, saving);
    }
}

const Saving EverySaving[] = {Saving::Ansi, Saving::Utf8, Saving::Utf8Bom, Saving::Utf16Le, Saving::Utf16Be};
const Saving ByteOrderMarks[] = {Saving::Utf8Bom, Saving::Utf16Le, Saving::Utf16Be};

const std::string Ue = "\xc3\xbc";  // the UTF-8 forms of the umlauts used here
const std::string UpperUe = "\xc3\x9c";

// The first line is a setting: with its byte order mark taken for text it
// would not be one, and the profile would lack its address.
const std::string Profile = "IP-Addr....: 127.0.0.43\r\nSPS-Rack...: 0\r\nSPS-Slot...: 2\r\nDescription: F" + Ue +
                            "llstand Tank 3\r\n* DB.1: R" + Ue + "hrwerk\r\n";

// Block 2's header texts in Windows-1252: U-umlaut, and 0x81, which it leaves unassigned.
const std::string Controller =
    "address 127.0.0.43\nclock 2026-12-15 10:30:45\npdu 240\nblock DB 1 \"\" \"\" \"\"\n"
    "block DB 2 \"M\\xdcHLE\" \"A\\x81B\" \"\"\n";

class TextEncodings : public ::testing::Test {
  protected:
    void SetUp() override { std::filesystem::remove(PathFile()); }
    void TearDown() override {
        std::error_code ignored;
        std::filesystem::remove(PathFile(), ignored);
        std::filesystem::remove_all(DriveC() + "/Pr" + Ue + "fstand", ignored);
        std::filesystem::remove_all(DriveC() + "/\xce\xa9mega", ignored);
    }

    std::string DriveC() const { return DriveCDirectory(Box.Path()); }
    std::string PathFile() const { return DriveC() + "/Prtg_Path.Txt"; }
    SensorResult Run(const std::string& directory) const {
        return RunSensorIn(directory, {"A.Prf", "DB,"}, DriveCEnvironment(Box.Path()));
    }
    static void ExpectXml(const std::string& document, const std::string& expected) {
        EXPECT_EQ(document, expected);
        EXPECT_EQ(XmlProblems(document), "");
    }

    Sandbox Box;
};

// The document of a DB, run with Profile against Controller.
const std::string ControllerDocument =
    Lines(Join({{"", "<Prtg>", "", "<Text>(SPS) F&#252;llstand Tank 3: Check/Verify Blocks for DB,</Text>"},
                XmlChannel("DB1: R&#252;hrwerk", "1", "(Done)"),
                XmlChannel("DB2: M&#220;hle, A?b", "2", "New..."),
                {"", "</Prtg>", ""}}));

TEST_F(TextEncodings, ProfileInEveryEncodingGivesTheSameAsciiDocument) {
    for (const Saving saving : EverySaving) {
        SCOPED_TRACE(Name(saving));
        ExpectXml(RunAgainstController("", Saved(Profile, saving), Controller, {"DB,"}).Document, ControllerDocument);
    }
}

// ConText writes the texts as they were read: the ANSI profile's bytes, the
// UTF-8 that a UTF-16 profile is decoded to; the controller's bytes as they
// came, here and in the trace.
TEST_F(TextEncodings, ConTextAndTheTraceKeepTheBytes) {
    for (const auto& [saving, ue] : {std::pair{Saving::Ansi, std::string("\xfc")}, std::pair{Saving::Utf16Le, Ue}}) {
        SCOPED_TRACE(Name(saving));
        const RunOutcome outcome = RunAgainstController("ConText", Saved(Profile, saving), Controller, {"DB,"});
        EXPECT_EQ(outcome.Document, Lines({"# (SPS) F" + ue + "llstand Tank 3: Check/Verify Blocks for DB, | new: DB2",
                                           "ConText.DB1__R" + ue + "hrwerk 1, <DB1: R" + ue + "hrwerk ((Done))>",
                                           "ConText.DB2__M\xdchle,_A\x81"
                                           "b 2, <DB2: M\xdchle, A\x81"
                                           "b (New...)>",
                                           ""}));
        EXPECT_NE(outcome.Trace.find("\r\nhh:mm:ss SPS Update: DB.2: M\xdchle, A\x81"
                                     "b\r\n"),
                  std::string::npos);
    }
}

// The capture adds the controller's header texts in the profile's own
// encoding, the byte order mark kept: an editor that opens and saves the
// profile again reads them as the profile's own lines. Every control
// character but tab becomes "?" (a CR or LF would split the line). The
// sensor then names each block alike from every encoding, each (Done).
TEST_F(TextEncodings, CaptureWritesInTheProfilesEncoding) {
    // Block 3: characters of 0x80 to 0x9F and beyond; block 4: CR, LF, ESC and tab.
    const std::unique_ptr<PeerProcess> controller =
        StartSimulator(Box, Controller +
                                "block DB 3 \"F\\xf6rder\" \"E\\x80uro\" \"K\\x9aHN\"\n"
                                "block DB 4 \"A\\x0dB\" \"C\\x0aD\" \"E\\x1bF\\x09G\"\n");
    Box.WriteFile("Morvaset.ini", "Summary=Off\r\n");
    const std::string comment = "# DB blocks captured from the controller";
    const std::string controlLine = "* DB.4: A?b, C?d, E?f\tg";
    // A fingerprint line's texts have every control character, tab too, and
    // the unassigned bytes as "?": they compare alike in every encoding.
    const std::string controlPrint = SimulatedFingerprint("DB", 4, "A?B", "C?D", "E?F?G");
    // ANSI keeps the controller's bytes in a reference line, 0x81 (unassigned in Windows-1252) too.
    const std::string ansiAdded =
        Lines({comment, SimulatedFingerprint("DB", 1),
               "* DB.2: M\xdchle, A\x81"
               "b",
               SimulatedFingerprint("DB", 2, "M\xdcHLE", "A?B"), "* DB.3: F\xf6rder, E\x80uro, K\x9ahn",
               SimulatedFingerprint("DB", 3, "F\xf6rder", "E\x80uro", "K\x9aHN"), controlLine, controlPrint});
    const std::string unicodeAdded = Lines(
        {comment, SimulatedFingerprint("DB", 1), "* DB.2: M" + UpperUe + "hle, A?b",
         SimulatedFingerprint("DB", 2, "M" + UpperUe + "HLE", "A?B"),
         "* DB.3: F\xc3\xb6rder, E\xe2\x82\xacuro, K\xc5\xa1hn",
         SimulatedFingerprint("DB", 3, "F\xc3\xb6rder", "E\xe2\x82\xacuro", "K\xc5\xa1HN"), controlLine, controlPrint});
    const std::string document =
        Lines(Join({{"", "<Prtg>", "", "<Text>(SPS) F&#252;llstand Tank 3: Check/Verify Blocks for DB,</Text>"},
                    XmlChannel("DB1: R&#252;hrwerk", "1", "(Done)"),
                    XmlChannel("DB2: M&#220;hle, A?b", "2", "(Done)"),
                    XmlChannel("DB3: F&#246;rder, E&#8364;uro, K&#353;hn", "3", "(Done)"),
                    XmlChannel("DB4: A?b, C?d, E?f\tg", "4", "(Done)"),
                    {"", "</Prtg>", ""}}));
    for (const Saving saving : EverySaving) {
        SCOPED_TRACE(Name(saving));
        Box.WriteFile("A.Prf", Saved(Profile, saving));
        const SensorResult capture = RunCaptureIn(Box.Path(), {"A.Prf", "DB", "-o", "B.Prf"});
        ASSERT_EQ(capture.ExitStatus, 0) << capture.ErrorOutput;
        const std::string added = saving == Saving::Ansi ? ansiAdded : Encoded(unicodeAdded, saving);
        EXPECT_EQ(ReadWholeFile(Box / "B.Prf"), Saved(Profile, saving) + added);
        ExpectXml(RunSensorIn(Box.Path(), {"B.Prf", "DB,"}).Output, document);
    }
}

// The two ways to a false "Changed!" of a block that did not change: a
// header text whose Windows-1252 bytes happen to be valid UTF-8, captured
// into an ANSI profile; a UTF-8 profile without BOM to which an ANSI editor
// later added a line. Captured, edited, scanned: every block (Done); then
// refreshed in place: nothing to accept.
TEST_F(TextEncodings, CapturedHeaderTextsReadBackAfterLaterEdits) {
    const std::string ansiLine = "# Gr\xfcn ge\xe4ndert\r\n";  // typed in an ANSI editor
    const std::string hexName = "name x\"4DC3BC484C45\"";
    const struct {
        const char* What;
        Saving Profile;
        std::string Header;  // DB 2's name as the simulator's configuration writes it
        std::string Added;   // after the capture
        std::string Channel;
        bool Hex;  // the name written in hex
    } cases[] = {
        {"valid UTF-8 bytes captured into ANSI", Saving::Ansi, "M\\xc3\\xbcHLE", "", "DB2: M&#252;hle", true},
        {"valid UTF-8 bytes into ANSI, a line added in UTF-8", Saving::Ansi, "M\\xc3\\xbcHLE", "# Gr" + Ue + "n\r\n",
         "DB2: M&#252;hle", true},
        {"an umlaut into UTF-8 without BOM, a line added in ANSI", Saving::Utf8, "M\\xdcHLE", ansiLine,
         "DB2: M&#220;hle", false},
        {"valid UTF-8 bytes into UTF-8 without BOM, a line added in ANSI", Saving::Utf8, "M\\xc3\\xbcHLE", ansiLine,
         "DB2: M&#195;&#188;hle", true},
    };
    Box.WriteFile("Morvaset.ini", "Summary=Off\r\n");
    for (const auto& c : cases) {
        SCOPED_TRACE(c.What);
        const std::unique_ptr<PeerProcess> controller =
            StartSimulator(Box,
                           "address 127.0.0.43\nclock 2026-12-15 10:30:45\npdu 240\n"
                           "block DB 1 \"\" \"\" \"\"\nblock DB 2 \"" +
                               c.Header + "\" \"\" \"\"\n");
        Box.WriteFile("A.Prf", Saved(Profile, c.Profile));
        const SensorResult capture = RunCaptureIn(Box.Path(), {"A.Prf", "DB", "-o", "B.Prf"});
        ASSERT_EQ(capture.ExitStatus, 0) << capture.ErrorOutput;
        const std::string captured = ReadWholeFile(Box / "B.Prf") + c.Added;
        EXPECT_EQ(captured.find(", " + hexName + ", ") != std::string::npos, c.Hex) << captured;
        Box.WriteFile("B.Prf", captured);
        ExpectXml(
            RunSensorIn(Box.Path(), {"B.Prf", "DB,"}).Output,
            Lines(Join({{"", "<Prtg>", "", "<Text>(SPS) F&#252;llstand Tank 3: Check/Verify Blocks for DB,</Text>"},
                        XmlChannel("DB1: R&#252;hrwerk", "1", "(Done)"),
                        XmlChannel(c.Channel, "2", "(Done)"),
                        {"", "</Prtg>", ""}})));
        const SensorResult refresh = RunCaptureIn(Box.Path(), {"B.Prf", "DB", "--refresh"});
        EXPECT_EQ(refresh.ExitStatus, 0) << refresh.ErrorOutput;
        EXPECT_NE(refresh.ErrorOutput.find("nothing to accept"), std::string::npos) << refresh.ErrorOutput;
        EXPECT_EQ(ReadWholeFile(Box / "B.Prf"), captured);
    }
}

// The plugin dialect writes UTF-8, which monitors expect: the ANSI profile's
// description and reference line, and the controller's header texts in the
// change, converted from Windows-1252.
TEST_F(TextEncodings, PluginOutputIsUtf8) {
    const std::string recorded = SimulatedFingerprint("DB", 2, "M" + UpperUe + "HLX", "A?B");
    const std::string profile =
        Saved(Profile + "* DB.2: M" + Ue + "hle\r\n* DB.5: F\xc3\xb6rder\r\n" + recorded + "\r\n", Saving::Ansi);
    const RunOutcome outcome = RunAgainstController("Plugin", profile, Controller, {"DB,"});
    const std::string change = "name \"M" + UpperUe + "HLX\" -> \"M" + UpperUe + "HLE\"";
    EXPECT_EQ(outcome.Document,
              "MORVASET CRITICAL - F" + Ue + "llstand Tank 3: 1 missing (DB5), 1 changed (DB2 (" + change +
                  ")) | blocks=2;;;0 not_in_profile=0;0;;0 missing=1;;0;0 changed=1;;0;0 not_verified=0;0;;0\n"
                  "DB5: missing (* DB.5: F\xc3\xb6rder)\nDB2: changed (" +
                  change + ")\n");
    EXPECT_EQ(outcome.ExitStatus, 2);
    EXPECT_EQ(Converted(outcome.Document, "UTF-8"), outcome.Document);
}

TEST_F(TextEncodings, SettingsFileWithAByteOrderMark) {
    for (const Saving saving : ByteOrderMarks) {
        SCOPED_TRACE(Name(saving));
        Box.WriteFile("Morvaset.ini", Saved("OutputDialect=ConText\r\n", saving));
        EXPECT_EQ(Run(Box.Path()).Output,
                  Lines({"Error 1006: Profile " + WindowsFormOf(Box.Path()) + "\\A.Prf missing..."}));
    }
}

// The home directory, where the monitor starts the sensor, named with an
// umlaut: the program finds its settings there, creates the trace there,
// and names it in the document.
TEST_F(TextEncodings, HomeDirectoryWithAnUmlaut) {
    const std::string home = "Pr" + UpperUe + "fstand";
    Box.WriteFile(home + "/Morvaset.ini", "");
    const std::string profile = ReplaceFirst(WindowsFormOf(Box / home) + "\\A.Prf", UpperUe, "&#220;");
    ExpectXml(Run(Box / home).Output, XmlFatal("Error 1006: Profile " + profile + " missing..."));

    Box.WriteFile(home + "/A.Prf", "SPS-Rack...: 0\r\n");
    const SensorResult result =
        RunSensorIn(Box / home, {"A.Prf", "DB,", "Profiler.Prf"}, DriveCEnvironment(Box.Path()));
    ExpectXml(result.Output, XmlFatal("Error 1007: Profile Parameters invalid... IP-Addr....: missing"));
    EXPECT_TRUE(FileExistsAt(Box / (home + "/Profiler.Trc")));
}

// The path file names the monitor's root "C:\Prüfstand" (as a folder name of
// this machine). Windows takes it in ANSI, and from a file with a byte order
// mark converted to ANSI; UTF-8 without a mark is taken for ANSI there. The
// Linux build takes the bytes as they are, and its file names are UTF-8.
TEST_F(TextEncodings, PathFileInEveryEncodingWithAnUmlaut) {
    WriteWholeFile(DriveC() + "/Pr" + Ue + "fstand/Custom Sensors/ExeXml/Morvaset.ini", "");
    const std::string found =
        XmlFatal("Error 1006: Profile C:\\Pr&#252;fstand\\Custom Sensors\\ExeXml\\A.Prf missing...");
    // Either reading of the line's bytes shows the same in the document.
    const std::string notFound =
        XmlFatal(StartingPathError(FromPathFile("\"C:\\Pr&#252;fstand\"", WindowsFormOf(Box.Path()))));
    for (const Saving saving : EverySaving) {
        SCOPED_TRACE(Name(saving));
        WriteWholeFile(PathFile(), Saved("D:\\Elsewhere\r\nC:\\Pr" + Ue + "fstand\r\n", saving));
        const bool bytesAsTheyAre = saving == Saving::Ansi || saving == Saving::Utf8;
        const bool ansi = UnderWine() ? saving != Saving::Utf8 : saving != Saving::Ansi;
        ExpectXml(Run(Box.Path()).Output, bytesAsTheyAre && !ansi ? notFound : found);
    }
}

// A character that the ANSI code page (Windows-1252 here) cannot hold: the
// Windows program cannot name the folder and says why; on Linux the path
// stays UTF-8 and is found.
TEST_F(TextEncodings, PathFileWithACharacterBeyondTheCodePage) {
    const std::string omega = "\xce\xa9";
    WriteWholeFile(DriveC() + "/" + omega + "mega/Custom Sensors/ExeXml/Morvaset.ini", "");
    WriteWholeFile(PathFile(), Saved("C:\\" + omega + "mega", Saving::Utf16Le));
    ExpectXml(Run(Box.Path()).Output,
              XmlFatal(UnderWine() ? "Error 1003: Invalid Path within Prtg_Path.Txt found - C:\\Prtg_Path.Txt holds "
                                     "characters that the ANSI code page of this Windows cannot hold"
                                   : "Error 1006: Profile C:\\&#937;mega\\Custom Sensors\\ExeXml\\A.Prf missing..."));
}

// Names with characters of Windows-1252 beyond ASCII, 0x80 to 0x9F among
// them (where Windows-1252 and Latin-1 differ): a profile named so, a home
// folder named so, the capture's source and its -o file. The Windows program
// takes every name in the ANSI code page (Windows-1252 here) and its file
// calls convert it from there. The names are written here in UTF-8: the
// Linux program takes them as they are, and its file names are UTF-8; wine
// hands them to the Windows program in the ANSI code page ("L\x80.Prf" for
// "L€.Prf") and names the Linux files in UTF-8 again.
TEST_F(TextEncodings, NamesWithWindows1252Characters) {
    enum class Use {
        Profile,      // the sensor's first parameter, in the home folder
        HomeFolder,   // the folder the sensor is started in, with Morvaset.ini, A.Prf and the trace
        CaptureFrom,  // the capture's source profile; -o the same name is refused, -o Out.Prf written
        CaptureInto,  // the capture's -o file, from A.Prf
    };
    const struct {
        const char* What;
        std::string Name;
        Use Used;
        bool LinuxOnly = false;
    } cases[] = {
        {"euro sign (0x80)", "L\xe2\x82\xac.Prf", Use::Profile},
        {"S caron, OE, Z caron (0x8A, 0x8C, 0x8E)", "\xc5\xa0\xc5\x92\xc5\xbd.Prf", Use::Profile},
        {"curly quotes (0x91 to 0x94)",
         "\xe2\x80\x9cLine3\xe2\x80\x9d\xe2\x80\x98"
         "A\xe2\x80\x99.Prf",
         Use::Profile},
        {"dashes, trade mark, Y diaeresis (0x96, 0x97, 0x99, 0x9F)",
         "L\xe2\x80\x93"
         "3\xe2\x80\x94\xe2\x84\xa2\xc5\xb8.Prf",
         Use::Profile},
        {"u umlaut, y diaeresis (0xFC, 0xFF)", "L\xc3\xbc\xc3\xbf.Prf", Use::Profile},
        {"home folder with the euro sign", "h\xe2\x82\xac", Use::HomeFolder},
        {"home folder with umlaut, low and curly quotes, OE",
         "Pr\xc3\xbc"
         "f\xe2\x82\xac \xe2\x80\x9e\xc5\x92\xe2\x80\x9c",
         Use::HomeFolder},
        {"capture source with curly quotes and euro", "\xe2\x80\x9cQuelle\xe2\x80\x9d \xe2\x82\xac.Prf",
         Use::CaptureFrom},
        {"capture -o with umlaut and euro", "N\xc3\xa4me\xe2\x82\xac.Prf", Use::CaptureInto},
        {"Linux: a name's bytes as they are, not UTF-8 (0x80)", "L\x80.Prf", Use::Profile, true},
    };
    const std::unique_ptr<PeerProcess> controller = StartSimulator(Box, Controller);
    Box.WriteFile("Morvaset.ini", "Summary=Off\r\n");
    Box.WriteFile("A.Prf", Profile);
    // Profile is UTF-8: so are the captured texts.
    const std::string captured =
        Lines({"# DB blocks captured from the controller", SimulatedFingerprint("DB", 1),
               "* DB.2: M" + UpperUe + "hle, A?b", SimulatedFingerprint("DB", 2, "M" + UpperUe + "HLE", "A?B")});
    const auto noPartLeft = [&] {
        for (const auto& entry : std::filesystem::recursive_directory_iterator(Box.Path())) {
            EXPECT_FALSE(entry.path().string().ends_with(".capture-part")) << entry.path();
        }
    };
    for (const auto& c : cases) {
        if (c.LinuxOnly && UnderWine()) continue;
        SCOPED_TRACE(c.What);
        switch (c.Used) {
            case Use::Profile: {
                Box.WriteFile(c.Name, Profile);
                const SensorResult result = RunSensorIn(Box.Path(), {c.Name, "DB,"});
                ExpectXml(result.Output, ControllerDocument);
                break;
            }
            case Use::HomeFolder: {
                Box.WriteFile(c.Name + "/Morvaset.ini", "Summary=Off\r\n");
                Box.WriteFile(c.Name + "/A.Prf", Profile);
                const SensorResult result = RunSensorIn(Box / c.Name, {"A.Prf", "DB,", "Profiler.Prf"});
                ExpectXml(result.Output, ControllerDocument);
                EXPECT_TRUE(FileExistsAt(Box / (c.Name + "/Profiler.Trc")));
                break;
            }
            case Use::CaptureFrom: {
                Box.WriteFile(c.Name, Profile);
                const SensorResult onto = RunCaptureIn(Box.Path(), {c.Name, "DB", "-o", c.Name});
                EXPECT_EQ(onto.ExitStatus, 2);
                EXPECT_NE(onto.ErrorOutput.find("is the source profile; it is never written over"), std::string::npos)
                    << onto.ErrorOutput;
                EXPECT_EQ(ReadWholeFile(Box / c.Name), Profile);
                const SensorResult result = RunCaptureIn(Box.Path(), {c.Name, "DB", "-o", "Out.Prf"});
                EXPECT_EQ(result.ExitStatus, 0) << result.ErrorOutput;
                EXPECT_EQ(ReadWholeFile(Box / "Out.Prf"), Profile + captured);
                break;
            }
            case Use::CaptureInto: {
                const SensorResult result = RunCaptureIn(Box.Path(), {"A.Prf", "DB", "-o", c.Name});
                EXPECT_EQ(result.ExitStatus, 0) << result.ErrorOutput;
                EXPECT_EQ(ReadWholeFile(Box / c.Name), Profile + captured);
                break;
            }
        }
        noPartLeft();
    }
}

}  // namespace
}  // namespace e2e
