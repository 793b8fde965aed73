// The hot-update downloader against a local HTTPS server: the version check, a package that
// unpacks and wins over the bundled resources, and every way a package can fail without
// touching the resources in use or anything outside the storage folder.
#include "SilentServer.h"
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

#include <chrono>
#include <csignal>
#include <filesystem>
#include <map>
#include <random>
#include <thread>

using testsupport::HttpsResponse;
using updatetest::ZipEntry;

namespace {

// A relative name, so the search path decides which copy is found: the bundled one or the one
// under the storage folder.
constexpr const char* kResource = "prompt/prompt.json";
// The two layouts differ only in the name value, so comparing the whole text of the file shows
// which copy a lookup found.
const std::string kNewLayout = "{\"version\": 1, \"root\": {\"class\": \"Layout\", \"name\": \"updated\"}}";
const std::string kOldLayout = "{\"version\": 1, \"root\": {\"class\": \"Layout\", \"name\": \"installed\"}}";

// Looks at the path itself without following a link, so a symbolic link whose target is missing
// still counts as present. An error other than a missing path also gives true, which makes an
// EXPECT_FALSE fail instead of passing unnoticed.
bool exists(const std::string& path)
{
    std::error_code error;
    return std::filesystem::symlink_status(path, error).type() != std::filesystem::file_type::not_found;
}

// Bytes that deflate cannot shrink, so a package stays about as large as the noise put into it.
// The fixed seed gives the same bytes on every run.
std::string noise(std::size_t n)
{
    std::mt19937 random(7);
    std::string bytes(n, '\0');
    for (char& c : bytes) {
        c = static_cast<char>(random());
    }
    return bytes;
}

// Gives each test an HTTPS server, a client that accepts its certificate, and callbacks that
// record into errors, progress and successes. A typical test calls make(), serve() and runUpdate()
// in that order and then compares the records. installEarlierVersion() uses the manager, so it has
// to come after make().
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
        // The client must accept the CA that signed the server's certificate; otherwise the
        // version check would already end with kNetwork, as it does in the test with another
        // authority.
        ASSERT_TRUE(ca.writeCertificate(root + "test-ca.pem"));
        engine::HttpClient::getInstance()->setCaBundlePath(root + "test-ca.pem");
        // Ends with a slash, because the tests append names to it directly and compare it as text
        // with the first search path.
        storage = root + "update/";
        packageUrl = https.baseUrl() + "/pkg/appshell.zip";
        versionUrl = https.baseUrl() + "/pkg/version.txt";
    }

    void TearDown() override
    {
        // Null when SetUp() stopped at an assertion, as TearDown() still runs then, and also when
        // a test has released its manager itself.
        if (manager != nullptr) {
            manager->release();
        }
        engine::HttpClient::destroyInstance();
    }

    // Keeps one reference for the test, which TearDown() gives back. Another call overwrites the
    // pointer, so a test that needs a second manager releases the first one before it.
    GameClientManager* make(const std::string& package, const std::string& version)
    {
        // The callbacks capture the fixture by pointer and only record. errors keeps the codes in
        // order, so comparing it with a one-element vector also catches an error that is reported
        // twice.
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
        // A fatal assertion here leaves only this helper; the calling test goes on to its own
        // expectations.
        ASSERT_TRUE(testsupport::runFramesUntil([this] { return !manager->isBusy(); }, 20.0));
        // Two more frames give a late report the chance to arrive before the records are compared.
        testsupport::runFrames(2);
    }

    // The scratch file lies beside the storage folder, not in it, and is created anew by each
    // call, so the expectations about the folder's contents never meet it.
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
        // Only the "prompt" folder and its one file are written by hand; the manager then puts the
        // storage folder on the search path itself.
        files->createDirectory(storage + "prompt");
        ASSERT_TRUE(files->writeStringToFile(kOldLayout, storage + kResource));
        // The version is filed under the key plus the package address, the same name that stored()
        // builds, so the record belongs to that one address.
        engine::UserDefault::getInstance()->setStringForKey(GameClientManager::kCurrentVersionKey + packageUrl, "v1");
        manager->setSearchPath();
    }

    std::string stored(const char* key) const
    {
        // The fallback text tells a key that is absent from one that holds an empty string.
        return engine::UserDefault::getInstance()->getStringForKey(key + packageUrl, "<none>");
    }

    testsupport::TestCa ca;
    // Built from ca, so ca has to be declared before it; members are also destroyed in reverse
    // order, the server first.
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
    // What counts is a whole ".." component: "a..b.png" passes because its dots are part of a
    // name. "a/.." is refused although it leads back to the folder itself, and a backslash form of
    // the same trick is refused too.
    const std::pair<const char*, bool> cases[] = {
        {"prompt/prompt.json", true}, {"a/b/", true}, {"a..b.png", true}, {"./x", true},
        {"../x", false}, {"a/../../x", false}, {"a/..", false}, {"..", false}, {"/abs", false},
        {"", false}, {"a\\..\\x", false},
    };
    for (const auto& [name, safe] : cases) {
        EXPECT_EQ(update::isSafeEntryName(name), safe) << name;
    }
    // The length is given because the text would otherwise end at the zero byte, and only "a"
    // would be checked.
    EXPECT_FALSE(update::isSafeEntryName(std::string("a\0b", 3)));
}

