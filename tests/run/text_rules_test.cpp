/*
 * Tests Trim, and the fixed date and time texts of a day-count value.
 */
#include <gtest/gtest.h>

#include "run/date_time_text.h"
#include "run/text.h"

namespace {

TEST(Trim, RemovesCodesZeroToThirtyTwoAtBothEnds) {
    // The explicit length keeps the leading NUL in the string; bytes 0 to 32 are trimmed, while
    // 127 and 160 are not.
    EXPECT_EQ(Trim(std::string("\0 \t a b \r\n\x1f", 10)), "a b");
    EXPECT_EQ(Trim("   "), "");
    EXPECT_EQ(Trim("\x7f" "x" "\xa0"), "\x7f" "x" "\xa0");
}

TEST(DateTimeText, FixedFormsOfADateTimeValue) {
    // Day 0 is 30.12.1899 and the fraction is the time of day, with a two-digit year. A negative
    // value counts whole days back but its fraction forward, so -1.25 gives 29.12.99 at 06:00:00.
    const struct {
        double Value;
        const char* Date;
        const char* Time;
    } cases[] = {
        {0.0, "30.12.99", "00:00:00"},
        {1.5, "31.12.99", "12:00:00"},
        {2.0, "01.01.00", "00:00:00"},
        {46371.0 + (10 * 3600 + 30 * 60 + 45) / 86400.0, "15.12.26", "10:30:45"},
        {36585.0 + 86399.0 / 86400.0, "29.02.00", "23:59:59"},
        {-1.25, "29.12.99", "06:00:00"},
        {2958465.0, "31.12.99", "00:00:00"},  // 31 December 9999
    };
    for (const auto& c : cases) {
        EXPECT_EQ(DateText(c.Value), c.Date) << c.Value;
        EXPECT_EQ(TimeText(c.Value), c.Time) << c.Value;
    }
    EXPECT_EQ(TimeText(platform::TimeOfDay{7, 5, 9}), "07:05:09");
}

}  // namespace
