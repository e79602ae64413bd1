/*
 * Converts between civil dates and day counts from 30 December 1899. Years are counted from March,
 * so that the leap day falls last, and grouped in 400-year eras.
 */
#include "core/calendar.h"

namespace {

bool IsLeapYear(unsigned year) { return year % 4 == 0 && (year % 100 != 0 || year % 400 == 0); }

// The epoch lies 693899 days after 1 March of year 0, where these counts
// start: a year then ends with the leap day.
constexpr long long EpochFromMarch0 = 693899;
constexpr long long DaysPer400Years = 146097;

}  // namespace

unsigned DaysInMonth(unsigned year, unsigned month) {
    static constexpr unsigned Days[12] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    // The month is taken as 1 to 12, indexing the table from 0.
    return month == 2 && IsLeapYear(year) ? 29 : Days[month - 1];
}

long long DaysFromEpoch(const CivilDate& date) {
    // January and February count to the year before, which makes the leap day the last day of a
    // year.
    const long long y = date.Year - (date.Month <= 2 ? 1 : 0);
    // For negative years the era is floored rather than truncated toward zero.
    const long long era = (y >= 0 ? y : y - 399) / 400;
    const long long yoe = y - era * 400;
    // A March-based month m (December is 9) has (153m+2)/5 days before it; for 30 December 1899
    // this gives 275 + 29 = 304.
    const long long doy = (153 * (date.Month > 2 ? date.Month - 3 : date.Month + 9) + 2) / 5 + date.Day - 1;
    const long long doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    // Tracing 30 December 1899: era 4, year of era 299, doe 109511, and 584388 + 109511 - 693899 =
    // 0.
    return era * DaysPer400Years + doe - EpochFromMarch0;
}

CivilDate DateOfEpochDay(long long days) {
    const long long z = days + EpochFromMarch0;
    const long long era = (z >= 0 ? z : z - (DaysPer400Years - 1)) / DaysPer400Years;
    const long long doe = z - era * DaysPer400Years;
    // The leap days within the era are taken off before dividing by 365, giving the year of the
    // era from 0 to 399.
    const long long yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
    const long long doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
    const long long mp = (5 * doy + 2) / 153;
    const long long day = doy - (153 * mp + 2) / 5 + 1;
    // Turns the March-based month index back into 1 to 12.
    const long long month = mp < 10 ? mp + 3 : mp - 9;
    return CivilDate{yoe + era * 400 + (month <= 2 ? 1 : 0), month, day};
}
