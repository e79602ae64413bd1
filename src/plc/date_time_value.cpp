#include <cstdint>

#include "core/calendar.h"
#include "plc/s7_client.h"

namespace {

// Each field counts by its low 16 bits, taken as unsigned; sums wrap in 16 bits.
std::uint16_t Low16(int field) { return static_cast<std::uint16_t>(field); }

}  // namespace

double TmToDateTime(const BrokenDownTime& time) {
    const unsigned year = static_cast<std::uint16_t>(Low16(time.YearsSince1900) + 1900);
    const unsigned month = static_cast<std::uint16_t>(Low16(time.Month) + 1);
    const unsigned day = Low16(time.Day);
    const unsigned hour = Low16(time.Hour);
    const unsigned minute = Low16(time.Minute);
    const unsigned second = Low16(time.Second);

    const bool dateValid =
        year >= 1 && year <= 9999 && month >= 1 && month <= 12 && day >= 1 && day <= DaysInMonth(year, month);
    const bool timeValid = hour < 24 && minute < 60 && second < 60;
    if (!dateValid || !timeValid) return 0;

    const long long days = DaysFromEpoch(CivilDate{year, month, day});
    const double fraction = (hour * 3600000.0 + minute * 60000.0 + second * 1000.0) / 86400000.0;
    // Before the epoch the fraction still counts forward from midnight.
    return days < 0 ? static_cast<double>(days) - fraction : static_cast<double>(days) + fraction;
}
