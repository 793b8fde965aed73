// Name lookup through the search paths remembers where read-only resources are, and forgets it
// whenever the places to look change; the writable folder is looked at every time.
#include "engine/platform/FileUtils.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <unistd.h>

namespace {

namespace fs = std::filesystem;
using engine::FileUtils;

// Writes with the standard library and not through FileUtils, so the lookup is not told of the new
// file. Folders are made first because ofstream does not create them, and the temporary stream
// closes the file before the function returns.
void plainWrite(const fs::path& path, const std::string& text)
{
    fs::create_directories(path.parent_path());
    std::ofstream(path, std::ios::binary) << text;
}

// A resource folder outside the writable one, as the application package is.
class ResourceLookup : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The process id keeps test runs going on at the same time out of each other's folder.
        m_root = fs::temp_directory_path() / ("lookup-" + std::to_string(::getpid()));
        files->setResourceRoot(m_root.string());
        plainWrite(m_root / "a/x.png", "a");
        plainWrite(m_root / "b/x.png", "b");
        // Relative entries count from the resource root and are tried in order, so a/x.png hides
        // b/x.png.
        files->setSearchPaths({"a", "b"});
    }
    void TearDown() override
    {
        // With an error code, remove_all reports a failure here instead of throwing out of the
        // tear-down.
        std::error_code ignored;
        fs::remove_all(m_root, ignored);
    }
    std::string root() const { return m_root.string() + "/"; }

    FileUtils* files = FileUtils::getInstance();
    fs::path m_root;
};

TEST_F(ResourceLookup, AKnownResourceResolvesWithoutLookingAgainUntilThePlacesChange)
{
    ASSERT_EQ(files->fullPathForFilename("x.png"), root() + "a/x.png");
    fs::remove(m_root / "a/x.png");
    EXPECT_EQ(files->fullPathForFilename("x.png"), root() + "a/x.png") << "the resources are not looked at again";

    struct Change {
        const char* what;
        // A plain function pointer, so the lambdas cannot capture and get the root as an argument.
        void (*apply)(FileUtils*, const std::string& root);
    };
    const Change changes[] = {
        {"setSearchPaths", [](FileUtils* f, const std::string&) { f->setSearchPaths({"a", "b"}); }},
        {"addSearchPath", [](FileUtils* f, const std::string&) { f->addSearchPath("c"); }},
        {"setResourceRoot", [](FileUtils* f, const std::string& r) { f->setResourceRoot(r); }},
        {"purgeCachedEntries", [](FileUtils* f, const std::string&) { f->purgeCachedEntries(); }},
    };
    for (const Change& change : changes) {
        // Starts each round afresh: it drops what is remembered and also the "c" that
        // addSearchPath leaves behind.
        files->setSearchPaths({"a", "b"});
        plainWrite(m_root / "a/x.png", "a");
        // This lookup fills the memory. Without it, the check after the change would find b/x.png
        // even if nothing had been forgotten.
        ASSERT_EQ(files->fullPathForFilename("x.png"), root() + "a/x.png");
        fs::remove(m_root / "a/x.png");
        change.apply(files, root());
        EXPECT_EQ(files->fullPathForFilename("x.png"), root() + "b/x.png") << change.what << " forgets what was found";
    }
}

TEST_F(ResourceLookup, TheWritableFolderIsLookedAtEveryTimeWhereItStandsInTheOrder)
{
    const std::string writable = files->getWritablePath();
    EXPECT_EQ(files->fullPathForFilename("head.png"), "");
    plainWrite(writable + "head.png", "downloaded");
    // The writable folder is searched although the search paths are only "a" and "b".
    EXPECT_EQ(files->fullPathForFilename("head.png"), writable + "head.png") << "a miss is not remembered";

    files->setSearchPaths({writable, "b"});
    EXPECT_EQ(files->fullPathForFilename("x.png"), root() + "b/x.png");
    plainWrite(writable + "x.png", "saved later");
    EXPECT_EQ(files->fullPathForFilename("x.png"), writable + "x.png") << "an earlier writable search path still wins";
    fs::remove(writable + "x.png");
    // A hit in the writable folder is not remembered either, so deleting the file brings the
    // resource back.
    EXPECT_EQ(files->fullPathForFilename("x.png"), root() + "b/x.png");
}

} // namespace
