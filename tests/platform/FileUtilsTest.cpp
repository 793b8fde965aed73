/*
 * Runs the file helper against real files: how names resolve, how data is read, written and
 * removed, and what an interrupted write leaves behind. The helper is one shared instance whose
 * resource root, search paths and writable folder can be changed, so the tests set the root or
 * paths they depend on. Absolute paths are built from writable(), which asks the helper anew on
 * every call.
 */
#include "engine/platform/FileUtils.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;
using engine::FileUtils;

// The result ends with a slash, so callers append names to it directly.
std::string writable()
{
    return FileUtils::getInstance()->getWritablePath();
}

// Uses the standard library rather than the helper, so the lookup tests do not depend on the
// helper's own writing. Parent folders are made first because a stream does not create them, and
// the temporary stream closes the file before the function returns.
void plainWrite(const std::string& path, const std::string& text)
{
    fs::create_directories(fs::path(path).parent_path());
    std::ofstream(path, std::ios::binary) << text;
}

// Gives bare names without their folder, in no particular order, and includes subfolders.
std::vector<std::string> filesIn(const std::string& dir)
{
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(dir)) {
        names.push_back(entry.path().filename().string());
    }
    return names;
}

TEST(FileUtils, WritablePathFollowsTheEnvironmentAndAlwaysEndsWithSlash)
{
    // The variable has to be set before the test runs, since a std::string cannot be built from a
    // null pointer.
    const std::string env = std::getenv("APPSHELL_WRITABLE_PATH");
    EXPECT_EQ(writable(), env + "/");
    EXPECT_TRUE(fs::is_directory(writable()));

    // Two missing levels are named, so creating the writable folder has to work recursively.
    const std::string other = env + "/nested/deeper";
    FileUtils::getInstance()->setWritablePath(other);
    EXPECT_EQ(writable(), other + "/");
    EXPECT_TRUE(fs::is_directory(other)) << "setting the writable path creates it";
}

TEST(FileUtils, SearchPathsResolveInOrderWithFrontInsertionWinning)
{
    FileUtils* files = FileUtils::getInstance();
    const std::string root = writable() + "res/";
    files->setResourceRoot(root);
    // x.txt lies in both folders, so the copy that is found reveals the search order. The other
    // two names exist in one place each.
    plainWrite(root + "a/x.txt", "from a");
    plainWrite(root + "b/x.txt", "from b");
    plainWrite(root + "b/only-b.txt", "b");
    plainWrite(root + "top.txt", "root");

    files->addSearchPath("a");
    files->addSearchPath("b");
    files->addSearchPath("a"); // already listed: no second entry
    // Relative entries are kept as full folders under the resource root with a closing slash,
    // which is also how a duplicate is recognised below.
    EXPECT_EQ(files->getSearchPaths(), (std::vector<std::string>{root + "a/", root + "b/"}));

    EXPECT_EQ(files->fullPathForFilename("x.txt"), root + "a/x.txt");
    EXPECT_EQ(files->fullPathForFilename("only-b.txt"), root + "b/only-b.txt");
    EXPECT_EQ(files->fullPathForFilename("top.txt"), root + "top.txt") << "the resource root is always searched";

    files->addSearchPath("b", true);
    EXPECT_EQ(files->getSearchPaths().size(), 2u) << "a listed path is not moved";
    // Replaces the whole list. With b now ahead of a, the same name resolves to the copy in b.
    files->setSearchPaths({"b", "a"});
    EXPECT_EQ(files->fullPathForFilename("x.txt"), root + "b/x.txt");

    // An absolute folder is taken as it is, not placed under the resource root, and gains only the
    // closing slash.
    const std::string front = writable() + "front";
    plainWrite(front + "/x.txt", "front");
    files->addSearchPath(front, true);
    EXPECT_EQ(files->getSearchPaths().front(), front + "/");
    EXPECT_EQ(files->getStringFromFile("x.txt"), "front");

    EXPECT_EQ(files->fullPathForFilename("missing.txt"), "");
    EXPECT_FALSE(files->isFileExist("missing.txt"));
    EXPECT_EQ(files->fullPathForFilename(""), "");
}

TEST(FileUtils, AbsoluteNamesAndTheWritableFolderResolve)
{
    FileUtils* files = FileUtils::getInstance();
    // Nothing is ever written to this root, so it cannot be the place where saved.png is found.
    files->setResourceRoot(writable() + "empty-root");
    plainWrite(writable() + "saved.png", "png");

    EXPECT_TRUE(files->isFileExist(writable() + "saved.png"));
    EXPECT_TRUE(files->isFileExist("saved.png")) << "the writable folder is the last place looked in";
    EXPECT_FALSE(files->isFileExist(writable() + "nope.png"));
    EXPECT_TRUE(files->isDirectoryExist(writable()));
    EXPECT_FALSE(files->isFileExist(writable())) << "a folder is not a file";
}

