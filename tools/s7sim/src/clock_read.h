#pragma once
// The time functions group: the controller clock read, in BCD as an S7 CPU
// answers it.
#include <cstdint>

#include "controller_config.h"
#include "user_data.h"

namespace s7sim {

inline constexpr std::uint8_t SubfunctionReadClock = 0x01;

UserDataReply AnswerClockRead(const ControllerConfig& config, const UserDataRequest& request);

}  // namespace s7sim
