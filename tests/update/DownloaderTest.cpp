// The hot-update downloader against a local HTTPS server: the version check, a package that
// unpacks and wins over the bundled resources, and every way a package can fail without
// touching the resources in use or anything outside the storage folder.
#include "ZipBuilder.h"

#include "core/GameClientManager.h"
#include "core/UpdateArchive.h"

#include "support/FrameDriver.h"
#include "support/HttpsServer.h"
#include "support/LogCapture.h"

#include "engine/base/Log.h"
#include "engine/platform/FileUtils.h"
#include "engine/platform/HttpClient.h"
#include "engine/platform/UserDefault.h"
#include "engine/scene/Director.h"
#include "engine/scene/GLView.h"
#include "engine/scene/Scene.h"

#include <gtest/gtest.h>

#include <sys/resource.h>

#include <csignal>
#include <filesystem>
#include <random>

using testsupport::HttpsResponse;
using updatetest::ZipEntry;

namespace {

constexpr const char* kResource = "prompt/prompt.json";
const std::string kNewLayout = "{\"version\": 1, \"root\": {\"class\": \"Layout\", \"name\": \"updated\"}}";
const std::string kOldLayout = "{\"version\": 1, \"root\": {\"class\": \"Layout\", \"name\": \"installed\"}}";

bool exists(const std::string& path)
{
    std::error_code error;
    return std::filesystem::symlink_status(path, error).type() != std::filesystem::file_type::not_found;
}

std::string noise(std::size_t n)
{
    std::mt19937 random(7);
    std::string bytes(n, '\0');
    for (char& c : bytes) {
        c = static_cast<char>(random());
    }
    return bytes;
}

class Downloader : public ::testing::Test {
protected:
    void SetUp() override
    {
        engine::GLView* view = engine::GLView::create("test");
        view->setFrameSize(1280, 800);
        engine::Director::getInstance()->setOpenGLView(view);
        engine::Director::getInstance()->runWithScene(engine::Scene::create());
        testsupport::runFrames(1);

        files = engine::FileUtils::getInstance();
        root = files->getWritablePath();
        ASSERT_TRUE(https.isRunning());
        ASSERT_TRUE(ca.writeCertificate(root + "test-ca.pem"));
        engine::HttpClient::getInstance()->setCaBundlePath(root + "test-ca.pem");
        storage = root + "update/";
        packageUrl = https.baseUrl() + "/pkg/appshell.zip";
        versionUrl = https.baseUrl() + "/pkg/version.txt";
    }

    void TearDown() override
    {
        if (manager != nullptr) {
            manager->release();
        }
        engine::HttpClient::destroyInstance();
    }

    GameClientManager* make(const std::string& package, const std::string& version)
    {
        manager = GameClientManager::create(
            package, version, storage, [this](int code) { errors.push_back(code); },
            [this](int percent) { progress.push_back(percent); }, [this] { ++successes; });
        manager->retain();
        manager->createStoragePath();
        return manager;
    }
    GameClientManager* make() { return make(packageUrl, versionUrl); }

    // update() and then frames until the worker has reported everything.
    void runUpdate()
    {
        manager->update();
        ASSERT_TRUE(testsupport::runFramesUntil([this] { return !manager->isBusy(); }, 20.0));
        testsupport::runFrames(2);
    }

    std::string zip(const std::vector<ZipEntry>& entries) { return updatetest::zipBytes(entries, root + "scratch.zip"); }

    void serve(const std::string& version, HttpsResponse package)
    {
        https.on("/pkg/version.txt", HttpsResponse{200, version, "text/plain"});
        https.on("/pkg/appshell.zip", std::move(package));
    }
    static HttpsResponse packageOf(const std::string& bytes) { return HttpsResponse{200, bytes, "application/zip"}; }

    // What an earlier update left: version "v1" with its own copy of the resource, first on the
    // search path.
    void installEarlierVersion()
    {
        files->createDirectory(storage + "prompt");
        ASSERT_TRUE(files->writeStringToFile(kOldLayout, storage + kResource));
        engine::UserDefault::getInstance()->setStringForKey(GameClientManager::kCurrentVersionKey + packageUrl, "v1");
        manager->setSearchPath();
    }

    std::string stored(const char* key) const
    {
        return engine::UserDefault::getInstance()->getStringForKey(key + packageUrl, "<none>");
    }

    testsupport::TestCa ca;
    testsupport::HttpsServer https{ca};
    testsupport::LogCapture logs;
    engine::FileUtils* files = nullptr;
    std::string root;
    std::string storage;
    std::string packageUrl;
    std::string versionUrl;
    GameClientManager* manager = nullptr;
    std::vector<int> errors;
    std::vector<int> progress;
    int successes = 0;
};

} // namespace

