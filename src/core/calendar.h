#pragma once
// Calendar arithmetic on the proleptic Gregorian calendar, counting days from
// the date-time epoch, 30 December 1899 (day 0).
struct CivilDate {
    long long Year;
    long long Month;  // 1 to 12
    long long Day;    // 1 to 31
    bool operator==(const CivilDate&) const = default;
};

unsigned DaysInMonth(unsigned year, unsigned month);

// Days from the epoch to the date; negative before it.
long long DaysFromEpoch(const CivilDate& date);
CivilDate DateOfEpochDay(long long days);
