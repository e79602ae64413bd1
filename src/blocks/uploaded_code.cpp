/*
 * Checks a full upload's image against the block information read just before it, and gives the
 * span of its MC7 code. FieldAt reads the header's big-endian fields. UploadedBody first compares
 * the block kind and number at fixed offsets with the type and number asked. It then compares each
 * size field of SizeFields with the BlockInformation member it names, and only then uses the
 * header's code length to cut out the body. UploadRoom sizes the buffer for the upload from the
 * load size.
 */
#include "blocks/uploaded_code.h"

#include <algorithm>
#include <array>
#include <string>

namespace {

// Big-endian fields of the header.
std::uint32_t FieldAt(const std::vector<std::uint8_t>& image, std::size_t at, std::size_t size) {
    std::uint32_t value = 0;
    // Shifts in one byte at a time, so bytes 0x01 0x2C give 0x012C = 300. Nothing here checks the
    // bounds: UploadedBody checks the image against UploadHeaderSize first, and every field ends
    // within those bytes.
    for (std::size_t i = 0; i < size; ++i) value = value << 8 | image[at + i];
    return value;
}

// The header's fields that the block information gives too.
struct HeaderField {
    const char* Name;
    std::size_t At;
    std::size_t Size;
    // A pointer to member, so that one loop can compare each header field with the matching int of
    // the information.
    int BlockInformation::*Member;
};
// The mc7 field must stay last: UploadedBody reads the code length through SizeFields.back().
constexpr std::array<HeaderField, 4> SizeFields = {{
    {"load", 8, 4, &BlockInformation::LoadSize},
    {"sbb", 28, 2, &BlockInformation::SbbLength},
    {"local", 32, 2, &BlockInformation::LocalData},
    {"mc7", 34, 2, &BlockInformation::Mc7Size},
}};
constexpr std::size_t SubBlockAt = 5;
constexpr std::size_t NumberAt = 6;

// The sub-block code of a type: its ASCII hex digit's value (0x41 'A' is 0x0A, DB).
int SubBlockOf(const BlockType& type) { return type.Code <= '9' ? type.Code - '0' : type.Code - 'A' + 10; }

}  // namespace

int UploadRoom(const BlockInformation& information) {
    constexpr std::uint32_t Least = 65536;
    constexpr std::uint32_t Most = 4 * 1024 * 1024;
    // A load size of 1000 gives 65536, and one of 10,000,000 gives 4 MiB.
    return static_cast<int>(std::clamp(static_cast<std::uint32_t>(information.LoadSize), Least, Most));
}

Result<std::span<const std::uint8_t>> UploadedBody(const std::vector<std::uint8_t>& image, const BlockType& type,
                                                   std::uint16_t number, const BlockInformation& information) {
    // Checked first, so that each FieldAt below stays within the image.
    if (image.size() < UploadHeaderSize)
        return Failure{"the upload has " + std::to_string(image.size()) + " bytes, less than a block header"};
    // The sub-block byte must equal the type's hex digit value, and the two bytes from NumberAt
    // must equal the number asked.
    if (static_cast<int>(image[SubBlockAt]) != SubBlockOf(type) || FieldAt(image, NumberAt, 2) != number)
        return Failure{"the upload's header is not that of " + std::string(type.Word) + " " + std::to_string(number)};
    // The first field that disagrees ends the check and is named in the reason.
    for (const HeaderField& field : SizeFields) {
        const std::uint32_t header = FieldAt(image, field.At, field.Size);
        const auto expected = static_cast<std::uint32_t>(information.*field.Member);
        if (header != expected) {
            return Failure{"the upload's header gives " + std::string(field.Name) + " " + std::to_string(header) +
                           ", the block information " + std::to_string(expected)};
        }
    }
    // Past the loop this equals the information's Mc7Size.
    const std::size_t mc7 = FieldAt(image, SizeFields.back().At, 2);
    // A code length of 200 needs at least 236 bytes; what follows the code (interface and trailer)
    // is left out of the span.
    if (image.size() < UploadHeaderSize + mc7)
        return Failure{"the upload ends before the " + std::to_string(mc7) + " bytes of code its header gives"};
    // The span points into image, so image must outlive it.
    return std::span<const std::uint8_t>(image).subspan(UploadHeaderSize, mc7);
}
