// Bad input: profiles and path files of garbage, NUL bytes, megabyte lines,
// CR alone and no line end; arguments with control characters; a home
// directory where the trace cannot be created; files that exist but cannot
// be read; a closed standard output and a broken pipe. Each run ends with a
// whole, well-formed document (or, when standard output fails, exit status 1
// and the trace's last line) and changes no file but Profiler.Trc.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <iconv.h>
#include <linux/fs.h>
#include <sys/ioctl.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <map>
#include <memory>
#include <optional>
#include <random>

#include "e2e/controller_run.h"
#include "e2e/expected_output.h"
#include "e2e/peer_process.h"
#include "e2e/sandbox.h"
#include "e2e/sensor_process.h"
#include "e2e/simulated_controller.h"

namespace e2e {
namespace {

using namespace std::string_literals;  // "...\0..."s keeps its NUL bytes

const std::string Settings = ProfileSettingsFor("127.0.0.41");
const std::string Controller =
    "address 127.0.0.41\nclock 2026-12-15 10:30:45\npdu 240\nblock DB 1 \"DATA\" \"\" \"\"\nblock DB 2 \"\" \"\" \"\"\n";
const std::string Invalid = "Error 1007: Profile Parameters invalid... ";
// Every run ends in time; under a launcher (valgrind, wine) runs are many
// times slower, and the megabyte lines take seconds.
const double RunTimeLimitSeconds = std::getenv("MORVASET_LAUNCHER") ? 90 : 15;

// The document of a run against Controller, with the profile's description.
std::string ControllerDocument(const std::string& description, const std::string& words = "DB,") {
    return Lines(
        Join({{"", "<Prtg>", "", "<Text>(SPS) " + description + ": Check/Verify Blocks for " + words + "</Text>"},
              XmlChannel("DB1: Data", "1", "New..."),
              XmlChannel("DB2:", "2", "(None)"),
              {"", "</Prtg>", ""}}));
}

const std::string Address = "127.0.0.41";

std::vector<std::string> ConnectedTrace(const std::string& params) {
    return Join({ConnectedTraceStart(params, Address),
                 {"hh:mm:ss PDU Date/Time: 15.12.26 10:30", "hh:mm:ss SPS List Blocks in AG: OK",
                  "hh:mm:ss SPS List Blocks of Type: OK"}});
}

// Bytes of every value, the same on every run.
std::string Garbage(std::size_t size, unsigned seed) {
    std::mt19937 generator(seed);
    std::string bytes(size, '\0');
    for (char& c : bytes) c = static_cast<char>(generator() & 0xFF);
    return bytes;
}

// The last line of a file as the reader takes it: a break at the very end
// adds none, and a CR before an LF belongs to the line end.
std::string LastLine(std::string content) {
    const bool ended = content.ends_with("\n");
    if (ended) content.pop_back();
    std::string last = content.substr(content.rfind('\n') + 1);
    if (ended && last.ends_with("\r")) last.pop_back();
    return last;
}

// A path file's line of garbage as error 1004 shows it in the Xml document:
// quoted, its first 99 bytes taken for Windows-1252 (garbage is no UTF-8),
// each character beyond ASCII a numeric reference (by iconv's table, in
// which the five unassigned bytes have none: "?"), each control character
// but tab and CR "?", markup escaped; "..." after it when it was cut.
std::string ShownGarbageLine(const std::string& line) {
    const iconv_t converter = iconv_open("UTF-32LE", "WINDOWS-1252");
    std::string shown = "\"";
    for (const char byte : line.substr(0, 99)) {
        const unsigned char c = static_cast<unsigned char>(byte);
        if (c == '&') shown += "&amp;";
        else if (c == '<') shown += "&lt;";
        else if (c == '>') shown += "&gt;";
        else if (c < 0x20) shown += c == '\t' || c == '\r' ? std::string(1, byte) : "?";
        else if (c < 0x80) shown += byte;
        else {
            char in = byte;
            std::uint32_t character = 0;
            char* from = &in;
            char* to = reinterpret_cast<char*>(&character);
            std::size_t fromLeft = 1;
            std::size_t toLeft = sizeof character;
            const bool assigned = iconv(converter, &from, &fromLeft, &to, &toLeft) != static_cast<std::size_t>(-1);
            shown += assigned ? "&#" + std::to_string(character) + ";" : "?";
        }
    }
    iconv_close(converter);
    return shown + "\"" + (line.size() > 99 ? "..." : "");
}

// Error 1004 for a path file's line as the document shows it: no folder
// under it is there.
std::string NoFolderUnder(const std::string& shownLine, const std::string& start, bool endsWithBlank = false) {
    return StartingPathError(FromPathFile(shownLine, start, endsWithBlank ? ", which ends with a blank" : ""));
}

// Every file, directory and link below the root (Profiler.Trc at the top
// left out): what it is and what it holds.
using Snapshot = std::map<std::string, std::string>;
Snapshot FilesBelow(const std::string& root) {
    namespace fs = std::filesystem;
    Snapshot files;
    for (const fs::directory_entry& entry : fs::recursive_directory_iterator(root)) {
        const std::string name = fs::relative(entry.path(), root).string();
        if (name == "Profiler.Trc") continue;
        const fs::file_status status = entry.symlink_status();
        if (fs::is_symlink(status)) files[name] = "link to " + fs::read_symlink(entry.path()).string();
        else if (fs::is_directory(status)) files[name] = "directory";
        else files[name] = "file " + ReadWholeFile(entry.path().string());
    }
    return files;
}

std::vector<std::string> Changes(const Snapshot& before, const Snapshot& after) {
    std::vector<std::string> changed;
    for (const auto& [name, what] : before) {
        const auto now = after.find(name);
        if (now == after.end()) changed.push_back(name + " removed");
        else if (now->second != what) changed.push_back(name + " changed");
    }
    for (const auto& [name, what] : after) {
        if (!before.contains(name)) changed.push_back(name + " created");
    }
    return changed;
}

// The directory made read-only for the length of a test: its mode, and for
// root, whom the mode does not stop, the file system's immutable flag.
class ReadOnlyDirectory {
  public:
    explicit ReadOnlyDirectory(std::string path) : Path(std::move(path)) {
        std::filesystem::permissions(Path, std::filesystem::perms::owner_read | std::filesystem::perms::owner_exec);
        if (geteuid() == 0) Immutable = SetImmutable(true);
    }
    ~ReadOnlyDirectory() {
        if (Immutable) SetImmutable(false);
        std::filesystem::permissions(Path, std::filesystem::perms::owner_all);
    }
    ReadOnlyDirectory(const ReadOnlyDirectory&) = delete;
    ReadOnlyDirectory& operator=(const ReadOnlyDirectory&) = delete;

