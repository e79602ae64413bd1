#include "plc/s7_client.h"

#include <cstdint>

namespace {

bool IsLeapYear(unsigned year) { return year % 4 == 0 && (year % 100 != 0 || year % 400 == 0); }

unsigned DaysInMonth(unsigned year, unsigned month) {
    static constexpr unsigned Days[12] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    return month == 2 && IsLeapYear(year) ? 29 : Days[month - 1];
}

// Each field counts by its low 16 bits, taken as unsigned; sums wrap in 16 bits.
std::uint16_t Low16(int field) { return static_cast<std::uint16_t>(field); }

// Days from 1 January of year 1 to the given date (proleptic Gregorian).
long DaysFromCivilStart(unsigned year, unsigned month, unsigned day) {
    const long y = static_cast<long>(year) - 1;
    long days = y * 365 + y / 4 - y / 100 + y / 400;
    for (unsigned m = 1; m < month; ++m) days += DaysInMonth(year, m);
    return days + static_cast<long>(day) - 1;
}

}  // namespace

double TmToDateTime(const BrokenDownTime& time) {
    const unsigned year = static_cast<std::uint16_t>(Low16(time.YearsSince1900) + 1900);
    const unsigned month = static_cast<std::uint16_t>(Low16(time.Month) + 1);
    const unsigned day = Low16(time.Day);
    const unsigned hour = Low16(time.Hour);
    const unsigned minute = Low16(time.Minute);
    const unsigned second = Low16(time.Second);

    const bool dateValid = year >= 1 && year <= 9999 && month >= 1 && month <= 12 && day >= 1 &&
                           day <= DaysInMonth(year, month);
    const bool timeValid = hour < 24 && minute < 60 && second < 60;
    if (!dateValid || !timeValid) return 0;

    static const long Epoch = DaysFromCivilStart(1899, 12, 30);
    const long days = DaysFromCivilStart(year, month, day) - Epoch;
    const double fraction = (hour * 3600000.0 + minute * 60000.0 + second * 1000.0) / 86400000.0;
    // Before the epoch the fraction still counts forward from midnight.
    return days < 0 ? static_cast<double>(days) - fraction : static_cast<double>(days) + fraction;
}
