/*
 * Builds and checks the ISO-on-TCP layers the simulator speaks: TPKT frames of version 3, a zero
 * reserved byte and a two-byte total length, around COTP units. A connection request is parsed
 * into its source reference, TPDU size code and both TSAPs, then answered either with a confirm
 * that echoes them or with a disconnect request that refuses them. Data units carry S7 payloads,
 * the top bit of the third COTP byte marking the last unit of a telegram. DataFrames cuts a
 * payload into units that fit the agreed TPDU size.
 */
#include "iso_frames.h"

#include <algorithm>

namespace s7sim {

namespace {

constexpr std::uint8_t TpktVersion = 3;
constexpr std::uint8_t CotpConnectionRequest = 0xE0;
constexpr std::uint8_t CotpConnectionConfirm = 0xD0;
constexpr std::uint8_t CotpDisconnectRequest = 0x80;
constexpr std::uint8_t CotpData = 0xF0;
constexpr std::uint8_t EndOfTelegram = 0x80;
constexpr std::uint8_t ParamTpduSize = 0xC0;
constexpr std::uint8_t ParamCallingTsap = 0xC1;
constexpr std::uint8_t ParamCalledTsap = 0xC2;
constexpr std::uint8_t OfferedTpduSizeCode = 0x0A;  // 1024
// "Session entity not attached to TSAP": the one refusal reason class 0 has for a TSAP nobody serves.
constexpr std::uint8_t ReasonTsapNotServed = 0x02;
constexpr std::size_t CotpDataHeaderSize = 3;

Bytes TpktFrame(const Bytes& cotp) {
    Bytes frame;
    PutByte(frame, TpktVersion);
    PutByte(frame, 0);
    // The TPKT length covers the whole frame, its own header included.
    PutWord(frame, static_cast<unsigned>(cotp.size() + TpktHeaderSize));
    PutBytes(frame, cotp);
    return frame;
}

}  // namespace

std::optional<std::size_t> TpktFrameLength(ByteView header) {
    // Anything but version 3 with a zero reserved byte is no TPKT frame.
    if (header.size() < TpktHeaderSize || header[0] != TpktVersion || header[1] != 0) return std::nullopt;
    const std::size_t length = WordAt(header, 2);
    // No frame read here is shorter than a TPKT header plus a COTP data header; refusing shorter
    // lengths also keeps the reader's length minus header from wrapping.
    if (length < TpktHeaderSize + CotpDataHeaderSize) return std::nullopt;
    return length;
}

std::optional<ConnectionRequest> ParseConnectionRequest(ByteView cotp) {
    // Length indicator, type, destination and source reference, class: 7 bytes before the parameters.
    if (cotp.size() < 7 || cotp[0] != cotp.size() - 1 || cotp[1] != CotpConnectionRequest) return std::nullopt;
    // A request must carry destination reference 0 and class 0 in the high nibble of byte 6.
    if (WordAt(cotp, 2) != 0 || (cotp[6] >> 4) != 0) return std::nullopt;
    ConnectionRequest request;
    request.SourceReference = WordAt(cotp, 4);
    bool calling = false, called = false;
    for (std::size_t at = 7; at < cotp.size();) {
        // Each parameter is code, length and value; one whose length runs past the end refuses the
        // whole request.
        if (at + 2 > cotp.size() || at + 2 + cotp[at + 1] > cotp.size()) return std::nullopt;
        const std::uint8_t code = cotp[at];
        const std::size_t length = cotp[at + 1];
        const ByteView value = cotp.subspan(at + 2, length);
        if (code == ParamTpduSize) {
            // Codes 7 to 13 stand for TPDU sizes of 128 to 8192 bytes, the code being the power of
            // two.
            if (length != 1 || value[0] < 0x07 || value[0] > 0x0D) return std::nullopt;
            request.TpduSizeCode = value[0];
        } else if (code == ParamCallingTsap || code == ParamCalledTsap) {
            if (length != 2) return std::nullopt;
            (code == ParamCallingTsap ? request.CallingTsap : request.CalledTsap) = WordAt(value, 0);
            (code == ParamCallingTsap ? calling : called) = true;
        }
        // Parameters with other codes are skipped by their length.
        at += 2 + length;
    }
    // Both TSAPs are required; without a TPDU size parameter the code keeps the ConnectionRequest
    // default.
    if (!calling || !called) return std::nullopt;
    return request;
}

std::size_t AgreedTpduSize(const ConnectionRequest& request) {
    // The smaller of the requested size and 1024: code 0x0D (8192) agrees to 1024, code 0x09 to
    // 512.
    return std::size_t{1} << std::min(request.TpduSizeCode, OfferedTpduSizeCode);
}

Bytes ConnectionConfirmFrame(const ConnectionRequest& request, std::uint16_t ownReference) {
    Bytes cotp;
    PutByte(cotp, 0);  // length indicator, set below
    PutByte(cotp, CotpConnectionConfirm);
    // The confirm's destination reference is the client's source reference.
    PutWord(cotp, request.SourceReference);
    PutWord(cotp, ownReference);
    PutByte(cotp, 0);  // class 0
    PutByte(cotp, ParamTpduSize);
    PutByte(cotp, 1);
    // The same cap as AgreedTpduSize, so the confirm announces the size both sides then use.
    PutByte(cotp, std::min(request.TpduSizeCode, OfferedTpduSizeCode));
    PutByte(cotp, ParamCallingTsap);
    PutByte(cotp, 2);
    PutWord(cotp, request.CallingTsap);
    PutByte(cotp, ParamCalledTsap);
    PutByte(cotp, 2);
    PutWord(cotp, request.CalledTsap);
    // Counts the bytes after the indicator: the 18 bytes built here give 17.
    cotp[0] = static_cast<std::uint8_t>(cotp.size() - 1);
    return TpktFrame(cotp);
}

Bytes DisconnectRequestFrame(const ConnectionRequest& request) {
    Bytes cotp;
    // Six bytes follow the length indicator: type, two references and the reason.
    PutByte(cotp, 6);
    PutByte(cotp, CotpDisconnectRequest);
    PutWord(cotp, request.SourceReference);
    PutWord(cotp, 0);  // no reference of our own: the connection never stood
    PutByte(cotp, ReasonTsapNotServed);
    return TpktFrame(cotp);
}

std::optional<DataUnit> ParseDataUnit(ByteView cotp) {
    // A data header must be exactly three bytes with length indicator 2; a data unit with further
    // header parameters is refused.
    if (cotp.size() < CotpDataHeaderSize || cotp[0] != CotpDataHeaderSize - 1 || cotp[1] != CotpData)
        return std::nullopt;
    // The payload view points into cotp, so it is valid only as long as the frame it came from.
    return DataUnit{(cotp[2] & EndOfTelegram) != 0, cotp.subspan(CotpDataHeaderSize)};
}

Bytes DataFrame(ByteView payload, bool last) {
    Bytes cotp;
    PutByte(cotp, CotpDataHeaderSize - 1);
    PutByte(cotp, CotpData);
    PutByte(cotp, last ? EndOfTelegram : 0);
    PutBytes(cotp, payload);
    return TpktFrame(cotp);
}

std::vector<Bytes> DataFrames(ByteView payload, std::size_t tpduSize, bool endsTelegram) {
    // tpduSize must be larger than the three-byte data header, or room wraps.
    const std::size_t room = tpduSize - CotpDataHeaderSize;
    std::vector<Bytes> frames;
    std::size_t at = 0;
    // A do-while, so an empty payload still yields one empty frame; e.g. 2500 bytes with TPDU size
    // 1024 give units of 1021, 1021 and 458 bytes, only the last marked as ending the telegram,
    // and only when endsTelegram is set.
    do {
        const std::size_t length = std::min(room, payload.size() - at);
        frames.push_back(DataFrame(payload.subspan(at, length), endsTelegram && at + length == payload.size()));
        at += length;
    } while (at < payload.size());
    return frames;
}

}  // namespace s7sim