    // Whether a file can still be created in it.
    bool Writable() const {
        const std::string probe = Path + "/probe";
        const int fd = open(probe.c_str(), O_WRONLY | O_CREAT | O_EXCL, 0644);
        if (fd < 0) return false;
        close(fd);
        unlink(probe.c_str());
        return true;
    }

  private:
    bool SetImmutable(bool on) const {
        const int fd = open(Path.c_str(), O_RDONLY | O_DIRECTORY);
        if (fd < 0) return false;
        int flags = 0;
        bool done = ioctl(fd, FS_IOC_GETFLAGS, &flags) == 0;
        flags = on ? flags | FS_IMMUTABLE_FL : flags & ~FS_IMMUTABLE_FL;
        done = done && ioctl(fd, FS_IOC_SETFLAGS, &flags) == 0;
        close(fd);
        return done;
    }

    std::string Path;
    bool Immutable = false;
};

class BadInput : public ::testing::Test {
  protected:
    // Under wine drive C: is the prefix's, outside the sandbox.
    void TearDown() override {
        std::error_code ignored;
        std::filesystem::remove(PathFile(), ignored);
        std::filesystem::remove(DriveCDirectory(Box.Path()) + "/Root", ignored);
    }

    // The installation in the sandbox: Morvaset.ini (the block channels
    // alone) and the profile.
    void Install(const std::string& profile) {
        Box.WriteFile("Morvaset.ini", "Summary=Off\r\n");
        Box.WriteFile("A.Prf", profile);
    }
    void StartController(const std::string& configuration) { Peer = StartSimulator(Box, configuration); }

