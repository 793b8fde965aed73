#include "core/Util.h"
#include "support/LogCapture.h"

#include <gtest/gtest.h>

#include <climits>
#include <string>

namespace {

struct Case {
    long long amount;
    const char* text;
};

// Digit counts 1 to 19, the unit boundaries, truncation and zero trimming.
const Case kCases[] = {
    {0, "0"},
    {9999, "9999"},
    {-1, "0000"},
    {-123456789, "0000"},
    {LLONG_MIN, "0000"},
    {10000, "1万"},
    {10500, "1.05万"},
    {23456, "2.345万"},
    {23459, "2.345万"},           // truncated, not rounded
    {50000, "5万"},
    {234567, "23.45万"},
    {1000000, "100万"},
    {1234567, "123.4万"},
    {23456789, "2345万"},
    {99999999, "9999万"},
    {100000000, "1亿"},
    {120000000, "1.2亿"},
    {1234567890, "12.34亿"},
    {12345678901, "123.4亿"},
    {999999999999, "9999亿"},
    {1000000000000, "1万亿"},
    {2345678000000, "2.345万亿"},   // 13 digits beginning 2345678
    {1000500000000, "1万亿"},       // the kept digits are 1000: no fraction
    {12345678901234, "12.34万亿"},
    {123456789012345, "123.4万亿"},
    {1234567890123456, "1234万亿"},
    // From 17 digits on, the integer part is every digit above 10^12, so the amount reads right.
    {12345678901234567, "12345万亿"},
    {123456789012345678, "123456万亿"},
    {1000000000000000000, "1000000万亿"},
    {LLONG_MAX, "9223372万亿"},
};

TEST(ShortNumber, TableOfAmounts)
{
    for (const Case& c : kCases) {
        EXPECT_EQ(Util::numToShortString(c.amount), c.text) << c.amount;
        EXPECT_EQ(numToShortStringWithUnit(c.amount), c.text) << c.amount;
    }
}

TEST(ShortNumber, OnlyTheUtilFormLogs)
{
    testsupport::LogCapture log;
    numToShortStringWithUnit(23456);
    EXPECT_TRUE(log.lines().empty());
    Util::numToShortString(23456);
    ASSERT_EQ(log.lines().size(), 1u);
    EXPECT_EQ(log.lines()[0], "[Info]Util numToShortString, 23456, 2.345万\n");
}

} // namespace
