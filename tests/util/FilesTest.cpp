/*
 * Checks what the file helpers leave on disk: face pictures named by number, the last login
 * account, and values read from a property list. The tests write through Util or ZFileUtil and
 * read back through the FileUtils singleton, whose writable folder they all work in. Two of them
 * also change that singleton's paths. The first test counts every entry of the folder, so it needs
 * one that starts out empty.
 */
#include "core/Util.h"
#include "core/ZFileUtil.h"
#include "engine/platform/FileUtils.h"
#include "engine/platform/Plist.h"
#include "support/LogCapture.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

namespace {

using engine::FileUtils;

TEST(FaceImage, SavedUnderTheDecimalKeyInsideTheWritableFolder)
{
    FileUtils* files = FileUtils::getInstance();
    const std::string dir = files->getWritablePath();
    const std::vector<unsigned char> image(14400, 0x5A);

    Util::saveCustomFaceImage(image.data(), image.size(), 1234567);
    EXPECT_EQ(files->getDataFromFile(dir + "1234567.png"), image);

    // Five bytes replace 14400, so a leftover tail of the older picture would show. The zero at
    // the end must be kept too, as the length and not a terminator decides what is written.
    const std::vector<unsigned char> newer = {0x89, 'P', 'N', 'G', 0};
    Util::saveCustomFaceImage(newer.data(), newer.size(), 1234567);
    EXPECT_EQ(files->getDataFromFile(dir + "1234567.png"), newer) << "an older picture is replaced";

    const std::vector<std::string> paths = files->getSearchPaths();
    EXPECT_NE(std::find(paths.begin(), paths.end(), dir), paths.end()) << "the writable folder is searched";
    EXPECT_TRUE(files->isFileExist("1234567.png"));

    // The largest 32-bit unsigned value; passing through a signed type on the way would name the
    // file "-1.png".
    Util::saveCustomFaceImage(newer.data(), newer.size(), 4294967295u);
    EXPECT_TRUE(files->isFileExist(dir + "4294967295.png"));
    Util::saveCustomFaceImage(newer.data(), newer.size(), 0);
    EXPECT_TRUE(files->isFileExist(dir + "0.png"));

    // Only those three files appeared: a name built from a number cannot leave the folder.
    size_t count = 0;
    for (const auto& entry : std::filesystem::directory_iterator(dir)) {
        const std::string name = entry.path().filename().string();
        EXPECT_TRUE(name == "1234567.png" || name == "4294967295.png" || name == "0.png") << name;
        ++count;
    }
    EXPECT_EQ(count, 3u);

    // The length claims ten bytes, so the null pointer itself has to be noticed before anything is
    // read or a file is created.
    Util::saveCustomFaceImage(nullptr, 10, 77);
    EXPECT_FALSE(files->isFileExist(dir + "77.png")) << "no bytes, no file";
}

TEST(FaceImage, PathHasOneSlashWhateverTheWritableTextEndsWith)
{
    FileUtils* files = FileUtils::getInstance();
    const std::string base = files->getWritablePath() + "faces";
    files->setWritablePath(base); // no trailing slash given
    EXPECT_EQ(Util::customFaceImagePath(42), base + "/42.png");
    files->setWritablePath(base + "/");
    EXPECT_EQ(Util::customFaceImagePath(42), base + "/42.png");

    const unsigned char png[3] = {1, 2, 3};
    Util::saveCustomFaceImage(png, sizeof png, 42);
    EXPECT_EQ(files->getFileSize(base + "/42.png"), 3);
}

TEST(LastLogin, FileHoldsOnlyTheAccountAndTheLogNeverThePassword)
{
    FileUtils* files = FileUtils::getInstance();
    const std::string path = files->getWritablePath() + "lastLoginAccount.txt";

    testsupport::LogCapture log;
    ZFileUtil::saveLastLogin("玩家account", "s3cret-pass");
    EXPECT_EQ(files->getStringFromFile(path), "玩家account") << "raw bytes, no terminator or line break";
    // 13 counts bytes, not characters: two Chinese characters of three UTF-8 bytes each plus the
    // seven letters of "account".
    EXPECT_TRUE(log.contains("[Info]ZFileUtil 记录登录用户 玩家account  13"));
    EXPECT_EQ(log.count("s3cret-pass"), 0u);

    ZFileUtil::saveLastLogin("short", "other-secret");
    EXPECT_EQ(files->getStringFromFile(path), "short") << "the file is replaced, not appended to";
    EXPECT_EQ(log.count("other-secret"), 0u);

    const std::vector<std::string> names = [&] {
        std::vector<std::string> all;
        for (const auto& entry : std::filesystem::directory_iterator(files->getWritablePath())) {
            all.push_back(entry.path().filename().string());
        }
        return all;
    }();
    for (const std::string& name : names) {
        EXPECT_EQ(files->getStringFromFile(files->getWritablePath() + name).find("secret"), std::string::npos)
            << "the password is stored nowhere: " << name;
    }
}

TEST(ConfigureFile, ReadXmlGivesTheKeysTextOrEmpty)
{
    FileUtils* files = FileUtils::getInstance();
    // The resource root is pointed at the writable folder so that the relative name
    // "configure.xml" is found where it is written.
    files->setResourceRoot(files->getWritablePath());
    ASSERT_TRUE(engine::plist::writeDictionary({{"download_url", "https://example.invalid/pkg.zip"}}, "configure.xml"));
    EXPECT_EQ(ZFileUtil::readXML("configure.xml", "download_url"), "https://example.invalid/pkg.zip");
    // A key that is missing and a file that is missing both give an empty string, so a caller
    // cannot tell the two apart.
    EXPECT_EQ(ZFileUtil::readXML("configure.xml", "version_url"), "");
    EXPECT_EQ(ZFileUtil::readXML("nothing.xml", "version_url"), "");
}

} // namespace
