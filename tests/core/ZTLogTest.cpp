/*
 * Checks the text that the logging calls hand to an observer, and when that text is built at all.
 * LogCapture collects the finished lines, while setQuiet and setMinPriority change process-wide
 * state that has to be put back before another test logs.
 */
#include "core/ZTLog.h"
#include "support/LogCapture.h"

#include "engine/base/Log.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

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
    // The tag holds directives with no matching arguments; used as a format, it would read or
    // write through arguments that do not exist.
    ZTInfo("%s%n%x", "plain");
    EXPECT_EQ(log.lines().at(0), "[Info]%s%n%x plain\n");
}

TEST(ZTLog, OverlongLinesAreCut)
{
    testsupport::LogCapture log;
    const std::string big(40000, 'x');
    ZTInfo("T", "%s", big.c_str());
    const std::string line = log.lines().at(0);
    // The limit covers the prefix too: "[Info]T " takes 8 of the 16380 characters, leaving 16372
    // x's, and the newline is added after the cut.
    EXPECT_EQ(line.size(), 16380u + 1u);
    EXPECT_EQ(line.back(), '\n');
}

// Hot paths log on every call: a line that nobody would see is not even formatted. The "%n"
// directive shows whether formatting ran.
TEST(ZTLog, ALineNobodyWouldSeeIsNotFormatted)
{
    // A destructor restores the log settings even when an assertion leaves the test early.
    struct Restore {
        ~Restore()
        {
            engine::log::setQuiet(false);
            engine::log::setMinPriority(engine::log::Priority::Debug);
        }
    } restore;
    int formatted = -1;
    engine::log::setQuiet(true);
    ZTInfo("Rules", "abc%n", &formatted);
    EXPECT_EQ(formatted, -1) << "quiet and unobserved, yet formatted";
    {
        testsupport::LogCapture log;
        ZTInfo("Rules", "abc%n", &formatted);
        EXPECT_EQ(formatted, 3) << "an observer sees every line";
        // Back to -1, or the 3 from the observed line would hide whether the next call formatted.
        formatted = -1;
        log.clear();
        engine::log::setMinPriority(engine::log::Priority::Error);
        ZTInfo("Rules", "abc%n", &formatted);
        ZTErr("Rules", "%s", "kept");
        EXPECT_EQ(formatted, -1) << "below the level, yet formatted";
        EXPECT_EQ(log.lines(), std::vector<std::string>{"[Error]Rules kept\n"});
    }
    engine::log::setQuiet(false);
    engine::log::setMinPriority(engine::log::Priority::Debug);
    EXPECT_TRUE(engine::log::enabled(engine::log::Priority::Debug));
}