    // No installation in the start directory: the home directory comes from
    // C:\Prtg_Path.Txt, here with the content given.
    std::string PathFile() const { return DriveCDirectory(Box.Path()) + "/Prtg_Path.Txt"; }
    void WritePathFile(const std::string& content) const { WriteWholeFile(PathFile(), content); }

    // One run in the sandbox; no file but the trace may change.
    SensorResult Run(const std::vector<std::string>& arguments, StandardOutput output = StandardOutput::Captured,
                     std::optional<std::size_t> fileSizeLimit = std::nullopt) {
        const Snapshot before = FilesBelow(Box.Path());
        SensorResult result = RunSensorIn(Box.Path(), arguments, DriveCEnvironment(Box.Path()), output, fileSizeLimit);
        EXPECT_EQ(Changes(before, FilesBelow(Box.Path())), std::vector<std::string>());
        EXPECT_LT(result.Seconds, RunTimeLimitSeconds);
        return result;
    }
    // A run whose whole Xml document is known: well-formed and exit status 0.
    void ExpectXml(const SensorResult& result, const std::string& document) const {
        EXPECT_EQ(result.Output, document);
        EXPECT_EQ(XmlProblems(result.Output), "");
        EXPECT_EQ(result.ExitStatus, 0);
    }
    std::string Trace() const { return MaskTimeStamps(ReadWholeFile(Box / "Profiler.Trc")); }
    std::string Home() const { return WindowsFormOf(Box.Path()); }