TEST_F(Downloader, TheInstalledVersionMeansNoDownload)
{
    make();
    installEarlierVersion();
    // Emptied so that the storage folder can be back in front afterwards only if the update put it
    // there, even though nothing was downloaded.
    files->setSearchPaths({});
    // The server names the same "v1" that is recorded as installed, while the package holds the
    // new layout, so a needless download would show both in the request list and in the resource.
    serve("v1", packageOf(zip({{kResource, kNewLayout}})));
    runUpdate();
    // Being up to date is reported through the error callback, so a caller has to tell this code
    // from a real failure.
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
    // Makes sure that a bundled copy exists before the update; without one, finding the new file
    // later would not prove that it wins.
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
    // Sorted allows repeated values, so the same percentage may be reported twice but may never go
    // back.
    EXPECT_TRUE(std::is_sorted(progress.begin(), progress.end()));
    EXPECT_TRUE(logs.contains("there is a new version: v2"));
    EXPECT_EQ(files->getSearchPaths().front(), storage);
    EXPECT_EQ(files->fullPathForFilename(kResource), storage + kResource);
    EXPECT_EQ(files->getStringFromFile(kResource), kNewLayout);
    EXPECT_EQ(files->getFileSize("art/big.bin"), 600 * 1024);
    // The version text is kept exactly as served, line break included. The second run below gets
    // the same "v2\n" and must find it equal to the record.
    EXPECT_EQ(stored(GameClientManager::kCurrentVersionKey), "v2\n");
    // This key must be gone once the package is in place; the current version alone describes the
    // installed state.
    EXPECT_EQ(stored(GameClientManager::kDownloadedVersionKey), "<none>");
    EXPECT_FALSE(exists(storage + GameClientManager::kTempPackageName));
    EXPECT_FALSE(exists(manager->stagingPath()));

    // The same version again downloads nothing.
    errors.clear();
    runUpdate();
    EXPECT_EQ(errors, std::vector<int>{GameClientManager::kNoNewVersion});
    // The list covers both runs, so one request means that the second run stopped after the
    // version check.
    EXPECT_EQ(https.requests("/pkg/appshell.zip").size(), 1u);
}

