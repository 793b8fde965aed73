// A test binary run by hand gives every selected test a process of its own, as ctest does, so
// that the singletons one test leaves behind never reach the next.
#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdlib>
#include <string>

namespace {
// Process-wide, as the client's singletons are.
int g_testsInThisProcess = 0;
} // namespace

TEST(ProcessPerTest, FirstOfTwo)
{
    EXPECT_EQ(++g_testsInThisProcess, 1) << "another test ran in this process before";
}

TEST(ProcessPerTest, SecondOfTwo)
{
    EXPECT_EQ(++g_testsInThisProcess, 1) << "another test ran in this process before";
}

TEST(ProcessPerTest, ABinaryRunByHandRunsEachSelectedTestInAFreshProcess)
{
    // As a developer runs it: not a child of a by-hand run, not asked for one process.
    unsetenv("APPSHELL_TEST_CHILD");
    unsetenv("APPSHELL_TEST_ONE_PROCESS");
    const std::string self = "/proc/" + std::to_string(getpid()) + "/exe";
    const std::string command = self + " --gtest_filter='ProcessPerTest.*OfTwo' > /dev/null 2>&1";
    EXPECT_EQ(std::system(command.c_str()), 0);
    // The way back to one process for a debugger still works, and shows why it is not the default.
    const std::string oneProcess = "APPSHELL_TEST_ONE_PROCESS=1 " + command;
    EXPECT_NE(std::system(oneProcess.c_str()), 0);
}
