#pragma once
// ISO on TCP (RFC 1006): TPKT framing and the COTP class 0 telegrams an S7
// controller exchanges: connection request, confirm, disconnect request and
// data transfer.
#include <cstddef>
#include <cstdint>
#include <optional>
#include <vector>

#include "bytes.h"

namespace s7sim {

inline constexpr std::size_t TpktHeaderSize = 4;

// The frame's whole length from its TPKT header; nothing when the header is
// not one of RFC 1006 or the frame cannot hold a COTP header.
std::optional<std::size_t> TpktFrameLength(ByteView header);

struct ConnectionRequest {
    std::uint16_t SourceReference = 0;
    std::uint16_t CallingTsap = 0;     // the client's own TSAP
    std::uint16_t CalledTsap = 0;      // the TSAP it asks for
    std::uint8_t TpduSizeCode = 0x07;  // 2^code bytes; class 0's default is 128
};

// cotp: the frame after its TPKT header. Only requests with two-byte TSAPs
// are read; anything else is nothing.
std::optional<ConnectionRequest> ParseConnectionRequest(ByteView cotp);

// Whole TPKT frames.
Bytes ConnectionConfirmFrame(const ConnectionRequest& request, std::uint16_t ownReference);
Bytes DisconnectRequestFrame(const ConnectionRequest& request);

// The TPDU size both sides agreed on: the client's, capped at the 1024 bytes
// the controller offers.
std::size_t AgreedTpduSize(const ConnectionRequest& request);

struct DataUnit {
    bool Last = false;  // end of the S7 telegram
    ByteView Payload;
};

std::optional<DataUnit> ParseDataUnit(ByteView cotp);

// One data transfer frame; last: it ends the S7 telegram.
Bytes DataFrame(ByteView payload, bool last);

// The S7 telegram in as many data transfer frames as the TPDU size asks for;
// endsTelegram false: the last of them does not end it either.
std::vector<Bytes> DataFrames(ByteView payload, std::size_t tpduSize, bool endsTelegram = true);

}  // namespace s7sim
