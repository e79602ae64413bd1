#pragma once
// The S7 communication header around every request and answer.
#include <cstdint>
#include <optional>

#include "bytes.h"

namespace s7sim {

enum class Rosctr : std::uint8_t { Job = 1, Ack = 2, AckData = 3, UserData = 7 };

struct S7Request {
    Rosctr Type = Rosctr::Job;
    std::uint16_t Reference = 0;  // echoed in the answer
    ByteView Params;
    ByteView Data;
};

// A job or user data request whose header lengths add up to the telegram.
std::optional<S7Request> ParseS7Request(ByteView telegram);

// Answers to a job: with parameters and data, or the bare acknowledgement
// that carries only an error.
Bytes AckDataTelegram(std::uint16_t reference, std::uint16_t error, ByteView params, ByteView data);
Bytes AckTelegram(std::uint16_t reference, std::uint16_t error);

Bytes UserDataTelegram(std::uint16_t reference, ByteView params, ByteView data);

// Header error codes of job answers (class in the high byte).
inline constexpr std::uint16_t ErrorFunctionNotAvailable = 0x8104;
inline constexpr std::uint16_t ErrorWrongFrame = 0x8500;

}  // namespace s7sim
