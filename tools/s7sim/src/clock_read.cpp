/*
 * Answers the clock read with a ten-byte payload: a zero, then year, month, day, hour, minute,
 * second and milliseconds in BCD, the last byte also carrying the weekday. The reading comes from
 * the host's local time, a fixed configured date or an invalid one.
 */
#include "clock_read.h"

#include <chrono>
#include <ctime>

namespace s7sim {

namespace {

struct ClockReading {
    int Year, Month, Day, Hour, Minute, Second, Millisecond;
    int Weekday;  // 1 Sunday to 7 Saturday
};

int WeekdayOf(int year, int month, int day) {
    using namespace std::chrono;
    const year_month_day date{std::chrono::year{year}, std::chrono::month(month), std::chrono::day(day)};
    const weekday wd{sys_days{date}};
    // c_encoding counts 0 for Sunday to 6 for Saturday, so adding 1 gives ClockReading's 1-to-7
    // scale.
    return static_cast<int>(wd.c_encoding()) + 1;
}

ClockReading HostClock() {
    const auto now = std::chrono::system_clock::now();
    const std::time_t seconds = std::chrono::system_clock::to_time_t(now);
    std::tm local{};
    localtime_r(&seconds, &local);
    // The milliseconds come from the same instant as the seconds, so the two readings agree.
    const auto millis = std::chrono::duration_cast<std::chrono::milliseconds>(now.time_since_epoch()).count() % 1000;
    // tm_wday also counts from 0 for Sunday, hence the + 1.
    return {local.tm_year + 1900, local.tm_mon + 1,         local.tm_mday,    local.tm_hour, local.tm_min,
            local.tm_sec,         static_cast<int>(millis), local.tm_wday + 1};
}

ClockReading ConfiguredClock(const ClockSetting& clock) {
    switch (clock.Source) {
        case ClockSetting::Mode::Fixed:
            return {clock.Year,   clock.Month,  clock.Day, clock.Hour,
                    clock.Minute, clock.Second, 0,         WeekdayOf(clock.Year, clock.Month, clock.Day)};
        case ClockSetting::Mode::Invalid:
            // Month 13: what a controller with a corrupt clock answers.
            return {2026, 13, 15, 10, 30, 45, 0, 3};
        case ClockSetting::Mode::Host:
            break;
    }
    return HostClock();
}

// Two decimal digits in one byte, tens in the high nibble: 24 gives 0x24. Only the last two digits
// survive, so 123 gives 0x23.
std::uint8_t Bcd(int value) { return static_cast<std::uint8_t>(((value / 10) % 10) << 4 | (value % 10)); }

}  // namespace

UserDataReply AnswerClockRead(const ControllerConfig& config, const UserDataRequest& request) {
    if (request.FollowUp || !CarriesNoData(request)) return Refusal(ErrorFunctionNotAvailable);
    if (config.Faults.RefuseClock) return Refusal(*config.Faults.RefuseClock);
    const ClockReading now = ConfiguredClock(config.Clock);
    UserDataReply reply;
    PutByte(reply.Payload, 0);
    // Year 2024 is sent as the two bytes 0x20 and 0x24.
    PutByte(reply.Payload, Bcd(now.Year / 100));
    PutByte(reply.Payload, Bcd(now.Year % 100));
    PutByte(reply.Payload, Bcd(now.Month));
    PutByte(reply.Payload, Bcd(now.Day));
    PutByte(reply.Payload, Bcd(now.Hour));
    PutByte(reply.Payload, Bcd(now.Minute));
    PutByte(reply.Payload, Bcd(now.Second));
    PutByte(reply.Payload, Bcd(now.Millisecond / 10));
    // For millisecond 456 the byte before is 0x45, and this one holds 6 in the high nibble and the
    // weekday in the low one: 0x63 on a Tuesday.
    PutByte(reply.Payload, (now.Millisecond % 10) << 4 | now.Weekday);
    return reply;
}

}  // namespace s7sim