    Sandbox Box;
    std::unique_ptr<PeerProcess> Peer;
};

TEST_F(BadInput, ProfileOfBinaryGarbageIsInvalid) {
    for (const unsigned seed : {1u, 2u, 3u}) {
        SCOPED_TRACE(seed);
        Install(Garbage(256 * 1024, seed));
        ExpectXml(Run({"A.Prf", "DB,", "Profiler.Prf"}), XmlFatal(Invalid + "IP-Addr....: missing"));
        EXPECT_EQ(Trace(), Lines({"hh:mm:ss SNS " + Invalid + "IP-Addr....: missing"}));
    }
}

TEST_F(BadInput, ProfileOfNulBytesOnlyOrWithNulInItsSettings) {
    const struct {
        std::string Profile;
        std::string Cause;  // as the document shows it: NUL as "?"
    } cases[] = {
        {std::string(1024 * 1024, '\0'), "IP-Addr....: missing"},
        {"IP-Addr....: 127.0.0.41\r\nSPS-Rack...: 0\0\r\nSPS-Slot...: 2\r\n"s,
         "SPS-Rack...: \"0?\" is not a whole number"},
        {"IP-Addr....: 127.0.0.41\r\n\0SPS-Rack...: 0\r\nSPS-Slot...: 2\r\n"s, "SPS-Rack...: missing"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Cause);
        Install(c.Profile);
        ExpectXml(Run({"A.Prf", "DB,"}), XmlFatal(Invalid + c.Cause));
    }
}

// The address is taken up to the line end, NUL and all: no address the
// library can hold, and the document shows the NUL as "?".
TEST_F(BadInput, NulInTheAddressIsAnInvalidAddress) {
    Install("IP-Addr....: 127.0.0.41\0x\r\nSPS-Rack...: 0\r\nSPS-Slot...: 2\r\n"s);
    const SensorResult result = Run({"A.Prf", "DB,", "Profiler.Prf"});
    const std::string error =
        "SPS Invalid IP address \"127.0.0.41?x\" (four decimal numbers such as 192.168.0.10 expected)";
    ExpectXml(result, Lines(Join({{"", "<Prtg>"}, XmlError("Unit Connection: " + error), {"", "</Prtg>", ""}})));
    const std::string address = "127.0.0.41\0x"s;
    EXPECT_EQ(Trace(), Lines(Join({TraceStart("A.Prf DB, Profiler.Prf", address),
                                   {"hh:mm:ss SPS Unit Connection --> SPS Invalid IP address \"" + address +
                                        "\" (four decimal numbers such as 192.168.0.10 expected)",
                                    "hh:mm:ss SPS Ending Connection..."}})));
}

// Fifteen digits: no number the address check could overflow on (the
// sanitizer build would end the run).
TEST_F(BadInput, AddressOfFifteenDigits) {
    Install("IP-Addr....: 999999999999999\r\nSPS-Rack...: 0\r\nSPS-Slot...: 2\r\n");
    ExpectXml(Run({"A.Prf", "DB,"}),
              Lines(Join({{"", "<Prtg>"},
                          XmlError("Unit Connection: SPS Invalid IP address \"999999999999999\" (four decimal numbers "
                                   "such as 192.168.0.10 expected)"),
                          {"", "</Prtg>", ""}})));
}

// Lines of garbage among the settings are no settings; the run goes on.
TEST_F(BadInput, GarbageLinesAmongTheSettingsAreIgnored) {
    StartController(Controller);
    std::string profile;
    for (const unsigned seed : {11u, 12u, 13u}) {
        std::string line = Garbage(64 * 1024, seed);
        for (char& c : line) c = c == '\n' ? 'n' : c;
        profile += "x" + line + "\r\n";
    }
    Install(profile + Settings + "\r\r\r\n" + std::string(1000, '\0') + "\n");
    ExpectXml(Run({"A.Prf", "DB,", "Profiler.Prf"}), ControllerDocument(""));
    EXPECT_EQ(Trace(), Lines(Join({ConnectedTrace("A.Prf DB, Profiler.Prf"),
                                   {"hh:mm:ss SPS Block-Info DB 1: OK", "hh:mm:ss SPS Update: DB.1: Data",
                                    "hh:mm:ss SPS Block-Info DB 2: OK", "hh:mm:ss SPS Ending Connection..."}})));
}

// A description of control characters and markup stays inside its element.
TEST_F(BadInput, ControlCharactersAndMarkupInTheDescription) {
    StartController(Controller);
    Install(Settings + "Description: A\x01\x02<b>&amp;\x1b[0m\tB\x7f\r\n");
    ExpectXml(Run({"A.Prf", "DB,"}), ControllerDocument("A??&lt;b&gt;&amp;amp;?[0m\tB\x7f"));
}

// 5 MB lines: the reader keeps the first 64 KiB of each, and the texts kept
// are cut to 99 characters: the description, and the block reference after
// its "* " ("DB.2: " and 93 more), here the last line, without a line end.
TEST_F(BadInput, FiveMegabyteLines) {
    StartController(Controller);
    const std::string longText(5 * 1024 * 1024, 'x');
    Install(Settings + "Description: " + longText + "\r\n" + longText + "\r\n* DB.2: " + longText);
    const std::string bare = "<Channel>DB2:</Channel>\r\n<Unit>Custom</Unit>\r\n<CustomUnit>(None)</CustomUnit>";
    const std::string expected =
        ReplaceFirst(ControllerDocument(std::string(99, 'x')), bare,
                     "<Channel>DB2: " + std::string(93, 'x') +
                         "</Channel>\r\n<Unit>Custom</Unit>\r\n<CustomUnit>(Done)</CustomUnit>");
    ExpectXml(Run({"A.Prf", "DB,"}), expected);
}

// CR alone ends no line: a profile whose lines end with CR is one line, and
// its first setting takes the rest (up to 99 characters).
TEST_F(BadInput, CrAloneEndsNoLine) {
    Install("IP-Addr....: 127.0.0.41\rSPS-Rack...: 0\rSPS-Slot...: 2\r");
    ExpectXml(Run({"A.Prf", "DB,"}), XmlFatal(Invalid + "SPS-Rack...: missing"));
    Install(std::string(1024 * 1024, '\r'));
    ExpectXml(Run({"A.Prf", "DB,"}), XmlFatal(Invalid + "IP-Addr....: missing"));
}

// The last line counts without a line end; with CR alone at the end the CR
// belongs to the value.
TEST_F(BadInput, LastLineWithoutLineEnd) {
    StartController(Controller);
    Install("IP-Addr....: 127.0.0.41\r\nSPS-Rack...: 0\r\nSPS-Slot...: 2");
    ExpectXml(Run({"A.Prf", "DB,"}), ControllerDocument(""));
    Install("IP-Addr....: 127.0.0.41\r\nSPS-Rack...: 0\r\nSPS-Slot...: 2\r");
    ExpectXml(Run({"A.Prf", "DB,"}), XmlFatal(Invalid + "SPS-Slot...: \"2\r\" is not a whole number"));
}

// A profile that exists but fails on reading (the link to /proc/self/mem is
// a regular file whose first read fails with EIO).
TEST_F(BadInput, ProfileThatCannotBeRead) {
    Box.WriteFile("Morvaset.ini", "");
    std::filesystem::create_symlink("/proc/self/mem", Box / "A.Prf");
    ExpectXml(Run({"A.Prf", "DB,", "Profiler.Prf"}),
              XmlFatal("Error 1006: Profile " + Home() + "\\A.Prf cannot be read... read error"));
    EXPECT_EQ(Trace(), "");
    ExpectXml(Run({"A.Prf", "DB,"}),
              XmlFatal("Error 1006: Profile " + Home() + "\\A.Prf cannot be read... read error"));
}

// A profile over 16 MiB is refused before it is read (a 3 GB one took 29 s
// to read, beyond any run budget); one of 16 MiB is read. Sparse files.
TEST_F(BadInput, ProfileLargerThan16MiBIsRefusedUnread) {
    constexpr std::uintmax_t limit = 16 * 1024 * 1024;
    Install("SPS-Rack...: 0\r\n");
    std::filesystem::resize_file(Box / "A.Prf", limit + 1);
    ExpectXml(Run({"A.Prf", "DB,", "Profiler.Prf"}),
              XmlFatal("Error 1006: Profile " + Home() +
                       "\\A.Prf is larger than 16 MiB... no profile is that large: check that the first parameter "
                       "names the profile"));
    EXPECT_EQ(Trace(), "");
    std::filesystem::resize_file(Box / "A.Prf", limit);
    ExpectXml(Run({"A.Prf", "DB,"}), XmlFatal(Invalid + "IP-Addr....: missing"));
}

TEST_F(BadInput, SettingsFileThatCannotBeRead) {
    std::filesystem::create_symlink("/proc/self/mem", Box / "Morvaset.ini");
    ExpectXml(Run({"A.Prf", "DB,"}), XmlFatal("Settings file " + Home() + "\\Morvaset.ini cannot be read: read error"));
}

TEST_F(BadInput, PathFileThatCannotBeRead) {
    std::filesystem::create_directories(DriveCDirectory(Box.Path()));
    std::filesystem::create_symlink("/proc/self/mem", PathFile());
    ExpectXml(Run({"A.Prf", "DB,"}), XmlFatal("Error 1002: File \"C:\\Prtg_Path.Txt\" cannot be read: read error"));
}

// The path file's last line is the search path: garbage with a colon is
// searched and holds no installation, garbage without one is no path.
TEST_F(BadInput, PathFileOfBinaryGarbage) {
    for (const unsigned seed : {21u, 22u, 23u, 24u}) {
        SCOPED_TRACE(seed);
        const std::string content = Garbage(64 * 1024, seed);
        WritePathFile(content);
        const std::string last = LastLine(content);
        ExpectXml(Run({"A.Prf", "DB,"}),
                  XmlFatal(last.find(':') == std::string::npos
                               ? "Error 1003: Invalid Path within Prtg_Path.Txt found"
                               : NoFolderUnder(ShownGarbageLine(last), Home(), last.ends_with(' '))));
    }
}

// A NUL in the search path: no file calls with the path cut at the NUL, which
// would take the file C:\Root for the folder and read it as the settings and
// the profile.
TEST_F(BadInput, PathFileWithNulBytes) {
    WriteWholeFile(DriveCDirectory(Box.Path()) + "/Root", Settings);
    WritePathFile("C:\\Root\0\\x\r\n"s);
    ExpectXml(Run({"A.Prf", "DB,"}), XmlFatal(NoFolderUnder("\"C:\\Root?\\x\"", Home())));
    WritePathFile(std::string(1024 * 1024, '\0'));
    ExpectXml(Run({"A.Prf", "DB,"}), XmlFatal("Error 1003: Invalid Path within Prtg_Path.Txt found"));
}

TEST_F(BadInput, PathFileWithAFiveMegabyteLineOrCrAlone) {
    WritePathFile("C:\\" + std::string(5 * 1024 * 1024, 'x'));
    ExpectXml(Run({"A.Prf", "DB,"}), XmlFatal(NoFolderUnder("\"C:\\" + std::string(96, 'x') + "\"...", Home())));
    WritePathFile("C:\\Monitor\rD:\\Other\r");
    ExpectXml(Run({"A.Prf", "DB,"}), XmlFatal(NoFolderUnder("\"C:\\Monitor\rD:\\Other\r\"", Home())));
    WritePathFile(std::string(1024 * 1024, '\r'));
    ExpectXml(Run({"A.Prf", "DB,"}), XmlFatal("Error 1003: Invalid Path within Prtg_Path.Txt found"));
}

// Control characters in the arguments reach the document only as "?" (tab,
// LF and CR as they are); the trace keeps them.
TEST_F(BadInput, ArgumentsWithControlCharacters) {
    Box.WriteFile("Morvaset.ini", "");
    ExpectXml(Run({"A\x01\x1b[31m.Prf", "DB,"}),
              XmlFatal("Error 1006: Profile " + Home() + "\\A??[31m.Prf missing..."));

    StartController(Controller);
    Install(Settings);
    // The line is trimmed after each join: the \x1f at the end goes.
    ExpectXml(Run({"A.Prf", "DB,\x07\x7f\tx\x1fy\x1f", "Profiler.Prf"}), ControllerDocument("", "DB,?\x7f\tx?y"));
    EXPECT_EQ(Trace().substr(0, Trace().find("hh:mm:ss SPS Connection-Type")),
              Lines(TraceStart("A.Prf DB,\x07\x7f\tx\x1fy Profiler.Prf", Address)));
}

// A read-only home directory: the trace cannot be created, which the sensor
// reports by its bare line after a pause.
TEST_F(BadInput, ReadOnlyHomeDirectory) {
    Install(Settings);
    const ReadOnlyDirectory readOnly(Box.Path());
    if (readOnly.Writable()) GTEST_SKIP() << "this file system cannot make a directory read-only for root";
    const SensorResult result = Run({"A.Prf", "DB,", "Profiler.Prf"});
    EXPECT_EQ(result.Output, Lines({"* Trace-File failed..."}));
    EXPECT_EQ(result.ExitStatus, 0);
    EXPECT_FALSE(FileExistsAt(Box / "Profiler.Trc"));
}

// The trace's disk fills up during the run (a file size limit on the run
// stands in for it): the trace ends there, the run goes on, and the document
// names the failure once, in its one text: alone when the trace failed
// before the block information reads, after the header text when it failed
// among them or at its last line, which comes before the document's end.
// (Under wine the wine
// server has to run already, as tools/ci/windows.sh starts it: one started
// by this run would inherit the limit and fail.)
TEST_F(BadInput, TraceThatCannotBeWrittenAnyMore) {
    constexpr int BlockCount = 40;
    StartController("address 127.0.0.41\nclock 2026-12-15 10:30:45\npdu 240\nblocks DB 1 40 \"DATA\" \"\" \"\"\n");
    Install(Settings);
    const std::vector<std::string> beforeTheReads = ConnectedTrace("A.Prf DB, Profiler.Prf");
    std::vector<std::string> traceLines = beforeTheReads;
    for (int n = 1; n <= BlockCount; ++n) {
        traceLines.push_back("hh:mm:ss SPS Block-Info DB " + std::to_string(n) + ": OK");
        traceLines.push_back("hh:mm:ss SPS Update: DB." + std::to_string(n) + ": Data");
    }
    traceLines.push_back("hh:mm:ss SPS Ending Connection...");
    const std::string wholeTrace = Lines(traceLines);
    const std::string error = "Trace file " + Home() + "\\Profiler.Trc could not be written";

    for (const std::size_t limit : {std::size_t{100}, std::size_t{1500}, wholeTrace.size() - 10}) {
        SCOPED_TRACE(limit);
        const SensorResult result = Run({"A.Prf", "DB,", "Profiler.Prf"}, StandardOutput::Captured, limit);
        const std::string trace = ReadWholeFile(Box / "Profiler.Trc");
        EXPECT_EQ(trace.size(), limit);
        const std::size_t wholeLines = trace.rfind("\r\n") + 2;  // the last line is cut at the limit
        EXPECT_EQ(MaskTimeStamps(trace.substr(0, wholeLines)), wholeTrace.substr(0, wholeLines));
        // The first line that did not fit whole is the one that failed.
        std::size_t failed = 0;
        for (std::size_t written = 0; written + traceLines[failed].size() + 2 <= limit; ++failed) {
            written += traceLines[failed].size() + 2;
        }
        const bool beforeReads = failed < beforeTheReads.size();
        // Failed before the reads, the error comes before the header text,
        // which is left out then.
        std::vector<std::string> lines = beforeReads ? Join({{"", "<Prtg>"}, XmlError(error)})
                                                     : XmlHead("(SPS) : Check/Verify Blocks for DB,", error);
        for (int n = 1; n <= BlockCount; ++n) {
            const auto channel = XmlChannel("DB" + std::to_string(n) + ": Data", std::to_string(n), "New...");
            lines.insert(lines.end(), channel.begin(), channel.end());
        }
        lines.insert(lines.end(), {"", "</Prtg>", ""});
        ExpectXml(result, Lines(lines));
    }
}

// Standard output closed: the first line of the document fails, the run
// ends at once with exit status 1 and says so in the trace.
TEST_F(BadInput, StandardOutputClosed) {
    StartController(Controller);
    Install(Settings);
    const SensorResult result = Run({"A.Prf", "DB,", "Profiler.Prf"}, StandardOutput::Closed);
    EXPECT_EQ(result.Output, "");
    EXPECT_EQ(result.ExitStatus, 1);
    // Lines are buffered: the failure shows when the buffer is first written
    // out, at the latest as the document ends, after the trace's ending line,
    // and the run stops there.
    const std::string trace = Trace();
    const std::string head = Lines(TraceStart("A.Prf DB, Profiler.Prf", Address));
    const std::string last =
        Lines({"hh:mm:ss SPS Ending Connection...", "hh:mm:ss SNS Standard output failed - run ended"});
    EXPECT_EQ(trace.substr(0, head.size()), head);
    ASSERT_GE(trace.size(), last.size());
    EXPECT_EQ(trace.substr(trace.size() - last.size()), last);

    // Failing on the one-shot error document, before any trace.
    const SensorResult early = Run({"Missing.Prf", "DB,", "Profiler.Prf"}, StandardOutput::Closed);
    EXPECT_EQ(early.ExitStatus, 1);
}

// A reader that closes the pipe after the first 4096 bytes of a long
// document: the next line fails, the run ends with exit status 1.
TEST_F(BadInput, BrokenPipe) {
    StartController("address 127.0.0.41\nclock 2026-12-15 10:30:45\npdu 240\nblocks DB 1 400 \"\" \"\" \"\"\n");
    Install(Settings);
    const SensorResult result = Run({"A.Prf", "DB,NoChk", "Profiler.Prf"}, StandardOutput::ReaderClosesEarly);
    std::vector<std::string> lines = {"", "<Prtg>", "", "<Text>(SPS) : Edit/Modify for DB,NoChk</Text>"};
    for (int n = 1; n <= 400; ++n) {
        const auto channel = XmlChannel("DB" + std::to_string(n) + ":", std::to_string(n), "(Done)");
        lines.insert(lines.end(), channel.begin(), channel.end());
    }
    lines.insert(lines.end(), {"", "</Prtg>", ""});
    const std::string document = Lines(lines);
    EXPECT_GE(result.Output.size(), EarlyReaderBytes);
    EXPECT_EQ(result.Output, document.substr(0, result.Output.size()));
    EXPECT_EQ(result.ExitStatus, 1);
    EXPECT_EQ(Trace(),
              Lines(Join({ConnectedTrace("A.Prf DB,NoChk Profiler.Prf"),
                          {"hh:mm:ss SPS Ending Connection...", "hh:mm:ss SNS Standard output failed - run ended"}})));
}

}  // namespace
}  // namespace e2e
