#pragma once
// User data telegrams: the function groups behind the block directory and the
// clock. A request names its group and subfunction in the parameters; a
// request that continues an answer in several telegrams (a follow-up) also
// carries the sequence number the controller gave it.
#include <cstdint>
#include <optional>

#include "bytes.h"
#include "s7_telegrams.h"

namespace s7sim {

inline constexpr std::uint8_t GroupBlockFunctions = 0x3;
inline constexpr std::uint8_t GroupTimeFunctions = 0x7;

struct UserDataRequest {
    bool WellFormed = false;  // false: only group, subfunction and sequence could be read
    std::uint8_t Group = 0;
    std::uint8_t Subfunction = 0;
    std::uint8_t Sequence = 0;
    bool FollowUp = false;
    std::uint8_t ReturnCode = 0;  // 0xFF with data, 0x0A without
    std::uint8_t TransportSize = 0;
    ByteView Payload;  // the data after its 4-byte header
};

// Nothing when the parameters do not even name a function.
std::optional<UserDataRequest> ParseUserDataRequest(const S7Request& request);

// True for the data part "0A 00 00 00" of a request that carries no data.
bool CarriesNoData(const UserDataRequest& request);

struct UserDataReply {
    std::uint8_t Sequence = 0;
    bool More = false;        // further telegrams of this answer follow
    std::uint16_t Error = 0;  // non-zero: the request is refused with this code
    Bytes Payload;            // sent as an octet string when there is no error
    // A rogue controller's data length, in place of the payload's.
    std::optional<std::uint16_t> ClaimedLength;
};

// A refusal with the code, carrying no data.
inline UserDataReply Refusal(std::uint16_t code) {
    UserDataReply reply;
    reply.Error = code;
    return reply;
}

Bytes UserDataAnswer(std::uint16_t reference, const UserDataRequest& request, const UserDataReply& reply);

// Error codes in user data answers.
inline constexpr std::uint16_t ErrorBlockNameSyntax = 0xD201;
inline constexpr std::uint16_t ErrorBlockNotFound = 0xD209;
inline constexpr std::uint16_t ErrorNoFurtherBlock = 0xD20E;
inline constexpr std::uint16_t ErrorJobNotFound = 0xD0A5;

}  // namespace s7sim
