// ISO on TCP framing: which connection requests are read, what the confirm
// and the refusal carry, and how a telegram is split into data frames.
#include "iso_frames.h"

#include <gtest/gtest.h>

namespace {

using s7sim::Bytes;
using s7sim::ByteView;

// Snap7's connection request after the TPKT header: class 0, TPDU size 1024,
// calling TSAP 0x0100, called TSAP 0x0102 (PG, rack 0, slot 2).
const Bytes Snap7Request{0x11, 0xE0, 0x00, 0x00, 0x00, 0x01, 0x00, 0xC0, 0x01,
                         0x0A, 0xC1, 0x02, 0x01, 0x00, 0xC2, 0x02, 0x01, 0x02};

// Works on a copy, so Snap7Request stays sound for the other cases. The index must lie within the
// request.
Bytes Changed(Bytes bytes, std::size_t at, std::uint8_t value) {
    bytes[at] = value;
    return bytes;
}

// The source reference comes from the bytes after the two-byte destination reference, so 00 01
// gives 1. The size code 0A agrees to 1024.
TEST(ConnectionRequest, ReadsSnap7sRequest) {
    const auto request = s7sim::ParseConnectionRequest(Snap7Request);
    ASSERT_TRUE(request);
    EXPECT_EQ(request->SourceReference, 0x0001);
    EXPECT_EQ(request->CallingTsap, 0x0100);
    EXPECT_EQ(request->CalledTsap, 0x0102);
    EXPECT_EQ(s7sim::AgreedTpduSize(*request), 1024u);
}

// The request has no TPDU size parameter, so the class 0 default of 128 applies. The unknown C3
// parameter is stepped over by its length byte rather than refused.
TEST(ConnectionRequest, TakesClass0sDefaultSizeAndSkipsUnknownParameters) {
    // Without the TPDU size parameter; with a checksum parameter (C3) instead.
    const Bytes request{0x11, 0xE0, 0x00, 0x00, 0x00, 0x01, 0x00, 0xC3, 0x01,
                        0x00, 0xC1, 0x02, 0x01, 0x00, 0xC2, 0x02, 0x01, 0x02};
    const auto parsed = s7sim::ParseConnectionRequest(request);
    ASSERT_TRUE(parsed);
    EXPECT_EQ(s7sim::AgreedTpduSize(*parsed), 128u);
}

struct UnreadableRequest {
    const char* Name;
    // The COTP part only, starting at the length indicator, with no TPKT header in front.
    Bytes Cotp;
};

// Test names in CTest show the case's name rather than its bytes.
void PrintTo(const UnreadableRequest& c, std::ostream* os) { *os << c.Name; }

class RefusingToRead : public testing::TestWithParam<UnreadableRequest> {};

TEST_P(RefusingToRead, GivesNothing) { EXPECT_FALSE(s7sim::ParseConnectionRequest(GetParam().Cotp)); }

// Each case breaks one rule. A length indicator of 0x12 claims 18 bytes where 17 follow. 0xF0 is a
// data frame's type. The destination reference must be zero. Class 4 is not taken. The TPDU size
// code falls out of range. A TSAP parameter has length 1. The called TSAP is missing. A
// parameter's length runs past the end. A request is shorter than a full header.
INSTANTIATE_TEST_SUITE_P(
    Requests, RefusingToRead,
    testing::Values(UnreadableRequest{"LengthIndicatorWrong", Changed(Snap7Request, 0, 0x12)},
                    UnreadableRequest{"NotAConnectionRequest", Changed(Snap7Request, 1, 0xF0)},
                    UnreadableRequest{"DestinationReferenceSet", Changed(Snap7Request, 3, 0x01)},
                    UnreadableRequest{"Class4", Changed(Snap7Request, 6, 0x40)},
                    UnreadableRequest{"TpduSizeOutOfRange", Changed(Snap7Request, 9, 0x0E)},
                    UnreadableRequest{"OneByteTsap", Bytes{0x0F, 0xE0, 0x00, 0x00, 0x00, 0x01, 0x00, 0xC1, 0x02, 0x01,
                                                           0x00, 0xC2, 0x01, 0x02, 0x00, 0x00}},
                    UnreadableRequest{"NoCalledTsap",
                                      Bytes{0x0A, 0xE0, 0x00, 0x00, 0x00, 0x01, 0x00, 0xC1, 0x02, 0x01, 0x00}},
                    UnreadableRequest{"ParameterBeyondTheEnd",
                                      Bytes{0x0A, 0xE0, 0x00, 0x00, 0x00, 0x01, 0x00, 0xC1, 0x04, 0x01, 0x00}},
                    UnreadableRequest{"TooShort", Bytes{0x05, 0xE0, 0x00, 0x00, 0x00, 0x01}}),
    [](const testing::TestParamInfo<UnreadableRequest>& info) { return std::string(info.param.Name); });

// The asked 0x0D comes back capped to the 0A code of 1024. The client's source reference 00 01 is
// returned as the destination, and 0x0044 becomes the confirm's own reference.
TEST(ConnectionConfirm, EchoesTheTsapsAndCapsTheTpduSize) {
    auto request = *s7sim::ParseConnectionRequest(Snap7Request);
    request.TpduSizeCode = 0x0D;  // 8192 asked for
    EXPECT_EQ(s7sim::ConnectionConfirmFrame(request, 0x0044),
              (Bytes{0x03, 0x00, 0x00, 0x16, 0x11, 0xD0, 0x00, 0x01, 0x00, 0x44, 0x00,
                     0xC0, 0x01, 0x0A, 0xC1, 0x02, 0x01, 0x00, 0xC2, 0x02, 0x01, 0x02}));
}

// The frame is addressed to the client's reference 00 01 and sent with source reference zero. The
// TPKT length of 11 covers the whole frame.
TEST(DisconnectRequest, RefusesWithTheClientsReference) {
    const auto request = *s7sim::ParseConnectionRequest(Snap7Request);
    EXPECT_EQ(s7sim::DisconnectRequestFrame(request),
              (Bytes{0x03, 0x00, 0x00, 0x0B, 0x06, 0x80, 0x00, 0x01, 0x00, 0x00, 0x02}));
}

// The length is read big-endian from bytes 2 and 3: 01 00 gives 256. The smallest sound frame is 7
// bytes, a 4-byte TPKT header plus a 3-byte data header, so 6 is refused.
TEST(TpktHeader, GivesTheFrameLengthOfValidHeadersOnly) {
    EXPECT_EQ(s7sim::TpktFrameLength(Bytes{0x03, 0x00, 0x01, 0x00}), 256u);
    EXPECT_FALSE(s7sim::TpktFrameLength(Bytes{0x02, 0x00, 0x01, 0x00}));  // version
    EXPECT_FALSE(s7sim::TpktFrameLength(Bytes{0x03, 0x01, 0x01, 0x00}));  // reserved
    EXPECT_FALSE(s7sim::TpktFrameLength(Bytes{0x03, 0x00, 0x00, 0x06}));  // no room for a COTP header
}

// A 128-byte TPDU less its 3-byte data header leaves 125 payload bytes per frame. That gives 300 =
// 125 + 125 + 50, and joining the payloads in order must give back the telegram.
TEST(DataFrames, SplitATelegramToTheTpduSizeAndMarkTheLast) {
    Bytes telegram(300);
    // Every byte differs from its neighbours, so a lost, doubled or misplaced byte shows in the
    // join.
    for (std::size_t i = 0; i < telegram.size(); ++i) telegram[i] = static_cast<std::uint8_t>(i);
    const auto frames = s7sim::DataFrames(telegram, 128);
    ASSERT_EQ(frames.size(), 3u);  // 125 + 125 + 50
    Bytes joined;
    for (std::size_t i = 0; i < frames.size(); ++i) {
        const ByteView frame = frames[i];
        EXPECT_EQ(s7sim::TpktFrameLength(frame), frame.size());
        const auto unit = s7sim::ParseDataUnit(frame.subspan(4));
        ASSERT_TRUE(unit);
        EXPECT_EQ(unit->Last, i + 1 == frames.size());
        s7sim::PutBytes(joined, unit->Payload);
    }
    EXPECT_EQ(joined, telegram);
}

// Even an empty telegram goes out as one frame, header only, marked last, with the 7-byte minimum
// length.
TEST(DataFrames, SendAnEmptyTelegramInOneFrame) {
    const auto frames = s7sim::DataFrames({}, 1024);
    ASSERT_EQ(frames.size(), 1u);
    EXPECT_EQ(frames[0], (Bytes{0x03, 0x00, 0x00, 0x07, 0x02, 0xF0, 0x80}));
}

TEST(DataUnit, ReadsOnlyDataTransferFrames) {
    // A length indicator of 3 does not fit the two header bytes that follow it.
    EXPECT_FALSE(s7sim::ParseDataUnit(Bytes{0x03, 0xF0, 0x80}));  // length indicator
    EXPECT_FALSE(s7sim::ParseDataUnit(Bytes{0x02, 0x80, 0x80}));  // a disconnect request's type
    // An end-of-transmission byte without its top bit is not the last frame, and the byte after
    // the header is the payload.
    const auto unit = s7sim::ParseDataUnit(Bytes{0x02, 0xF0, 0x00, 0x32});
    ASSERT_TRUE(unit);
    EXPECT_FALSE(unit->Last);
    EXPECT_EQ(unit->Payload.size(), 1u);
}

}  // namespace
