#pragma once
// Raw answers of a controller, as a loopback peer sends them to Snap7's
// client: the connection's confirm, the setup's answer and the frame around
// an S7 telegram.
#include <cstddef>
#include <string>

#include "support/s7_protocol.h"

// The connection's confirm and the setup's answer (PDU 240).
inline const std::string ConnectionConfirm(
    "\x03\x00\x00\x16\x11\xd0\x00\x01\x00\x01\x00\xc0\x01\x0a\xc1\x02\x01\x00\xc2\x02\x01\x02", 22);
inline const std::string SetupAnswer(
    "\x03\x00\x00\x1b\x02\xf0\x80\x32\x03\x00\x00\x00\x00\x00\x08\x00\x00\x00\x00\xf0\x00\x00\x01\x00\x01\x00\xf0", 27);

// A big-endian word.
inline std::string Word(std::size_t value) { return {static_cast<char>(value >> 8), static_cast<char>(value & 0xFF)}; }

// The telegram in its TPKT frame and COTP data header.
inline std::string IsoFrame(const std::string& telegram) {
    const std::string cotp = {'\x02', static_cast<char>(s7::CotpData), static_cast<char>(s7::CotpLastFragment)};
    return std::string("\x03\x00", 2) + Word(telegram.size() + s7::IsoHeaderSize) + cotp + telegram;
}
