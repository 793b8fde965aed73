#pragma once
// The one source of "now" and of random numbers. On the device it is the system clock; tests set
// or advance it (and fix the time zone) so that day changes, count-downs and time-stamps are
// deterministic. Thread-safe.

#include <cstdint>
#include <optional>

namespace engine::clock {

// Seconds since 1970-01-01 UTC.
double now();
int64_t nowSeconds();
int64_t nowMilliseconds();

struct LocalTime {
    int year = 1970;
    int month = 1;   // 1..12
    int day = 1;     // 1..31
    int hour = 0;    // 0..23
    int minute = 0;  // 0..59
    int second = 0;  // 0..60
    int weekday = 4; // 0 = Sunday
    int yearDay = 0; // 0..365
};

// Broken down in the local time zone (or the fixed offset, when one is set).
LocalTime localTime();
LocalTime localTime(int64_t secondsSinceEpoch);

// Freezes "now" at the given time; it moves only with advance().
void setNow(double secondsSinceEpoch);
void advance(double seconds);
// Back to the system clock.
void useSystemClock();
bool isFrozen();
// Local time as UTC plus this offset, instead of the system's time zone; nullopt restores it.
void setUtcOffset(std::optional<int> offsetSeconds);

// Uniform in [low, high] (both included; swapped when given the wrong way round).
int randomInt(int low, int high);
// Uniform in [0, 1).
double random01();
void seedRandom(uint32_t seed);

} // namespace engine::clock
