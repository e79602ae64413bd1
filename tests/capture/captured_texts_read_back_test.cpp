// Header texts captured into a profile read back to the controller's bytes,
// whatever the bytes, in every encoding of the profile, and after the edits
// an editor makes later: a line added in the other encoding, or the whole
// file converted. The sensor's reader takes them as the capture wrote them,
// and a refresh finds nothing to change.
#include <gtest/gtest.h>

#include <fstream>
#include <functional>

#include "blocks/block_inventory.h"
#include "blocks/merge_block_references.h"
#include "capture/capture_fixture.h"
#include "core/windows_1252.h"
#include "output/report.h"
#include "support/temporary_folder.h"

namespace {

const BlockType DB = *BlockTypeNamed("DB");
const std::string Settings = "IP-Addr....: 127.0.0.25\r\nSPS-Rack...: 0\r\nSPS-Slot...: 2\r\n";
// A description with an umlaut, so that the profile's encoding shows in its bytes.
const std::string Described = Settings + "* DB.1: F\xf6rderband\r\n";
const std::string Utf8Mark = "\xef\xbb\xbf";

struct HeaderCase {
    const char* What;
    std::string Name;  // as the controller sends them
    std::string Family;
    std::string ReadBack;  // the name as the profile gives it back
};

const HeaderCase HeaderCases[] = {
    {"ASCII", "VALVES", "", "VALVES"},
    {"Windows-1252 umlauts and the euro sign", "M\xdcHLE F\xf6rder \x80", "", "M\xdcHLE F\xf6rder \x80"},
    {"bytes that are valid UTF-8", "M\xc3\xbcHLE", "", "M\xc3\xbcHLE"},
    {"valid UTF-8 with a quote", "\"\xc3\xa4\"", "", "\"\xc3\xa4\""},
    {"valid UTF-8 beside an umlaut in another text", "M\xc3\xbcHLE", "Gr\xfcn", "M\xc3\xbcHLE"},
    {"valid UTF-8 and an umlaut in one text", "\xc3\xbc\xfc", "", "\xc3\xbc\xfc"},
    {"unassigned bytes",
     "A\x81\x8d\x8f\x90\x9d"
     "B",
     "", "A?????B"},
    {"an unassigned byte after a lead byte", "\xc3\x81", "", "\xc3?"},
    {"control bytes", "A\x01\tB\x1b\x7f", "", "A??B??"},
};

struct ProfileCase {
    const char* What;
    std::string Source;
    // The later edits an editor may make to the captured profile, by name.
    std::vector<std::pair<const char*, std::function<std::string(const std::string&)>>> Edits;
};

std::string Unchanged(const std::string& text) { return text; }
std::string AnsiLineAdded(const std::string& text) { return text + "* DB.2: Gr\xfcn\r\n"; }
std::string Utf8LineAdded(const std::string& text) { return text + "* DB.2: Gr\xc3\xbcn\r\n"; }
std::string AnsiToUtf8(const std::string& text) { return Utf8FromWindows1252(text); }
std::string AnsiToUtf8WithMark(const std::string& text) { return Utf8Mark + Utf8FromWindows1252(text); }
std::string Utf8ToAnsi(const std::string& text) {
    return Windows1252FromUtf8(text.starts_with(Utf8Mark) ? text.substr(Utf8Mark.size()) : text);
}

std::vector<ProfileCase> ProfileCases() {
    return {
        {"ANSI",
         Described,
         {{"as captured", Unchanged},
          {"a line added in ANSI", AnsiLineAdded},
          {"a line added in UTF-8", Utf8LineAdded},
          {"converted to UTF-8", AnsiToUtf8},
          {"converted to UTF-8 with BOM", AnsiToUtf8WithMark}}},
        {"UTF-8 without BOM",
         AnsiToUtf8(Described),
         {{"as captured", Unchanged},
          {"a line added in ANSI", AnsiLineAdded},
          {"a line added in UTF-8", Utf8LineAdded},
          {"converted to ANSI", Utf8ToAnsi}}},
        {"UTF-8 with BOM",
         AnsiToUtf8WithMark(Described),
         // The mark decides for every line: one typed in ANSI gives "?" for its umlaut, its own text alone.
         {{"as captured", Unchanged},
          {"a line added in ANSI", AnsiLineAdded},
          {"a line added in UTF-8", Utf8LineAdded},
          {"converted to ANSI", Utf8ToAnsi}}},
        {"UTF-16 LE", "\xff\xfe" + Utf16(Described, false), {{"as captured", Unchanged}}},
        {"UTF-16 BE", "\xfe\xff" + Utf16(Described, true), {{"as captured", Unchanged}}},
    };
}

// The recorded information of DB.10 as the sensor reads the profile.
BlockInformation SensorReads(const std::string& profile) {
    TemporaryFolder folder("morvaset-texts");
    const std::string path = folder.Path() + "/Line1.Prf";
    std::ofstream(path, std::ios::binary) << profile;
    Report report;
    BlockInventory inventory(DB);
    inventory.Listed = {10};
    MergeBlockReferences(report, inventory, path);
    EXPECT_TRUE(inventory.ReferencesRead);
    const auto recorded = inventory.Fingerprints.find(10);
    return recorded == inventory.Fingerprints.end() ? BlockInformation{} : recorded->second;
}

TEST(CapturedTextsReadBack, EveryEncodingEveryByteEveryEdit) {
    for (const ProfileCase& profile : ProfileCases()) {
        for (const HeaderCase& header : HeaderCases) {
            BlockInformation controller = SampleBlockInformation(10, header.Name);
            controller.Family = header.Family;
            const ControllerInformation answers = {{10, controller}};
            const std::string captured = RunTypeCapture(DB, profile.Source, {10}, answers).Profile;
            for (const auto& [edit, apply] : profile.Edits) {
                SCOPED_TRACE(std::string(profile.What) + ", " + header.What + ", " + edit);
                const std::string edited = apply(captured);
                const BlockInformation read = SensorReads(edited);
                EXPECT_EQ(read.HeaderName, header.ReadBack);
                EXPECT_EQ(read.Family, header.Family);
                const TypeCaptureRun refresh =
                    RunTypeCapture(DB, edited, {10}, answers, FingerprintMode::Refresh, false, {}, true);
                EXPECT_EQ(refresh.Profile, edited);
                EXPECT_EQ(refresh.Capture.Blocks.at(0).Changes.size(), 0u);
            }
        }
    }
}

// Where a text written as it is would read back as other bytes, it is
// written in hex; every other text stays readable.
TEST(CapturedTextsReadBack, HexOnlyWhereTheTextWouldBeMisread) {
    const struct {
        const char* What;
        std::string Name;
        std::string Field;
    } cases[] = {
        {"umlauts stay readable", "F\xf6rder", "name \"F\xf6rder\""},
        {"valid UTF-8 in hex", "M\xc3\xbcHLE", "name x\"4DC3BC484C45\""},
        {"a quote doubled", "a\"b", "name \"a\"\"b\""},
        {"an unassigned byte breaks the sequence", "\xc3\x81", "name \"\xc3?\""},
    };
    for (const auto& c : cases) {
        const std::string profile =
            RunTypeCapture(DB, Settings, {10}, {{10, SampleBlockInformation(10, c.Name)}}).Profile;
        EXPECT_NE(profile.find(", " + c.Field + ", "), std::string::npos) << c.What << "\n" << profile;
    }
}

}  // namespace
