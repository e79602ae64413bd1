// The captured profile of one block type, from the profile's text, the
// controller's list and the texts read for the new blocks.
#include "capture/captured_profile.h"

#include <gtest/gtest.h>

#include <map>
#include <sstream>

#include "capture/capture_plan.h"

namespace {

const std::string Settings = "IP-Addr....: 127.0.0.25\r\nSPS-Rack...: 0\r\nSPS-Slot...: 2\r\n";
const BlockType DB = *BlockTypeNamed("DB");
const std::string DbComment = "# DB blocks captured from the controller\r\n";

struct CaptureCase {
    const char* Name;
    std::string Source;
    std::vector<std::uint16_t> Listed;
    std::map<std::uint16_t, std::string> Texts;  // the description read per block; absent: none
    std::string Expected;
    std::vector<std::uint16_t> HandEdits{};
    std::size_t UnknownReferences = 0;
};

// The lines as the sensor reads them: CR LF or LF ends one.
std::vector<std::string> ProfileLines(const std::string& source) {
    std::vector<std::string> lines;
    std::istringstream stream(source);
    for (std::string line; std::getline(stream, line);) {
        if (!line.empty() && line.back() == '\r') line.pop_back();
        lines.push_back(line);
    }
    return lines;
}

TypeCapture Captured(const CaptureCase& c) {
    TypeCapture capture = PlanTypeCapture(DB, c.Listed, ProfileLines(c.Source));
    for (NewBlock& block : capture.NewBlocks) {
        const auto text = c.Texts.find(block.Number);
        if (text != c.Texts.end()) block.Description = text->second;
    }
    return capture;
}

class CapturedProfile : public ::testing::TestWithParam<CaptureCase> {};

TEST_P(CapturedProfile, WholeText) {
    const CaptureCase& c = GetParam();
    const TypeCapture capture = Captured(c);
    EXPECT_EQ(CapturedProfileText(c.Source, ProfileEncoding::Ansi, {capture}), c.Expected);
    EXPECT_EQ(capture.HandEdits, c.HandEdits);
    EXPECT_EQ(capture.UnknownReferences, c.UnknownReferences);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, CapturedProfile,
    ::testing::Values(CaptureCase{"DescribedBlockKeepsItsLine",
                                  Settings + "* DB.1: Params\r\n",
                                  {1, 2},
                                  {{2, "Motor, Drives"}},
                                  Settings + "* DB.1: Params\r\n" + DbComment + "* DB.2: Motor, Drives\r\n"},
                      CaptureCase{"InTheControllersOrder",
                                  Settings,
                                  {5, 1, 3},
                                  {{5, "E"}, {1, "A"}, {3, "C"}},
                                  Settings + DbComment + "* DB.5: E\r\n* DB.1: A\r\n* DB.3: C\r\n"},
                      CaptureCase{"BareReferenceGetsALine",
                                  Settings + "* DB.2:\r\n",
                                  {2},
                                  {{2, "Motor"}},
                                  Settings + "* DB.2:\r\n" + DbComment + "* DB.2: Motor\r\n"},
                      CaptureCase{"WithoutText",
                                  Settings,
                                  {10, 11},
                                  {{11, "Recipes"}},
                                  Settings + DbComment + "* DB.10: (no text)\r\n* DB.11: Recipes\r\n"},
                      // Its single character sets the block: a line added later would not count.
                      CaptureCase{"OneCharacterAfterTheColonNeedsAHandEdit",
                                  Settings + "* DB.3:x\r\n",
                                  {3, 4},
                                  {},
                                  Settings + "* DB.3:x\r\n" + DbComment + "* DB.4: (no text)\r\n",
                                  {3}},
                      CaptureCase{"FirstDescribingLineWins",
                                  Settings + "* DB.2:\r\n* DB.2: Later\r\n",
                                  {2},
                                  {},
                                  Settings + "* DB.2:\r\n* DB.2: Later\r\n" + DbComment},
                      CaptureCase{
                          "ReferenceToAnUnlistedBlockIsKept",
                          Settings + "* DB.99: Old\r\n* DB.010: Padded\r\n",
                          {1},
                          {},
                          Settings + "* DB.99: Old\r\n* DB.010: Padded\r\n" + DbComment + "* DB.1: (no text)\r\n",
                          {},
                          2},
                      CaptureCase{"OtherTypesDoNotDescribe",
                                  Settings + "* FB.2: Valve\r\n* SDB.2: X\r\n",
                                  {2},
                                  {},
                                  Settings + "* FB.2: Valve\r\n* SDB.2: X\r\n" + DbComment + "* DB.2: (no text)\r\n"},
                      CaptureCase{"LastLineWithoutItsEnd",
                                  Settings + "* DB.1: Params",
                                  {1, 2},
                                  {},
                                  Settings + "* DB.1: Params\r\n" + DbComment + "* DB.2: (no text)\r\n"},
                      CaptureCase{"LineFeedsOnlyStay",
                                  "IP-Addr....: 127.0.0.25\nSPS-Rack...: 0\n",
                                  {1},
                                  {},
                                  "IP-Addr....: 127.0.0.25\nSPS-Rack...: 0\n" + DbComment + "* DB.1: (no text)\r\n"},
                      CaptureCase{"NoBlocksOfTheType", Settings, {}, {}, Settings + DbComment}),
    [](const auto& info) { return std::string(info.param.Name); });

TEST(CapturedProfileText, EachTypeInTurn) {
    TypeCapture ob{*BlockTypeNamed("OB"), 1, {{1, "Main", false}}, {}, 0};
    TypeCapture db{DB, 1, {{1, "", true}}, {}, 0};
    EXPECT_EQ(CapturedProfileText(Settings, ProfileEncoding::Ansi, {ob, db}),
              Settings + "# OB blocks captured from the controller\r\n* OB.1: Main\r\n" + DbComment +
                  "* DB.1: (no text)\r\n");
}

// Beyond the sensor's 400 channels, the blocks are captured too: the
// sensor's summary counts every block that no line describes.
TEST(CapturePlan, BlocksBeyondTheTableAreCapturedToo) {
    std::vector<std::uint16_t> listed;
    for (std::uint16_t n = 1; n <= 402; ++n) listed.push_back(n);
    const TypeCapture capture = PlanTypeCapture(DB, listed, {"* DB.402: Last"});
    EXPECT_EQ(capture.Listed, 402u);
    EXPECT_EQ(capture.NewBlocks.size(), 401u);
    EXPECT_EQ(capture.NewBlocks.back().Number, 401);
    EXPECT_EQ(capture.UnknownReferences, 0u);
}

}  // namespace