TEST_F(Downloader, AFailedPackageLeavesTheInstalledResourcesAndNothingOutsideTheFolder)
{
    // 51200 equal letters shrink to far less than the 32768-byte limit set below, so the download
    // fits and only the unpacked size goes over it.
    const std::string big = std::string(50 * 1024, 'a');
    struct Case {
        const char* name;
        // Called inside the loop, so each package is built just before it is served and the shared
        // scratch file is used by one case at a time.
        std::function<HttpsResponse()> package;
        int error;
        std::string outside;  // a path the package aims at, which must not appear
    };
    const std::vector<Case> cases = {
        {"network lost mid-download",
         [&] {
             HttpsResponse cut = packageOf(zip({{"fine.txt", noise(64 * 1024)}}));
             // The connection ends after 20480 bytes, below the 32768-byte limit, so the broken
             // transfer and not the size decides the error.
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
             // The changed byte lies among the entries, ahead of the central directory at the end
             // of the file, so the list of names is still intact and the damage has to be noticed
             // while unpacking.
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
             // Followed blindly, the first entry would make a link to a path outside and the
             // second would write "evil" through it. Neither name contains "..", so a check of the
             // names alone would let both pass.
             return packageOf(zip({{"link", root + "linked", S_IFLNK | 0777}, {"link/evil", "escaped"}}));
         },
         GameClientManager::kUncompress, root + "linked"},
        {"unpacks past the limit", [&] { return packageOf(zip({{kResource, kNewLayout}, {"big.bin", big}})); },
         GameClientManager::kUncompress, ""},
        {"downloads past the limit", [&] { return packageOf(noise(40 * 1024)); }, GameClientManager::kUncompress, ""},
        {"more entries than the limit",
         [&] {
             std::vector<ZipEntry> many;
             // Nine empty entries are one more than the limit of eight and hold no data, so only
             // their number can be the reason for the refusal.
             for (int i = 0; i < 9; ++i) {
                 many.push_back({"many/" + std::to_string(i), ""});
             }
             return packageOf(zip(many));
         },
         GameClientManager::kUncompress, ""},
    };
    make();
    // One limit covers both sizes: 40960 downloaded bytes and 51200 unpacked bytes each have to
    // fail against these 32768.
    manager->setPackageSizeLimit(32 * 1024);
    manager->setPackageEntryLimit(8);
    installEarlierVersion();
    // The cases share one manager and one installed "v1", which is never set up again, so damage
    // done by one case would also show in those after it.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        errors.clear();
        successes = 0;
        logs.clear();
        serve("v2", c.package());
        runUpdate();
        EXPECT_EQ(errors, std::vector<int>{c.error});
        EXPECT_EQ(successes, 0);
        // An ERROR line is required only of the cases that fail while unpacking; for network
        // failures the error code is enough.
        EXPECT_TRUE(logs.contains("ERROR") || c.error == GameClientManager::kNetwork);
        EXPECT_EQ(files->getStringFromFile(kResource), kOldLayout);
        EXPECT_EQ(files->fullPathForFilename(kResource), storage + kResource);
        EXPECT_EQ(stored(GameClientManager::kCurrentVersionKey), "v1");
        EXPECT_EQ(stored(GameClientManager::kDownloadedVersionKey), "<none>") << "no half-installed version is kept";
        EXPECT_FALSE(exists(storage + "many")) << "nothing of a failed package is used";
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
    // 4 MiB of one letter deflate to a few KiB, so the package downloads under the coming limit
    // and the failure falls on writing huge.bin. It is built before the limit is set.
    serve("v2", packageOf(zip({{kResource, kNewLayout}, {"huge.bin", std::string(4 * 1024 * 1024, 'z')}})));
    // The disk is full once a file passes 1 MiB; the compressed package itself is far smaller.
    std::signal(SIGXFSZ, SIG_IGN);
    // With the signal ignored, a write past the limit fails with an error the code can handle; by
    // default the signal would end the whole test process.
    rlimit previous{};
    ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &previous), 0);
    rlimit full = previous;
    // Only the soft limit is lowered, which a process may raise again without privileges.
    full.rlim_cur = 1024 * 1024;
    ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &full), 0);
    runUpdate();
    // The limit holds for the whole process, so it is lifted straight after the run, before the
    // checks and later tests write anything.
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
    // The impostor offers a newer version and a sound package, so the certificate is the only
    // thing that can stop this update.
    impostor.on("/pkg/version.txt", HttpsResponse{200, "v9", "text/plain"});
    impostor.on("/pkg/appshell.zip", packageOf(zip({{kResource, kNewLayout}})));
    make(impostor.baseUrl() + "/pkg/appshell.zip", impostor.baseUrl() + "/pkg/version.txt");
    runUpdate();
    EXPECT_EQ(errors, std::vector<int>{GameClientManager::kNetwork});
    EXPECT_TRUE(logs.contains("can not get version file content, error code is"));
    // The server counts the refused handshake on its own thread, a moment after the client gave up.
    EXPECT_TRUE(testsupport::runFramesUntil([&] { return impostor.failedHandshakes() >= 1; }));
    // The handshake fails before any HTTP is sent, so not even the version request reaches the
    // server.
    EXPECT_TRUE(impostor.requests().empty());
    EXPECT_FALSE(manager->isBusy());
}