TEST(FileUtils, ReadsAndWritesBytesTextAndAppends)
{
    FileUtils* files = FileUtils::getInstance();
    // Zeros, a newline and values above 0x7F would expose a read that stops at a terminator or
    // translates text. The file size must be exactly these 7 bytes.
    const std::vector<unsigned char> bytes = {0, 1, 2, 0xFF, 0, '\n', 0x80};
    const std::string path = writable() + "data.bin";
    ASSERT_TRUE(files->writeDataToFile(bytes, path));
    EXPECT_EQ(files->getDataFromFile(path), bytes);
    EXPECT_EQ(files->getFileSize(path), 7);

    ASSERT_TRUE(files->writeStringToFile("中文\n第二行", "text.txt")) << "relative write goes to the writable folder";
    EXPECT_EQ(files->getStringFromFile(writable() + "text.txt"), "中文\n第二行");

    // The file holds 7 bytes and the new text has 5, so a write over the old content would leave
    // two stale bytes at the end.
    ASSERT_TRUE(files->writeStringToFile("short", path));
    EXPECT_EQ(files->getStringFromFile(path), "short") << "a rewrite replaces, it does not overlay";

    const std::string log = writable() + "log.txt";
    ASSERT_TRUE(files->appendStringToFile("one", log));
    ASSERT_TRUE(files->appendStringToFile("two", log));
    // The explicit length carries the zero byte through: 3 + 3 + 2 gives the 8 bytes expected
    // next, and the expected string needs its length for the same reason.
    ASSERT_TRUE(files->appendDataToFile("\0x", 2, log));
    EXPECT_EQ(files->getStringFromFile(log), std::string("onetwo\0x", 8));

    // A null pointer is accepted with length 0 and makes an empty file. With a length of 3 it is
    // refused.
    ASSERT_TRUE(files->writeDataToFile(nullptr, 0, writable() + "empty"));
    EXPECT_TRUE(files->isFileExist(writable() + "empty"));
    EXPECT_EQ(files->getFileSize(writable() + "empty"), 0);
    EXPECT_FALSE(files->writeDataToFile(nullptr, 3, writable() + "bad"));

    EXPECT_TRUE(files->removeFile(path));
    EXPECT_FALSE(files->isFileExist(path));
    EXPECT_FALSE(files->removeFile(path));
    EXPECT_TRUE(files->getDataFromFile(path).empty());
    // A size of -1 marks a missing file, while an empty one gives 0. Reading cannot tell the two
    // apart, as both yield no bytes.
    EXPECT_EQ(files->getFileSize(path), -1);

    // Writing does not create missing parent folders; the caller has to do that first.
    EXPECT_FALSE(files->writeStringToFile("x", writable() + "no/such/dir/f.txt"));
}

TEST(FileUtils, DirectoriesAreCreatedAndRemovedRecursively)
{
    FileUtils* files = FileUtils::getInstance();
    const std::string deep = writable() + "a/b/c/";
    ASSERT_TRUE(files->createDirectory(deep));
    EXPECT_TRUE(files->isDirectoryExist(deep));
    EXPECT_TRUE(files->createDirectory(deep)) << "creating an existing folder succeeds";
    ASSERT_TRUE(files->writeStringToFile("x", deep + "f.txt"));

    ASSERT_TRUE(files->removeDirectory(writable() + "a"));
    EXPECT_FALSE(files->isDirectoryExist(writable() + "a"));
    EXPECT_TRUE(files->removeDirectory(writable() + "a")) << "removing a missing folder succeeds";
    // The refusal has to come before anything is deleted, because this call names the real root of
    // the machine running the test.
    EXPECT_FALSE(files->removeDirectory("/")) << "never the whole file system";
}

TEST(FileUtils, AnInterruptedWriteLeavesTheOldFileWhole)
{
    FileUtils* files = FileUtils::getInstance();
    const std::string path = writable() + "state.txt";
    ASSERT_TRUE(files->writeStringToFile("old state", path));

    std::string seenTemp;
    // The hook receives the final path and the temporary one once the new content is written.
    // Returning false stops the write before the old file is replaced, which imitates a crash at
    // that point.
    files->setCommitHook([&](const std::string& target, const std::string& temp) {
        EXPECT_EQ(target, path);
        seenTemp = temp;
        return false;
    });
    EXPECT_FALSE(files->writeStringToFile("new state that never lands", path));
    // The hook refers to locals of this test while the helper lives on, so it must be removed. It
    // would also make the later write fail.
    files->setCommitHook(nullptr);

    EXPECT_EQ(files->getStringFromFile(path), "old state");
    ASSERT_FALSE(seenTemp.empty());
    EXPECT_EQ(files->getStringFromFile(seenTemp), "new state that never lands")
        << "the temporary file was complete before the rename point";

    ASSERT_TRUE(files->writeStringToFile("next state", path));
    EXPECT_EQ(files->getStringFromFile(path), "next state");
    // The temporary file of the stopped write may remain, but the successful write must leave no
    // other file behind. Names are compared without folders because filesIn returns them that way.
    for (const std::string& name : filesIn(writable())) {
        EXPECT_TRUE(name == "state.txt" || name == fs::path(seenTemp).filename().string()) << name;
    }
}

} // namespace
