/*
 * Checks how an uploaded block image is checked against the block information read for the same
 * block, and how much room an upload is given. UploadedBody takes the image, the expected type and
 * number, and the information. When the header's type, number and sizes agree with them and the
 * image holds all the code, it yields the code bytes that follow the header. Otherwise its Reason
 * names the contradiction: each damaged field gives its own text. UploadRoom turns the
 * information's load size into a buffer size.
 */
#include "blocks/uploaded_code.h"

#include <gtest/gtest.h>

#include <functional>
#include <tuple>

namespace {

// FB, so the reasons below read "FB 12"; the header's type byte at image[5] is 0x0E for it.
constexpr BlockType FunctionBlock = BlockTypes[1];  // sub-block 0x0E

// FB 12's sizes.
BlockInformation Information() {
    BlockInformation information;
    // Number 12, MC7 size 5, load size 0x010203 = 66051, local data 6, SBB length 4: the same
    // values the header built in Image carries.
    std::tie(information.Number, information.Mc7Size, information.LoadSize, information.LocalData,
             information.SbbLength) = std::tuple(12, 5, 0x010203, 6, 4);
    return information;
}

// FB 12 as uploaded: header, 5 bytes of code, 3 bytes that follow it.
std::vector<std::uint8_t> Image() {
    // UploadHeaderSize (36, as the "no header" case's 35 bytes show) plus 5 code bytes plus 3
    // trailing bytes makes 44. The 0xEE fill keeps every byte not set below distinct from the code
    // 0..4.
    std::vector<std::uint8_t> image(UploadHeaderSize + 5 + 3, 0xEE);
    // Byte 5 holds the type and bytes 6-7 the number (0, 12). Bytes 8-11 hold the load size high
    // byte first: 0x00010203 = 66051, and zeroing image[9] leaves 0x0203 = 515.
    const std::vector<std::uint8_t> header = {'p', 'p', 1, 1, 1, 0x0E, 0, 12, 0, 1, 2, 3};
    std::copy(header.begin(), header.end(), image.begin());
    // Two-byte fields, high byte first: setting image[34] to 1 turns the MC7 size into 0x0105 =
    // 261.
    image[28] = 0, image[29] = 4;  // SBB length
    image[32] = 0, image[33] = 6;  // local data
    image[34] = 0, image[35] = 5;  // MC7 size
    // Code bytes 0..4, so the body can be compared byte for byte.
    for (std::uint8_t i = 0; i < 5; ++i) image[UploadHeaderSize + i] = i;
    return image;
}

TEST(UploadedCode, BodyWhereTheHeaderAgreesWithTheInformation) {
    const std::vector<std::uint8_t> image = Image();
    const Result<std::span<const std::uint8_t>> body = UploadedBody(image, FunctionBlock, 12, Information());
    ASSERT_TRUE(body) << body.Reason();
    // The body is exactly the five code bytes: neither the header nor the three 0xEE bytes after
    // the code.
    EXPECT_EQ(std::vector<std::uint8_t>(body.Value().begin(), body.Value().end()),
              (std::vector<std::uint8_t>{0, 1, 2, 3, 4}));
}

// One damaged byte of the header, or a block that ends early: never a body.
TEST(UploadedCode, ContradictionsAreNamed) {
    // Each case damages one byte or cuts the image short, and names the exact Reason expected.
    const struct {
        const char* Case;
        std::function<void(std::vector<std::uint8_t>&)> Damage;
        std::string Reason;
    } cases[] = {
        {"another type", [](auto& image) { image[5] = 0x0C; }, "the upload's header is not that of FB 12"},
        {"another number", [](auto& image) { image[7] = 13; }, "the upload's header is not that of FB 12"},
        {"mc7 size", [](auto& image) { image[35] = 4; }, "the upload's header gives mc7 4, the block information 5"},
        {"mc7 size high byte", [](auto& image) { image[34] = 1; },
         "the upload's header gives mc7 261, the block information 5"},
        {"load size", [](auto& image) { image[9] = 0; },
         "the upload's header gives load 515, the block information 66051"},
        {"local data", [](auto& image) { image[33] = 7; },
         "the upload's header gives local 7, the block information 6"},
        {"sbb length", [](auto& image) { image[29] = 0; }, "the upload's header gives sbb 0, the block information 4"},
        {"code cut short", [](auto& image) { image.resize(UploadHeaderSize + 4); },
         "the upload ends before the 5 bytes of code its header gives"},
        {"no header", [](auto& image) { image.resize(UploadHeaderSize - 1); },
         "the upload has 35 bytes, less than a block header"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Case);
        // A fresh image per case keeps one case's damage out of the next.
        std::vector<std::uint8_t> image = Image();
        c.Damage(image);
        const Result<std::span<const std::uint8_t>> body = UploadedBody(image, FunctionBlock, 12, Information());
        ASSERT_FALSE(body);
        EXPECT_EQ(body.Reason(), c.Reason);
    }
}

// The room an upload is given follows the load size, within sane bounds;
// a load size above 2^31 comes from the library as a negative int.
TEST(UploadedCode, RoomFromTheLoadSize) {
    // Below 65536 the room is 65536, up to 4194304 it is the load size itself, and above that or
    // when negative it is 4194304.
    const struct {
        int LoadSize;
        int Room;
    } cases[] = {{0, 65536},         {142, 65536},       {65536, 65536}, {71072, 71072},
                 {4194304, 4194304}, {4194305, 4194304}, {-1, 4194304}};
    for (const auto& c : cases) {
        BlockInformation information;
        information.LoadSize = c.LoadSize;
        EXPECT_EQ(UploadRoom(information), c.Room) << c.LoadSize;
    }
}

}  // namespace
