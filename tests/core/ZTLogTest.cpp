#include "core/ZTLog.h"
#include "support/LogCapture.h"

#include <gtest/gtest.h>

#include <string>

TEST(ZTLog, PrefixesLevelAndTagAndEndsTheLine)
{
    testsupport::LogCapture log;
    ZTInfo("Util", "value=%d", 7);
    ZTErr("Net", "%s", "down");
    const auto lines = log.lines();
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[0], "[Info]Util value=7\n");
    EXPECT_EQ(lines[1], "[Error]Net down\n");
}

TEST(ZTLog, TagIsNeverInterpretedAsFormat)
{
    testsupport::LogCapture log;
    ZTInfo("%s%n%x", "plain");
    EXPECT_EQ(log.lines().at(0), "[Info]%s%n%x plain\n");
}

TEST(ZTLog, OverlongLinesAreCut)
{
    testsupport::LogCapture log;
    const std::string big(40000, 'x');
    ZTInfo("T", "%s", big.c_str());
    const std::string line = log.lines().at(0);
    EXPECT_EQ(line.size(), 16380u + 1u);
    EXPECT_EQ(line.back(), '\n');
}
