// TmToDateTime over every broken-down time record, then the run's date and
// time texts of the result: a valid record reads back as itself, any other
// gives 0.
#include <cstring>

#include "core/date_time_text.h"
#include "fuzz_support.h"
#include "plc/s7_client.h"

namespace {

// Gives the last two decimal digits, zero-padded: 2024 gives "24" and 7 gives "07".
std::string TwoDigits(unsigned value) {
    const char digits[] = {static_cast<char>('0' + value / 10 % 10), static_cast<char>('0' + value % 10), '\0'};
    return digits;
}

// Gregorian rule: 1900 is not a leap year, 2000 is.
bool IsLeapYear(unsigned year) { return year % 4 == 0 && (year % 100 != 0 || year % 400 == 0); }

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    BrokenDownTime time{};
    std::memcpy(&time, data, size < sizeof time ? size : sizeof time);
    const double dateTime = TmToDateTime(time);
    const std::string date = DateText(dateTime);
    const std::string clock = TimeText(dateTime);
    fuzz::Require(date.size() == 8 && date[2] == '.' && date[5] == '.', "the date text is DD.MM.YY", date);
    fuzz::Require(clock.size() == 8 && clock[2] == ':' && clock[5] == ':', "the time text is hh:mm:ss", clock);

    // The record as the library's fields: each counts by its low 16 bits.
    const unsigned year = static_cast<std::uint16_t>(static_cast<std::uint16_t>(time.YearsSince1900) + 1900);
    // The record's month counts from 0; a Month of -1 becomes 65535 in 16 bits, plus 1 wraps to 0,
    // which then fails the month check.
    const unsigned month = static_cast<std::uint16_t>(static_cast<std::uint16_t>(time.Month) + 1);
    const unsigned day = static_cast<std::uint16_t>(time.Day);
    const unsigned hour = static_cast<std::uint16_t>(time.Hour);
    const unsigned minute = static_cast<std::uint16_t>(time.Minute);
    const unsigned second = static_cast<std::uint16_t>(time.Second);
    static constexpr unsigned Days[12] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    // Days[month - 1] is read only after month has passed the 1 to 12 checks, as && stops at the
    // first false term.
    const bool valid = year >= 1 && year <= 9999 && month >= 1 && month <= 12 && day >= 1 &&
                       day <= (month == 2 && IsLeapYear(year) ? 29 : Days[month - 1]) && hour < 24 && minute < 60 &&
                       second < 60;
    if (!valid) {
        fuzz::Require(dateTime == 0, "an invalid record gives 0");
        return 0;
    }
    // The date text carries the year as two digits, so year 1999 reads back as "99".
    fuzz::Require(date == TwoDigits(day) + "." + TwoDigits(month) + "." + TwoDigits(year % 100),
                  "a valid record reads back as its date", date);
    fuzz::Require(clock == TwoDigits(hour) + ":" + TwoDigits(minute) + ":" + TwoDigits(second),
                  "a valid record reads back as its time", clock);
    return 0;
}
