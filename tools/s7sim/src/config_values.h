#pragma once
// The values a configuration line carries: numbers, hex words, dates and
// times of day.
#include <chrono>
#include <cstdint>
#include <limits>
#include <optional>
#include <string_view>

#include "config_tokens.h"

namespace s7sim {

// Digits only, up to max; quoted texts are no numbers.
std::optional<unsigned long> ParseNumber(std::string_view text, unsigned long max, int base = 10);
std::optional<unsigned long> ParseNumber(const ConfigToken& token, unsigned long max, int base = 10);

// Digits in the base, up to the type's largest value; hex takes at most two
// digits a byte.
template <typename Unsigned, int Base = 10>
std::optional<Unsigned> ParseUnsigned(std::string_view text) {
    if (Base == 16 && text.size() > 2 * sizeof(Unsigned)) return std::nullopt;
    const auto value = ParseNumber(text, std::numeric_limits<Unsigned>::max(), Base);
    if (!value) return std::nullopt;
    return static_cast<Unsigned>(*value);
}

// One to four hex digits, unquoted.
std::optional<std::uint16_t> ParseHexWord(const ConfigToken& token);

// yyyy-mm-dd, a real day.
std::optional<std::chrono::year_month_day> ParseDate(std::string_view text);

struct TimeOfDay {
    int Hour = 0, Minute = 0, Second = 0;
};

// hh:mm:ss, 00:00:00 to 23:59:59.
std::optional<TimeOfDay> ParseTimeOfDay(std::string_view text);

}  // namespace s7sim
