/*
 * Parses and builds the 10-byte S7 header: protocol id, message type, a zero reserved word, the
 * reference, then the parameter and data lengths. Ack and AckData answers put a 2-byte error word
 * after it, ahead of parameters and data; user data telegrams have none.
 */
#include "s7_telegrams.h"

namespace s7sim {

namespace {

constexpr std::uint8_t ProtocolId = 0x32;
constexpr std::size_t RequestHeaderSize = 10;

void PutHeader(Bytes& out, Rosctr type, std::uint16_t reference, std::size_t params, std::size_t data) {
    PutByte(out, ProtocolId);
    PutByte(out, static_cast<unsigned>(type));
    PutWord(out, 0);
    PutWord(out, reference);
    PutWord(out, static_cast<unsigned>(params));
    PutWord(out, static_cast<unsigned>(data));
}

}  // namespace

std::optional<S7Request> ParseS7Request(ByteView telegram) {
    // Only the header is checked, not what the parameters say. A telegram of 18 bytes with
    // parameter length 8 and data length 0 passes; one of 19 bytes with the same lengths does not.
    if (telegram.size() < RequestHeaderSize || telegram[0] != ProtocolId || WordAt(telegram, 2) != 0)
        return std::nullopt;
    const auto type = static_cast<Rosctr>(telegram[1]);
    // Ack and AckData are answers, so they are never taken as requests.
    if (type != Rosctr::Job && type != Rosctr::UserData) return std::nullopt;
    const std::size_t params = WordAt(telegram, 6);
    const std::size_t data = WordAt(telegram, 8);
    if (RequestHeaderSize + params + data != telegram.size()) return std::nullopt;
    return S7Request{type, WordAt(telegram, 4), telegram.subspan(RequestHeaderSize, params),
                     telegram.subspan(RequestHeaderSize + params)};
}

Bytes AckDataTelegram(std::uint16_t reference, std::uint16_t error, ByteView params, ByteView data) {
    Bytes out;
    PutHeader(out, Rosctr::AckData, reference, params.size(), data.size());
    PutWord(out, error);
    PutBytes(out, params);
    PutBytes(out, data);
    return out;
}

Bytes AckTelegram(std::uint16_t reference, std::uint16_t error) {
    Bytes out;
    PutHeader(out, Rosctr::Ack, reference, 0, 0);
    PutWord(out, error);
    return out;
}

Bytes UserDataTelegram(std::uint16_t reference, ByteView params, ByteView data) {
    Bytes out;
    PutHeader(out, Rosctr::UserData, reference, params.size(), data.size());
    PutBytes(out, params);
    PutBytes(out, data);
    return out;
}

}  // namespace s7sim