TEST_F(Downloader, AnUpdateThatCannotStartIsReportedAndDownloadsNothing)
{
    struct Case {
        const char* name;
        std::string package;
        std::string version;
        HttpsResponse versionFile;
        const char* log;
    };
    const std::vector<Case> cases = {
        {"a package address without a zip", https.baseUrl() + "/pkg/appshell.tar", versionUrl,
         HttpsResponse{200, "v2", "text/plain"}, "the package address names no zip package"},
        {"no version address", packageUrl, "", HttpsResponse{200, "v2", "text/plain"}, "there is no version address"},
        {"an error page for the version file", packageUrl, versionUrl, HttpsResponse{500, "v-error-page", "text/plain"},
         "can not get version file content, error code is"},
    };
    make();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        errors.clear();
        logs.clear();
        // Both addresses are set in every round, because the manager is shared and the case before
        // may have changed either one.
        manager->setPackageUrl(c.package);
        manager->setVersionFileUrl(c.version);
        serve("v2", packageOf(zip({{kResource, kNewLayout}})));
        // Has to follow serve(), whose "v2" answer for the same path it replaces.
        https.on("/pkg/version.txt", c.versionFile);
        runUpdate();
        EXPECT_EQ(errors, std::vector<int>{GameClientManager::kNetwork}) << "the screen is told, not left waiting";
        EXPECT_TRUE(logs.contains(c.log));
        EXPECT_TRUE(https.requests("/pkg/appshell.zip").empty());
        EXPECT_EQ(successes, 0);
    }
}

// A server that accepts and never answers: the frames keep coming while the check waits, and the
// check gives up within its time-out with the network error.
TEST_F(Downloader, AServerThatNeverAnswersFailsTheCheckInTimeWhileTheFramesGoOn)
{
    struct Case {
        const char* name;
        unsigned connectSeconds;
        unsigned checkSeconds;
    };
    // Each case makes one time-out short and leaves the other at 30 seconds, so only the short one
    // can end the wait. The connection itself is accepted, so the connect time-out has to cover
    // the unanswered TLS handshake as well.
    for (const Case& c : {Case{"overall time-out", 30, 2}, Case{"connect time-out", 1, 30}}) {
        SCOPED_TRACE(c.name);
        updatetest::SilentServer silent;
        ASSERT_TRUE(silent.isRunning());
        errors.clear();
        logs.clear();
        make(silent.url("/pkg/appshell.zip"), silent.url("/pkg/version.txt"));
        manager->setConnectionTimeout(c.connectSeconds);
        manager->setTransferTimeouts(c.checkSeconds, 30);

        using Clock = std::chrono::steady_clock;
        const Clock::time_point start = Clock::now();
        manager->update();
        Clock::duration longest{};
        int frames = 0;
        // The frames are driven here instead of through runUpdate() so that each can be timed. The
        // 10-second cap ends the loop if the check hangs; errors is then still empty and the test
        // fails.
        while (manager->isBusy() && Clock::now() - start < std::chrono::seconds(10)) {
            const Clock::time_point before = Clock::now();
            engine::Director::getInstance()->mainLoop(1.0f / 60);
            // Measures the main loop without the sleep. A check that blocked the main thread would
            // appear as one frame lasting as long as the time-out.
            longest = std::max(longest, Clock::now() - before);
            ++frames;
            std::this_thread::sleep_for(std::chrono::milliseconds(16));
        }
        const double took = std::chrono::duration<double>(Clock::now() - start).count();
        EXPECT_EQ(errors, std::vector<int>{GameClientManager::kNetwork});
        EXPECT_TRUE(logs.contains("can not get version file content, error code is 28")) << "a time-out";
        // The shorter time-out plus two seconds of slack: 4 seconds for the first case, 3 for the
        // second.
        EXPECT_LT(took, std::min(c.connectSeconds, c.checkSeconds) + 2.0);
        // The 16 ms sleep allows roughly 60 frames a second and half of that is demanded: a wait
        // of 2.1 seconds needs more than 63 frames.
        EXPECT_GT(frames, static_cast<int>(took * 30)) << "the frames went on";
        EXPECT_LT(longest, std::chrono::milliseconds(50));
        EXPECT_GE(silent.accepted(), 1);
        // Released here because the next make() overwrites the pointer; setting it to null keeps
        // TearDown() from releasing it again.
        manager->release();
        manager = nullptr;
    }
}

