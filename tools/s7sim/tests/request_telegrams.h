#pragma once
// Request telegrams as a client puts them on the wire, for the tests that
// talk to a controller session directly: every one with PDU reference 0x1234.
#include "bytes.h"

s7sim::Bytes Telegram(std::uint8_t rosctr, const s7sim::Bytes& params, const s7sim::Bytes& data);

s7sim::Bytes SetupRequest(unsigned pdu);
