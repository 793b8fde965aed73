/*
 * Supplies the time, calendar fields and random numbers from one process-wide state guarded by one
 * mutex. Time follows the system clock until setNow or advance freezes it, and useSystemClock
 * releases it again. The second and millisecond readings and the current local time all derive
 * from now(), so freezing affects them together. The mutex is not recursive, so no function may
 * call another locking one while holding it.
 */
#include "engine/base/Clock.h"

#include <chrono>
#include <cmath>
#include <ctime>
#include <mutex>
#include <random>
#include <utility>

namespace engine::clock {

namespace {

struct State {
    std::mutex mutex;
    bool frozen = false;
    double frozenNow = 0;
    std::optional<int> utcOffset;
    std::mt19937 random{std::random_device{}()};
};

State& state()
{
    static auto* s = new State; // worker threads may read the clock during exit
    return *s;
}

double systemNow()
{
    const auto since = std::chrono::system_clock::now().time_since_epoch();
    return std::chrono::duration<double>(since).count();
}

} // namespace

double now()
{
    State& s = state();
    std::lock_guard<std::mutex> lock(s.mutex);
    return s.frozen ? s.frozenNow : systemNow();
}

int64_t nowSeconds()
{
    // Floor, unlike a plain cast, also rounds down before the epoch: -0.5 gives -1, not 0.
    return static_cast<int64_t>(std::floor(now()));
}

int64_t nowMilliseconds()
{
    return static_cast<int64_t>(std::floor(now() * 1000.0));
}

LocalTime localTime()
{
    return localTime(nowSeconds());
}

LocalTime localTime(int64_t secondsSinceEpoch)
{
    // Copied out so the lock is not held during the calendar conversion.
    std::optional<int> offset;
    {
        State& s = state();
        std::lock_guard<std::mutex> lock(s.mutex);
        offset = s.utcOffset;
    }
    std::tm parts{};
    if (offset) {
        // Shifting the time and then reading it as UTC yields local fields: second 0 with an
        // offset of 3600 reads 01:00.
        const auto shifted = static_cast<std::time_t>(secondsSinceEpoch + *offset);
        gmtime_r(&shifted, &parts);
    } else {
        const auto t = static_cast<std::time_t>(secondsSinceEpoch);
        localtime_r(&t, &parts);
    }
    LocalTime lt;
    lt.year = parts.tm_year + 1900;
    // tm counts months from 0 and years from 1900; weekday (0 is Sunday) and yearDay stay
    // zero-based.
    lt.month = parts.tm_mon + 1;
    lt.day = parts.tm_mday;
    lt.hour = parts.tm_hour;
    lt.minute = parts.tm_min;
    lt.second = parts.tm_sec;
    lt.weekday = parts.tm_wday;
    lt.yearDay = parts.tm_yday;
    return lt;
}

void setNow(double secondsSinceEpoch)
{
    State& s = state();
    std::lock_guard<std::mutex> lock(s.mutex);
    s.frozen = true;
    s.frozenNow = secondsSinceEpoch;
}

void advance(double seconds)
{
    State& s = state();
    std::lock_guard<std::mutex> lock(s.mutex);
    // A running clock is first frozen at the present moment, so afterwards time moves by explicit
    // steps alone.
    if (!s.frozen) {
        s.frozen = true;
        s.frozenNow = systemNow();
    }
    s.frozenNow += seconds;
}

void useSystemClock()
{
    State& s = state();
    std::lock_guard<std::mutex> lock(s.mutex);
    s.frozen = false;
}

bool isFrozen()
{
    State& s = state();
    std::lock_guard<std::mutex> lock(s.mutex);
    return s.frozen;
}

// An empty value returns localTime to the system's time zone.
void setUtcOffset(std::optional<int> offsetSeconds)
{
    State& s = state();
    std::lock_guard<std::mutex> lock(s.mutex);
    s.utcOffset = offsetSeconds;
}

int randomInt(int low, int high)
{
    // The distribution requires low <= high; both ends can be drawn.
    if (low > high) {
        std::swap(low, high);
    }
    State& s = state();
    std::lock_guard<std::mutex> lock(s.mutex);
    return std::uniform_int_distribution<int>(low, high)(s.random);
}

double random01()
{
    State& s = state();
    std::lock_guard<std::mutex> lock(s.mutex);
    return std::uniform_real_distribution<double>(0.0, 1.0)(s.random);
}

// Both random functions draw from this generator, so a sequence repeats only if the calls do too.
void seedRandom(uint32_t seed)
{
    State& s = state();
    std::lock_guard<std::mutex> lock(s.mutex);
    s.random.seed(seed);
}

} // namespace engine::clock
