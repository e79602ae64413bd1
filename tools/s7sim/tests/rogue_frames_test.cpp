// What a rogue controller puts on the wire for an answer, mode by mode.
#include "rogue_frames.h"

#include <gtest/gtest.h>

#include "iso_frames.h"

namespace {

using s7sim::BlockKey;
using s7sim::Bytes;
using s7sim::ByteView;
using s7sim::FaultSettings;
using s7sim::RogueMode;

// Default fault settings with only the Rogue list filled, so payload counts and block keys keep
// their defaults unless a test sets them.
FaultSettings Modes(std::initializer_list<RogueMode> modes) {
    FaultSettings faults;
    faults.Rogue = modes;
    return faults;
}

// A user data answer: header with reference 0x1234, 12 parameter bytes, 8 data bytes.
Bytes Answer() {
    // Ten header bytes, then the values 0 to 19 as the 12 parameter and 8 data bytes, 30 bytes in
    // all, so any cut or shift shows in the values.
    Bytes telegram{0x32, 0x07, 0x00, 0x00, 0x12, 0x34, 0x00, 0x0C, 0x00, 0x08};
    for (std::uint8_t i = 0; i < 20; ++i) telegram.push_back(i);
    return telegram;
}

// One parsed data unit, with its payload copied into owned bytes so it outlives the frame it was
// read from.
struct Unit {
    bool Last = false;
    Bytes Payload;
};

std::vector<Unit> Units(const std::vector<Bytes>& frames) {
    std::vector<Unit> units;
    for (const Bytes& frame : frames) {
        // Skips the TPKT header and parses the rest as a data unit; a frame that fails to parse
        // fails the test and is left out of the result.
        const auto unit = s7sim::ParseDataUnit(ByteView(frame).subspan(s7sim::TpktHeaderSize));
        EXPECT_TRUE(unit);
        if (unit) units.push_back(Unit{unit->Last, Bytes(unit->Payload.begin(), unit->Payload.end())});
    }
    return units;
}

TEST(RogueFrames, BadTpktSpoilsTheHeaderOfEveryFrame) {
    const auto frames = s7sim::RogueFrames(Modes({RogueMode::BadTpkt}), Answer(), 16);
    EXPECT_EQ(frames.size(), s7sim::DataFrames(Answer(), 16).size());
    for (const Bytes& frame : frames) {
        // Version 0 instead of 3, reserved byte 0xFF, and a length of 3, less than the four header
        // bytes themselves; the frame count stays that of the sound split.
        EXPECT_EQ(Bytes(frame.begin(), frame.begin() + 4), (Bytes{0x00, 0xFF, 0x00, 0x03}));
    }
}

TEST(RogueFrames, LyingLengthClaimsMoreThanFollows) {
    const auto frames = s7sim::RogueFrames(Modes({RogueMode::LyingLength}), Answer(), 1024);
    const Bytes sound = s7sim::DataFrames(Answer(), 1024)[0];
    ASSERT_EQ(frames.size(), 1u);
    // The TPKT length word at offset 2 exceeds the real frame size by 64, while every byte after
    // the four header bytes matches the sound frame.
    EXPECT_EQ(s7sim::WordAt(frames[0], 2), sound.size() + 64);
    EXPECT_TRUE(std::equal(sound.begin() + 4, sound.end(), frames[0].begin() + 4, frames[0].end()));
}

TEST(RogueFrames, EmptyFramesSplitTheAnswerIntoTheMostFramesSnap7Joins) {
    const auto units = Units(s7sim::RogueFrames(Modes({RogueMode::EmptyFrames}), Answer(), 1024));
    // For the 30-byte answer: a first unit with 20 bytes, 62 empty units, then a last unit with
    // the final 10 bytes, the only one marked Last.
    ASSERT_EQ(units.size(), 64u);
    const Bytes answer = Answer();
    EXPECT_EQ(units.front().Payload, Bytes(answer.begin(), answer.end() - 10));
    for (std::size_t i = 0; i + 1 < units.size(); ++i) EXPECT_FALSE(units[i].Last);
    for (std::size_t i = 1; i + 1 < units.size(); ++i) EXPECT_TRUE(units[i].Payload.empty());
    EXPECT_EQ(units.back().Payload, Bytes(answer.end() - 10, answer.end()));
    EXPECT_TRUE(units.back().Last);
}

TEST(RogueFrames, ModesCombine) {
    const auto frames =
        s7sim::RogueFrames(Modes({RogueMode::ShortPdu, RogueMode::WrongSequence, RogueMode::BadTpkt}), Answer(), 1024);
    ASSERT_EQ(frames.size(), 1u);
    // The spoiled TPKT header, the data header 02 F0 80 with its last-unit flag, then only the ten
    // S7 header bytes with the reference raised to 0x1235.
    EXPECT_EQ(frames[0], (Bytes{0x00, 0xFF, 0x00, 0x03, 0x02, 0xF0, 0x80,  //
                                0x32, 0x07, 0x00, 0x00, 0x12, 0x35, 0x00, 0x0C, 0x00, 0x08}));
}

TEST(RogueFrames, ShortPduKeepsOnlyTheS7Header) {
    const auto units = Units(s7sim::RogueFrames(Modes({RogueMode::ShortPdu}), Answer(), 1024));
    ASSERT_EQ(units.size(), 1u);
    const Bytes answer = Answer();
    // The header still claims 12 parameter and 8 data bytes, and none of them follow.
    EXPECT_EQ(units[0].Payload, Bytes(answer.begin(), answer.begin() + 10));
    EXPECT_TRUE(units[0].Last);
}

TEST(RogueFrames, WrongSequenceAnswersWithAnotherReference) {
    const auto units = Units(s7sim::RogueFrames(Modes({RogueMode::WrongSequence}), Answer(), 1024));
    ASSERT_EQ(units.size(), 1u);
    Bytes expected = Answer();
    // Byte 5 is the low byte of the reference, so 0x1234 goes out as 0x1235; the rest of the
    // answer is unchanged.
    expected[5] = 0x35;
    EXPECT_EQ(units[0].Payload, expected);
}

TEST(RogueFrames, ModesThatSpoilTheContentSendTheAnswerAsItIs) {
    for (const RogueMode mode : {RogueMode::Pdu, RogueMode::ShortBlockInfo, RogueMode::LongBlockList,
                                 RogueMode::EndlessList, RogueMode::LoopingList, RogueMode::FarDates}) {
        // For these modes RogueFrames leaves the split alone: the frames equal what DataFrames
        // gives for the same telegram and size.
        EXPECT_EQ(s7sim::RogueFrames(Modes({mode}), Answer(), 1024), s7sim::DataFrames(Answer(), 1024));
    }
}

TEST(RogueFrames, DribbledAnswerIsSplitAsByEmptyFrames) {
    // Frame for frame the same as EmptyFrames, so 64 units for this answer.
    EXPECT_EQ(s7sim::RogueFrames(Modes({RogueMode::Dribble}), Answer(), 1024),
              s7sim::RogueFrames(Modes({RogueMode::EmptyFrames}), Answer(), 1024));
}

// The TPKT header claims 65535 bytes; the data header and the given count
// of payload bytes follow: the answer, cut or padded with zeros.
TEST(RogueFrames, LyingTpktClaimsTheMostAndBringsTheGivenPayload) {
    // TPKT length 0xFFFF and the data header 02 F0 80; payload 0 sends only these seven bytes, 12
    // the first 12 answer bytes, 512 all 30 answer bytes and 482 zeros.
    const Bytes header = {0x03, 0x00, 0xFF, 0xFF, 0x02, 0xF0, 0x80};
    for (const unsigned payload : {0u, 12u, 512u}) {
        FaultSettings faults = Modes({RogueMode::LyingTpkt});
        faults.LyingTpktPayload = payload;
        const auto frames = s7sim::RogueFrames(faults, Answer(), 1024);
        ASSERT_EQ(frames.size(), 1u);
        Bytes expected = header;
        Bytes answer = Answer();
        answer.resize(payload);
        expected.insert(expected.end(), answer.begin(), answer.end());
        EXPECT_EQ(frames[0], expected) << payload;
    }
}

// Answer() is 30 bytes: a frame of 16 carries 13 of them.
TEST(RogueFrames, PartialAnswerStopsInTheFirstLongerFrameAndSendsNothingAfter) {
    FaultSettings faults = Modes({RogueMode::PartialAnswer});
    faults.PartialAnswerPayload = 8;
    const auto sound = s7sim::DataFrames(Answer(), 16);
    ASSERT_EQ(sound.size(), 3u);
    const auto frames = s7sim::RogueFrames(faults, Answer(), 16);
    ASSERT_EQ(frames.size(), 1u);
    // The first frame carries more than 8 payload bytes, so it is cut after its four TPKT and
    // three data header bytes plus 8, and the other two frames are not sent.
    EXPECT_EQ(frames[0], Bytes(sound[0].begin(), sound[0].begin() + 7 + 8));
    // Answers that fit are sent as they are.
    faults.PartialAnswerPayload = 30;
    // With 30 allowed and all 30 bytes in a single frame, no frame is longer, so the sound frames
    // go out.
    EXPECT_EQ(s7sim::RogueFrames(faults, Answer(), 1024), s7sim::DataFrames(Answer(), 1024));
}

TEST(RogueFrames, RepeatedInfoSendsTheAnswerOfItsBlockTwice) {
    FaultSettings faults = Modes({RogueMode::RepeatedInfo});
    faults.RepeatedInfoBlock = BlockKey{2, 10};
    const auto sound = s7sim::DataFrames(Answer(), 16);
    auto twice = sound;
    twice.insert(twice.end(), sound.begin(), sound.end());
    // Only an answer tagged with the configured block key is doubled; another key, or no key at
    // all, leaves the frames sound.
    EXPECT_EQ(s7sim::RogueFrames(faults, Answer(), 16, BlockKey{2, 10}), twice);
    EXPECT_EQ(s7sim::RogueFrames(faults, Answer(), 16, BlockKey{2, 11}), sound);
    EXPECT_EQ(s7sim::RogueFrames(faults, Answer(), 16), sound);
}

TEST(RogueFrames, TrailingBytesFollowTheAnswerOfTheirBlock) {
    FaultSettings faults = Modes({RogueMode::TrailingBytes});
    faults.TrailingBytesBlock = BlockKey{2, 3};
    auto expected = s7sim::DataFrames(Answer(), 1024);
    // The 512 zero bytes come as a frame of their own after the answer, and only for the
    // configured block.
    expected.push_back(Bytes(512, 0));
    EXPECT_EQ(s7sim::RogueFrames(faults, Answer(), 1024, BlockKey{2, 3}), expected);
    EXPECT_EQ(s7sim::RogueFrames(faults, Answer(), 1024, BlockKey{2, 4}), s7sim::DataFrames(Answer(), 1024));
}

TEST(RogueConfirmFrame, StrayBytesFollowTheConfirmAndItsLengthCountsThem) {
    const Bytes confirm = {0x03, 0x00, 0x00, 0x0B, 0x06, 0xD0, 0x01, 0x00, 0x00, 0x01, 0x00};
    // With no modes the confirm passes through unchanged.
    EXPECT_EQ(s7sim::RogueConfirmFrame(FaultSettings{}, confirm), confirm);
    FaultSettings faults = Modes({RogueMode::StrayConfirm});
    faults.StrayConfirmBytes = 509;
    Bytes expected = confirm;
    // 509 zero bytes follow the eleven; the TPKT length in bytes 2 and 3 becomes 11 + 509 = 520,
    // which is 0x0208.
    expected.resize(confirm.size() + 509);
    expected[2] = 0x02;  // 520
    expected[3] = 0x08;
    EXPECT_EQ(s7sim::RogueConfirmFrame(faults, confirm), expected);
}

}  // namespace