TEST(UpdateEntryNames, OnlyNamesBelowTheFolderPass)
{
    const std::pair<const char*, bool> cases[] = {
        {"prompt/prompt.json", true}, {"a/b/", true}, {"a..b.png", true}, {"./x", true},
        {"../x", false}, {"a/../../x", false}, {"a/..", false}, {"..", false}, {"/abs", false},
        {"", false}, {"a\\..\\x", false},
    };
    for (const auto& [name, safe] : cases) {
        EXPECT_EQ(update::isSafeEntryName(name), safe) << name;
    }
    EXPECT_FALSE(update::isSafeEntryName(std::string("a\0b", 3)));
}

TEST_F(Downloader, TheInstalledVersionMeansNoDownload)
{
    make();
    installEarlierVersion();
    files->setSearchPaths({});
    serve("v1", packageOf(zip({{kResource, kNewLayout}})));
    manager->update();
    EXPECT_EQ(errors, std::vector<int>{GameClientManager::kNoNewVersion});
    EXPECT_FALSE(manager->isBusy());
    EXPECT_TRUE(logs.contains("there is not new version"));
    EXPECT_TRUE(https.requests("/pkg/appshell.zip").empty());
    ASSERT_FALSE(files->getSearchPaths().empty());
    EXPECT_EQ(files->getSearchPaths().front(), storage) << "the installed update is used";
    EXPECT_EQ(files->getStringFromFile(kResource), kOldLayout);
}

TEST_F(Downloader, ANewVersionIsDownloadedUnpackedAndWinsOverTheBundledResource)
{
    const std::string bundled = files->fullPathForFilename(kResource);
    ASSERT_FALSE(bundled.empty());
    make();
    // A package large enough to report its progress in several steps.
    serve("v2\n", packageOf(zip({{"prompt/", "", S_IFDIR | 0755}, {kResource, kNewLayout},
                                 {"art/big.bin", noise(600 * 1024)}})));
    runUpdate();

    EXPECT_EQ(errors, std::vector<int>{});
    EXPECT_EQ(successes, 1);
    ASSERT_FALSE(progress.empty());
    EXPECT_EQ(progress.back(), 100);
    EXPECT_TRUE(std::is_sorted(progress.begin(), progress.end()));
    EXPECT_TRUE(logs.contains("there is a new version: v2"));
    EXPECT_EQ(files->getSearchPaths().front(), storage);
    EXPECT_EQ(files->fullPathForFilename(kResource), storage + kResource);
    EXPECT_EQ(files->getStringFromFile(kResource), kNewLayout);
    EXPECT_EQ(files->getFileSize("art/big.bin"), 600 * 1024);
    EXPECT_EQ(stored(GameClientManager::kCurrentVersionKey), "v2\n");
    EXPECT_EQ(stored(GameClientManager::kDownloadedVersionKey), "<none>");
    EXPECT_FALSE(exists(storage + GameClientManager::kTempPackageName));
    EXPECT_FALSE(exists(manager->stagingPath()));

    // The same version again downloads nothing.
    errors.clear();
    manager->update();
    EXPECT_EQ(errors, std::vector<int>{GameClientManager::kNoNewVersion});
    EXPECT_EQ(https.requests("/pkg/appshell.zip").size(), 1u);
}

TEST_F(Downloader, AFailedPackageLeavesTheInstalledResourcesAndNothingOutsideTheFolder)
{
    const std::string big = std::string(50 * 1024, 'a');
    struct Case {
        const char* name;
        std::function<HttpsResponse()> package;
        int error;
        std::string outside;  // a path the package aims at, which must not appear
    };
    const std::vector<Case> cases = {
        {"network lost mid-download",
         [&] {
             HttpsResponse cut = packageOf(zip({{"fine.txt", noise(64 * 1024)}}));
             cut.cutAfter = 20 * 1024;
             return cut;
         },
         GameClientManager::kNetwork, ""},
        {"package missing on the server", [] { return HttpsResponse{404, "no such package", "text/plain"}; },
         GameClientManager::kNetwork, ""},
        {"corrupt zip", [] { return packageOf(noise(5000)); }, GameClientManager::kUncompress, ""},
        {"zip with a damaged entry",
         [&] {
             std::string bytes = zip({{"fine.txt", std::string(3000, 'q')}, {kResource, kNewLayout}});
             bytes[60] = static_cast<char>(bytes[60] ^ 0x55);
             return packageOf(bytes);
         },
         GameClientManager::kUncompress, ""},
        {"entry ../x", [&] { return packageOf(zip({{"fine.txt", "fine"}, {"../x", "escaped"}})); },
         GameClientManager::kUncompress, root + "x"},
        {"absolute entry", [&] { return packageOf(zip({{root + "abs", "escaped"}})); },
         GameClientManager::kUncompress, root + "abs"},
        {"symbolic link",
         [&] {
             return packageOf(zip({{"link", root + "linked", S_IFLNK | 0777}, {"link/evil", "escaped"}}));
         },
         GameClientManager::kUncompress, root + "linked"},
        {"unpacks past the limit", [&] { return packageOf(zip({{kResource, kNewLayout}, {"big.bin", big}})); },
         GameClientManager::kUncompress, ""},
        {"downloads past the limit", [&] { return packageOf(noise(40 * 1024)); }, GameClientManager::kUncompress, ""},
    };
    make();
    manager->setPackageSizeLimit(32 * 1024);
    installEarlierVersion();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        errors.clear();
        successes = 0;
        logs.clear();
        serve("v2", c.package());
        runUpdate();
        EXPECT_EQ(errors, std::vector<int>{c.error});
        EXPECT_EQ(successes, 0);
        EXPECT_TRUE(logs.contains("ERROR") || c.error == GameClientManager::kNetwork);
        EXPECT_EQ(files->getStringFromFile(kResource), kOldLayout);
        EXPECT_EQ(files->fullPathForFilename(kResource), storage + kResource);
        EXPECT_EQ(stored(GameClientManager::kCurrentVersionKey), "v1");
        EXPECT_FALSE(exists(storage + "fine.txt")) << "nothing of a failed package is used";
        EXPECT_FALSE(exists(storage + "link"));
        EXPECT_FALSE(exists(storage + GameClientManager::kTempPackageName));
        EXPECT_FALSE(exists(manager->stagingPath()));
        if (!c.outside.empty()) {
            EXPECT_FALSE(exists(c.outside)) << c.outside;
        }
    }
}

