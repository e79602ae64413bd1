/*
 * Reads user data requests and builds their answers. The parser gives nothing when the parameters
 * lack the 3-byte head or 8 bytes. Past that it returns group, subfunction and sequence, and sets
 * WellFormed only when lengths, type, method and data header all fit. The answer echoes the
 * request's group and subfunction with the reply's sequence. It carries either the error with an
 * empty "0A" data part, or the payload as octets.
 */
#include "user_data.h"

namespace s7sim {

namespace {

constexpr std::uint8_t ParamHead[] = {0x00, 0x01, 0x12};
constexpr std::uint8_t MethodRequest = 0x11;
constexpr std::uint8_t MethodResponse = 0x12;
constexpr std::uint8_t TypeRequest = 0x4;
constexpr std::uint8_t TypeResponse = 0x8;
constexpr std::uint8_t ReturnSuccess = 0xFF;
constexpr std::uint8_t ReturnObjectMissing = 0x0A;
constexpr std::uint8_t TransportOctets = 0x09;
constexpr std::size_t DataHeaderSize = 4;

}  // namespace

std::optional<UserDataRequest> ParseUserDataRequest(const S7Request& request) {
    const ByteView p = request.Params;
    if (p.size() < 8 || p[0] != ParamHead[0] || p[1] != ParamHead[1] || p[2] != ParamHead[2]) return std::nullopt;
    UserDataRequest parsed;
    parsed.Group = p[5] & 0x0F;
    parsed.Subfunction = p[6];
    parsed.Sequence = p[7];
    // p[3] counts the bytes after the first four, so 8 parameter bytes need 4 and 12 need 8. A
    // mismatch or a non-request type leaves WellFormed false.
    if (p[3] + 4u != p.size() || (p[5] >> 4) != TypeRequest) return parsed;
    // The first request of a function comes with 4 parameter bytes; a follow-up
    // with 8, the last 4 of which (data unit, last unit, error) it leaves zero.
    if (p.size() == 12 && p[4] == MethodResponse && WordAt(p, 8) == 0 && WordAt(p, 10) == 0) {
        parsed.FollowUp = true;
    } else if (p.size() != 8 || p[4] != MethodRequest) {
        return parsed;
    }
    const ByteView d = request.Data;
    // The word at 2 is the payload length: "FF 09 00 02 AB CD" has 2 + 4 = 6 bytes.
    if (d.size() < DataHeaderSize || WordAt(d, 2) + DataHeaderSize != d.size()) return parsed;
    parsed.ReturnCode = d[0];
    parsed.TransportSize = d[1];
    parsed.Payload = d.subspan(DataHeaderSize);
    parsed.WellFormed = true;
    return parsed;
}

bool CarriesNoData(const UserDataRequest& request) {
    return request.ReturnCode == ReturnObjectMissing && request.TransportSize == 0 && request.Payload.empty();
}

Bytes UserDataAnswer(std::uint16_t reference, const UserDataRequest& request, const UserDataReply& reply) {
    Bytes params(std::begin(ParamHead), std::end(ParamHead));
    PutByte(params, 8);
    PutByte(params, MethodResponse);
    PutByte(params, (TypeResponse << 4) | request.Group);
    PutByte(params, request.Subfunction);
    PutByte(params, reply.Sequence);
    PutByte(params, 0);                   // data unit reference
    PutByte(params, reply.More ? 1 : 0);  // last data unit: 0 yes, 1 no
    PutWord(params, reply.Error);
    Bytes data;
    if (reply.Error != 0) {
        PutByte(data, ReturnObjectMissing);
        PutByte(data, 0);
        PutWord(data, 0);
    } else {
        PutByte(data, ReturnSuccess);
        PutByte(data, TransportOctets);
        // ClaimedLength replaces only the length word; the real payload follows it unchanged.
        PutWord(data, reply.ClaimedLength.value_or(static_cast<std::uint16_t>(reply.Payload.size())));
        PutBytes(data, reply.Payload);
    }
    return UserDataTelegram(reference, params, data);
}

}  // namespace s7sim
