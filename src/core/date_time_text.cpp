#include "core/date_time_text.h"

#include <cmath>
#include <cstdio>

#include "core/calendar.h"

namespace {

constexpr long long MillisecondsPerDay = 86400000LL;

std::string TwoDigits(long long value) {
    char text[24];
    std::snprintf(text, sizeof text, "%02lld", value);
    return text;
}

std::string JoinTwoDigits(long long a, long long b, long long c, char separator) {
    return TwoDigits(a) + separator + TwoDigits(b) + separator + TwoDigits(c);
}

// Rounded to the nearest whole number, a half away from zero, as llround
// does, for a value from 0 to below MillisecondsPerDay: its fraction is
// exact. llround would be the only call into the C math library, which the
// program then loads at every start.
long long RoundedMilliseconds(double ms) {
    const long long whole = static_cast<long long>(ms);
    return ms - static_cast<double>(whole) >= 0.5 ? whole + 1 : whole;
}

}  // namespace

std::string TimeText(double dateTime) {
    const double fraction = std::fabs(dateTime - std::trunc(dateTime));
    long long ms = RoundedMilliseconds(fraction * MillisecondsPerDay);
    if (ms >= MillisecondsPerDay) ms = MillisecondsPerDay - 1;
    return JoinTwoDigits(ms / 3600000, ms / 60000 % 60, ms / 1000 % 60, ':');
}

std::string DateText(double dateTime) {
    const CivilDate date = DateOfEpochDay(static_cast<long long>(std::trunc(dateTime)));
    const long long year = date.Year % 100 < 0 ? date.Year % 100 + 100 : date.Year % 100;
    return JoinTwoDigits(date.Day, date.Month, year, '.');
}

std::string TimeText(const platform::TimeOfDay& time) {
    return JoinTwoDigits(time.Hour, time.Minute, time.Second, ':');
}
