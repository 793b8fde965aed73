// Each test process gets its own writable folder, removed when the process ends (unless
// APPSHELL_KEEP_TEST_DIR is set, to look at what a failing test wrote).
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>

int main(int argc, char** argv)
{
    ::testing::InitGoogleTest(&argc, argv);

    std::string pattern = (std::filesystem::temp_directory_path() / "appshell-test-XXXXXX").string();
    const char* dir = mkdtemp(pattern.data());
    if (dir == nullptr) {
        return 2;
    }
    setenv("APPSHELL_WRITABLE_PATH", dir, 1);
    setenv("APPSHELL_RESOURCE_PATH", APPSHELL_TEST_RESOURCE_PATH, 0);
    setenv("APPSHELL_SOURCE_DIR", APPSHELL_TEST_SOURCE_DIR, 0);

    const int rc = RUN_ALL_TESTS();

    if (std::getenv("APPSHELL_KEEP_TEST_DIR") == nullptr) {
        std::error_code ignored;
        std::filesystem::remove_all(dir, ignored);
    }
    return rc;
}
