/*
 * Telegram writes the ten S7 header bytes, then the parameter and data lengths as words, then both
 * parts; SetupRequest puts the requested PDU size into a 0xF0 setup request.
 */
#include "request_telegrams.h"

using s7sim::Bytes;

Bytes Telegram(std::uint8_t rosctr, const Bytes& params, const Bytes& data) {
    Bytes out{0x32, rosctr, 0x00, 0x00, 0x12, 0x34};
    s7sim::PutWord(out, static_cast<unsigned>(params.size()));
    s7sim::PutWord(out, static_cast<unsigned>(data.size()));
    s7sim::PutBytes(out, params);
    s7sim::PutBytes(out, data);
    return out;
}

// The PDU size is split into a high and a low byte that close the parameters: 480 gives 0x01,
// 0xE0.
Bytes SetupRequest(unsigned pdu) {
    return Telegram(1,
                    {0xF0, 0x00, 0x00, 0x01, 0x00, 0x01, static_cast<std::uint8_t>(pdu >> 8),
                     static_cast<std::uint8_t>(pdu & 0xFF)},
                    {});
}
