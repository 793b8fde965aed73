// Each test process gets its own writable folder, removed when the process ends (unless
// APPSHELL_KEEP_TEST_DIR is set, to look at what a failing test wrote).
//
// The client's singletons (connections, controllers, dialogs, settings) live for the whole
// process, so one test would leave its state to the next. ctest runs every case in a process of
// its own; run by hand, a binary does the same: when more than one test is selected, it runs each
// one in a fresh child process (itself, with a filter naming that test) and sums up. Set
// APPSHELL_TEST_ONE_PROCESS=1 to run the selection in this process instead (under a debugger).
#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <utility>
#include <vector>

namespace {

constexpr const char* kChildMark = "APPSHELL_TEST_CHILD";

std::vector<std::string> selectedTests()
{
    std::vector<std::string> names;
    const ::testing::UnitTest* unit = ::testing::UnitTest::GetInstance();
    for (int s = 0; s < unit->total_test_suite_count(); ++s) {
        const ::testing::TestSuite* suite = unit->GetTestSuite(s);
        for (int t = 0; t < suite->total_test_count(); ++t) {
            const ::testing::TestInfo* info = suite->GetTestInfo(t);
            if (info->should_run()) {
                names.push_back(std::string(suite->name()) + "." + info->name());
            }
        }
    }
    return names;
}

int runInChild(const std::string& self, const std::vector<std::string>& passOn, const std::string& test)
{
    std::fflush(nullptr);
    const pid_t pid = fork();
    if (pid < 0) {
        return -1;
    }
    if (pid == 0) {
        std::vector<std::string> args = {self, "--gtest_filter=" + test};
        args.insert(args.end(), passOn.begin(), passOn.end());
        std::vector<char*> argv;
        for (std::string& a : args) {
            argv.push_back(a.data());
        }
        argv.push_back(nullptr);
        setenv(kChildMark, "1", 1);
        execv("/proc/self/exe", argv.data());
        _exit(127);
    }
    int status = 0;
    while (waitpid(pid, &status, 0) < 0) {
    }
    return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
}

// Once the selection is known (filter and sharding applied), runs each selected test in a child
// and ends the process with the summed-up result.
class OneProcessPerTest : public ::testing::EmptyTestEventListener {
public:
    OneProcessPerTest(std::string self, std::vector<std::string> passOn, std::string dir)
        : m_self(std::move(self)), m_passOn(std::move(passOn)), m_dir(std::move(dir))
    {
    }

    void OnTestProgramStart(const ::testing::UnitTest& /*unit*/) override
    {
        const std::vector<std::string> tests = selectedTests();
        if (tests.size() <= 1) {
            return;
        }
        std::printf("[==========] %zu tests, each in a process of its own (APPSHELL_TEST_ONE_PROCESS=1 runs "
                    "them in one)\n",
                    tests.size());
        std::vector<std::string> failed;
        for (const std::string& test : tests) {
            if (runInChild(m_self, m_passOn, test) != 0) {
                failed.push_back(test);
            }
        }
        std::printf("[==========] %zu tests ran in %zu processes.\n", tests.size(), tests.size());
        if (failed.empty()) {
            std::printf("[  PASSED  ] %zu tests.\n", tests.size());
        } else {
            std::printf("[  FAILED  ] %zu tests, listed below:\n", failed.size());
            for (const std::string& name : failed) {
                std::printf("[  FAILED  ] %s\n", name.c_str());
            }
        }
        std::fflush(nullptr);
        removeDir(m_dir);
        // Nothing of this process ran a test: its own state needs no tearing down.
        _exit(failed.empty() ? 0 : 1);
    }

    static void removeDir(const std::string& dir)
    {
        if (std::getenv("APPSHELL_KEEP_TEST_DIR") == nullptr) {
            std::error_code ignored;
            std::filesystem::remove_all(dir, ignored);
        }
    }

private:
    std::string m_self;
    std::vector<std::string> m_passOn;
    std::string m_dir;
};

} // namespace

int main(int argc, char** argv)
{
    ::testing::InitGoogleTest(&argc, argv);
    // What is left after the test framework took its own flags, passed on to each child.
    std::vector<std::string> passOn(argv + 1, argv + argc);
    if (GTEST_FLAG_GET(also_run_disabled_tests)) {
        passOn.emplace_back("--gtest_also_run_disabled_tests");
    }
    if (GTEST_FLAG_GET(repeat) != 1) {
        passOn.push_back("--gtest_repeat=" + std::to_string(GTEST_FLAG_GET(repeat)));
    }

    std::string pattern = (std::filesystem::temp_directory_path() / "appshell-test-XXXXXX").string();
    const char* dir = mkdtemp(pattern.data());
    if (dir == nullptr) {
        return 2;
    }
    setenv("APPSHELL_WRITABLE_PATH", dir, 1);
    setenv("APPSHELL_RESOURCE_PATH", APPSHELL_TEST_RESOURCE_PATH, 0);
    setenv("APPSHELL_SOURCE_DIR", APPSHELL_TEST_SOURCE_DIR, 0);

    const bool child = std::getenv(kChildMark) != nullptr;
    const bool oneProcess = std::getenv("APPSHELL_TEST_ONE_PROCESS") != nullptr;
    if (!child && !oneProcess && !GTEST_FLAG_GET(list_tests)) {
        ::testing::UnitTest::GetInstance()->listeners().Append(new OneProcessPerTest(argv[0], passOn, dir));
    }

    const int rc = RUN_ALL_TESTS();

    OneProcessPerTest::removeDir(dir);
    return rc;
}