// Moving a package into place either replaces every entry or leaves the folder as it was.
TEST(UpdateMove, AFailureAtAnyStepLeavesTheInstalledFilesAsTheyWere)
{
    namespace fs = std::filesystem;
    const std::string root = engine::FileUtils::getInstance()->getWritablePath();
    const std::string storage = root + "store/";
    const std::string staging = root + "staging/";
    const std::string aside = root + "aside/";
    const auto write = [](const std::string& path, const std::string& text) {
        fs::create_directories(fs::path(path).parent_path());
        ASSERT_TRUE(engine::FileUtils::getInstance()->writeStringToFile(text, path));
    };
    // Maps each regular file to its text under its path relative to the folder, such as
    // "ui/b.json", so one comparison finds missing, extra and changed files alike.
    const auto contents = [&storage] {
        std::map<std::string, std::string> found;
        for (const auto& entry : fs::recursive_directory_iterator(storage)) {
            if (entry.is_regular_file()) {
                found[fs::relative(entry.path(), storage).string()] =
                    engine::FileUtils::getInstance()->getStringFromFile(entry.path().string());
            }
        }
        return found;
    };
    const std::map<std::string, std::string> before = {{"a.png", "old a"}, {"ui/b.json", "old b"}, {"keep.txt", "kept"}};
    const std::map<std::string, std::string> after = {
        {"a.png", "new a"}, {"ui/b.json", "new b"}, {"ui/c.json", "new c"}, {"d.bin", "new d"}, {"keep.txt", "kept"}};
    // Two top-level entries replace installed ones (two steps each), one is new (one step).
    for (int failAt = 1; failAt <= 6; ++failAt) {
        SCOPED_TRACE("rename " + std::to_string(failAt) + " fails");
        fs::remove_all(storage);
        fs::remove_all(staging);
        for (const auto& [name, text] : before) {
            write(storage + name, text);
        }
        for (const auto& [name, text] : after) {
            // keep.txt is not part of the package, so it must survive in the folder whether the
            // move succeeds or not.
            if (name != "keep.txt") {
                write(staging + name, text);
            }
        }
        int step = 0;
        std::string reason;
        const bool moved = update::moveIntoPlace(staging, storage, aside, reason,
                                                 [&step, failAt](const std::string& from, const std::string& to) {
                                                     // Only the call numbered failAt is refused. Later
                                                     // calls rename for real again, so putting the old
                                                     // entries back can succeed through this same
                                                     // function.
                                                     if (++step == failAt) {
                                                         return false;
                                                     }
                                                     std::error_code error;
                                                     fs::rename(from, to, error);
                                                     return !error;
                                                 });
        // a.png and the folder ui take two renames each and d.bin takes one, five in all. A failAt
        // of 1 to 5 therefore hits a real step, while 6 is never reached and the move must
        // succeed.
        EXPECT_EQ(moved, failAt == 6);
        EXPECT_EQ(contents(), moved ? after : before);
        EXPECT_EQ(moved, reason.empty());
        EXPECT_FALSE(fs::exists(aside));
    }
}

TEST_F(Downloader, DestroyingTheStorageForgetsTheVersionsAndTheFiles)
{
    make();
    installEarlierVersion();
    // Sets the second key as well, so the test can see that both records are forgotten and not
    // just the current version.
    engine::UserDefault::getInstance()->setStringForKey(GameClientManager::kDownloadedVersionKey + packageUrl, "v2");
    EXPECT_EQ(manager->getVersion(), "v1");
    manager->destroyStoragePath();
    EXPECT_EQ(manager->getVersion(), "");
    EXPECT_EQ(stored(GameClientManager::kDownloadedVersionKey), "<none>");
    EXPECT_FALSE(exists(storage));
}
