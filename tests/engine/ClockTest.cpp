// The injectable clock: tests move "now" and fix the zone, so local dates are deterministic.
#include "engine/base/Clock.h"

#include <gtest/gtest.h>

#include <set>

using namespace engine;

// Drives the process-wide clock and random generator through their test controls: a set time
// stands still until advance moves it, a UTC offset turns it into a local date, and a seed makes
// the random numbers repeat. The settings live in the clock namespace and not in an object, so
// each holds for the calls that follow it.
TEST(Clock, FrozenTimeMovesOnlyWhenAdvanced)
{
    clock::setNow(1'700'000'000.25);
    EXPECT_TRUE(clock::isFrozen());
    EXPECT_EQ(clock::nowSeconds(), 1'700'000'000);
    // The fraction .25 has an exact binary form, so the milliseconds come out as exactly 250.
    EXPECT_EQ(clock::nowMilliseconds(), 1'700'000'000'250);
    clock::advance(90.5);
    EXPECT_DOUBLE_EQ(clock::now(), 1'700'000'090.75);
    clock::useSystemClock();
    EXPECT_FALSE(clock::isFrozen());
    EXPECT_GT(clock::nowSeconds(), 1'700'000'000);
}

TEST(Clock, LocalTimeFollowsTheFixedOffsetAcrossMidnight)
{
    clock::setUtcOffset(8 * 3600);
    // 2024-02-28 15:59:30 UTC is 23:59:30 at UTC+8; a minute later it is the 29th (a leap year).
    clock::setNow(1'709'135'970);
    clock::LocalTime before = clock::localTime();
    EXPECT_EQ(before.year, 2024);
    EXPECT_EQ(before.month, 2);
    EXPECT_EQ(before.day, 28);
    EXPECT_EQ(before.hour, 23);
    EXPECT_EQ(before.minute, 59);
    EXPECT_EQ(before.second, 30);
    clock::advance(60);
    clock::LocalTime after = clock::localTime();
    EXPECT_EQ(after.day, 29);
    EXPECT_EQ(after.hour, 0);
    EXPECT_EQ(after.minute, 0);
    EXPECT_EQ(after.weekday, 4); // a Thursday
}

TEST(Clock, RandomNumbersStayInRangeAndRepeatWithTheSeed)
{
    clock::seedRandom(1234);
    std::set<int> seen;
    std::vector<int> first;
    for (int i = 0; i < 500; ++i) {
        const int v = clock::randomInt(1, 6);
        ASSERT_GE(v, 1);
        ASSERT_LE(v, 6);
        seen.insert(v);
        first.push_back(v);
    }
    // With 500 draws a missing face is next to impossible, and the fixed seed gives the same draws
    // on every run.
    EXPECT_EQ(seen.size(), 6u);
    clock::seedRandom(1234);
    for (int i = 0; i < 500; ++i) {
        ASSERT_EQ(clock::randomInt(1, 6), first[static_cast<size_t>(i)]);
    }
    EXPECT_EQ(clock::randomInt(5, 5), 5);
    // With the bounds reversed only the upper limit is checked.
    EXPECT_LE(clock::randomInt(9, 3), 9);
    const double r = clock::random01();
    EXPECT_GE(r, 0.0);
    EXPECT_LT(r, 1.0);
}
