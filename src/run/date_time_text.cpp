/*
 * Turns a day-count date-time (whole days from 30 December 1899, with the time as the fraction)
 * into "hh:mm:ss" and "dd.mm.yy" texts. A platform time of day takes the same time form.
 */
#include "run/date_time_text.h"

#include <cmath>
#include <cstdio>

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

struct CivilDate {
    long long Year;
    long long Month;
    long long Day;
};

// Days since 1970-01-01 to the proleptic Gregorian date.
CivilDate CivilFromDays(long long z) {
    // Counts 400-year eras of years that start in March, so a leap day falls last. In this scheme,
    // mp 0 to 9 are March to December, and 10 and 11 are January and February, which belong to the
    // next year.
    z += 719468;
    const long long era = (z >= 0 ? z : z - 146096) / 146097;
    const long long doe = z - era * 146097;
    const long long yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
    const long long doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
    const long long mp = (5 * doy + 2) / 153;
    const long long day = doy - (153 * mp + 2) / 5 + 1;
    const long long month = mp < 10 ? mp + 3 : mp - 9;
    return CivilDate{yoe + era * 400 + (month <= 2 ? 1 : 0), month, day};
}

}  // namespace

std::string TimeText(double dateTime) {
    // Only the fraction counts, taken absolute: -1.25 and 1.25 both give 0.25 of a day, which is
    // 21600000 ms, or "06:00:00".
    const double fraction = std::fabs(dateTime - std::trunc(dateTime));
    long long ms = std::llround(fraction * MillisecondsPerDay);
    // Rounding a fraction just under 1 can give a full day, which is held at 23:59:59 instead of
    // showing 24:00:00.
    if (ms >= MillisecondsPerDay) ms = MillisecondsPerDay - 1;
    return JoinTwoDigits(ms / 3600000, ms / 60000 % 60, ms / 1000 % 60, ':');
}

std::string DateText(double dateTime) {
    // 30 December 1899 is 25569 days before 1 January 1970.
    const long long days = static_cast<long long>(std::trunc(dateTime)) - 25569;
    const CivilDate date = CivilFromDays(days);
    // A year before 0 still gives two digits: -5 leaves remainder -5, which is shown as 95.
    const long long year = date.Year % 100 < 0 ? date.Year % 100 + 100 : date.Year % 100;
    return JoinTwoDigits(date.Day, date.Month, year, '.');
}

std::string TimeText(const platform::TimeOfDay& time) { return JoinTwoDigits(time.Hour, time.Minute, time.Second, ':'); }