TEST_F(Downloader, APackageThatFillsTheDiskFailsAndKeepsTheInstalledResources)
{
    make();
    installEarlierVersion();
    serve("v2", packageOf(zip({{kResource, kNewLayout}, {"huge.bin", std::string(4 * 1024 * 1024, 'z')}})));
    // The disk is full once a file passes 1 MiB; the compressed package itself is far smaller.
    std::signal(SIGXFSZ, SIG_IGN);
    rlimit previous{};
    ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &previous), 0);
    rlimit full = previous;
    full.rlim_cur = 1024 * 1024;
    ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &full), 0);
    runUpdate();
    setrlimit(RLIMIT_FSIZE, &previous);
    EXPECT_EQ(errors, std::vector<int>{GameClientManager::kUncompress});
    EXPECT_TRUE(logs.contains("uncompress ERROR !!!"));
    EXPECT_EQ(files->getStringFromFile(kResource), kOldLayout);
    EXPECT_EQ(stored(GameClientManager::kCurrentVersionKey), "v1");
    EXPECT_FALSE(exists(manager->stagingPath()));
}

TEST_F(Downloader, AServerCertifiedByAnotherAuthorityIsRefused)
{
    testsupport::TestCa stranger("another CA");
    testsupport::HttpsServer impostor(stranger);
    ASSERT_TRUE(impostor.isRunning());
    impostor.on("/pkg/version.txt", HttpsResponse{200, "v9", "text/plain"});
    impostor.on("/pkg/appshell.zip", packageOf(zip({{kResource, kNewLayout}})));
    make(impostor.baseUrl() + "/pkg/appshell.zip", impostor.baseUrl() + "/pkg/version.txt");
    manager->update();
    EXPECT_EQ(errors, std::vector<int>{GameClientManager::kNetwork});
    EXPECT_TRUE(logs.contains("can not get version file content, error code is"));
    // The server counts the refused handshake on its own thread, a moment after the client gave up.
    EXPECT_TRUE(testsupport::runFramesUntil([&] { return impostor.failedHandshakes() >= 1; }));
    EXPECT_TRUE(impostor.requests().empty());
    EXPECT_FALSE(manager->isBusy());
}

TEST_F(Downloader, NoZipPackageOrAnUnreachableVersionFileDownloadsNothing)
{
    make(https.baseUrl() + "/pkg/appshell.tar", versionUrl);
    serve("v2", packageOf(zip({{kResource, kNewLayout}})));
    manager->update();
    EXPECT_TRUE(errors.empty());
    EXPECT_TRUE(https.requests().empty());

    manager->setPackageUrl(packageUrl);
    https.on("/pkg/version.txt", HttpsResponse{500, "v-error-page", "text/plain"});
    manager->update();
    EXPECT_EQ(errors, std::vector<int>{GameClientManager::kNetwork}) << "an error page is no version";
    EXPECT_TRUE(https.requests("/pkg/appshell.zip").empty());
}

TEST_F(Downloader, DestroyingTheStorageForgetsTheVersionsAndTheFiles)
{
    make();
    installEarlierVersion();
    engine::UserDefault::getInstance()->setStringForKey(GameClientManager::kDownloadedVersionKey + packageUrl, "v2");
    EXPECT_EQ(manager->getVersion(), "v1");
    manager->destroyStoragePath();
    EXPECT_EQ(manager->getVersion(), "");
    EXPECT_EQ(stored(GameClientManager::kDownloadedVersionKey), "<none>");
    EXPECT_FALSE(exists(storage));
}
