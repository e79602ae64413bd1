#pragma once
// The run's fixed text forms of a date-time value (days since 30 December
// 1899, the time of day as the fraction), independent of regional settings.
#include <string>

#include "platform/platform.h"

// "hh:mm:ss", 24-hour.
std::string TimeText(double dateTime);
// "DD.MM.YY".
std::string DateText(double dateTime);
// The same "hh:mm:ss" form of a clock reading.
std::string TimeText(const platform::TimeOfDay& time);
