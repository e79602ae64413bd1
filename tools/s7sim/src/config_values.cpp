/*
 * Turns token texts into checked values, returning nothing rather than a partial or clamped value.
 * Numbers go through std::from_chars, which must consume the whole text and stay within the
 * caller's maximum. Dates and times go through a string stream and must use the exact separators
 * and end with the text.
 */
#include "config_values.h"

#include <charconv>
#include <sstream>
#include <string>

namespace s7sim {

std::optional<unsigned long> ParseNumber(std::string_view text, unsigned long max, int base) {
    if (text.empty()) return std::nullopt;
    unsigned long value = 0;
    const char* end = text.data() + text.size();
    const auto [ptr, ec] = std::from_chars(text.data(), end, value, base);
    // from_chars takes no sign or base prefix for an unsigned type and reports overflow as an
    // error, so "+5", "0x10" and too many digits fail, as does a value above max.
    if (ec != std::errc{} || ptr != end || value > max) return std::nullopt;
    return value;
}

std::optional<unsigned long> ParseNumber(const ConfigToken& token, unsigned long max, int base) {
    // A quoted "12" is text, never a number.
    if (token.Quoted) return std::nullopt;
    return ParseNumber(token.Text, max, base);
}

std::optional<std::uint16_t> ParseHexWord(const ConfigToken& token) {
    if (token.Quoted) return std::nullopt;
    // At most four hex digits, since ParseUnsigned allows two per byte of std::uint16_t.
    return ParseUnsigned<std::uint16_t, 16>(token.Text);
}

std::optional<std::chrono::year_month_day> ParseDate(std::string_view text) {
    int year = 0, month = 0, day = 0;
    char dash1 = 0, dash2 = 0;
    std::istringstream in{std::string(text)};
    in >> year >> dash1 >> month >> dash2 >> day;
    // eof must be reached, so any character after the day fails.
    if (in.fail() || !in.eof() || dash1 != '-' || dash2 != '-') return std::nullopt;
    const std::chrono::year_month_day date{std::chrono::year{year}, std::chrono::month(month), std::chrono::day(day)};
    // ok() refuses months outside 1 to 12 and days the month lacks, e.g. 02-30.
    if (!date.ok()) return std::nullopt;
    return date;
}

std::optional<TimeOfDay> ParseTimeOfDay(std::string_view text) {
    TimeOfDay time;
    char colon1 = 0, colon2 = 0;
    std::istringstream in{std::string(text)};
    in >> time.Hour >> colon1 >> time.Minute >> colon2 >> time.Second;
    if (in.fail() || !in.eof() || colon1 != ':' || colon2 != ':') return std::nullopt;
    // The stream reads negative parts, so they are refused here.
    if (time.Hour < 0 || time.Minute < 0 || time.Second < 0) return std::nullopt;
    if (time.Hour > 23 || time.Minute > 59 || time.Second > 59) return std::nullopt;
    return time;
}

}  // namespace s7sim
