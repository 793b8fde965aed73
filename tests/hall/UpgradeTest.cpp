// The upgrade screen against a local HTTPS server: no new version goes on to the lobby, a new
// package is downloaded with the bar showing it and handed to the installer, and each failure
// has its message.
#include "HallFixture.h"

#include <algorithm>
#include <chrono>
#include "Screenshot.h"

#include "../update/SilentServer.h"
#include "../update/ZipBuilder.h"

#include "hall/ui/UpgradeLayer.h"

#include "engine/anim/Armature.h"
#include "engine/platform/UserDefault.h"
#include "engine/ui/CheckBox.h"

using halltest::ScreenFixture;
using testsupport::HttpsResponse;

namespace {

// Serves both the version file and the package from a local HTTPS server, and leaves an empty
// scene running for the upgrade screen to replace.
class Upgrade : public ScreenFixture {
protected:
    void SetUp() override
    {
        ScreenFixture::SetUp();
        // The Java side has to run before its calls can be taken, and the hand-over to the
        // installer is judged by those calls.
        ASSERT_NE(jnitest::startJvm(jnitest::JavaSet::Full), nullptr);
        jnitest::takeCalls();
        ASSERT_TRUE(https.isRunning());
        const std::string root = engine::FileUtils::getInstance()->getWritablePath();
        // The client takes its CA bundle as a file path, so the test certificate is written out
        // first; without it the local server's certificate would not be accepted.
        ASSERT_TRUE(ca.writeCertificate(root + "test-ca.pem"));
        engine::HttpClient::getInstance()->setCaBundlePath(root + "test-ca.pem");
        // Built from the address of the running server, hence after the check above. The address
        // is also part of the key under which the version is stored.
        packageUrl = https.baseUrl() + "/up/appshell.zip";
        configure(packageUrl, https.baseUrl() + "/up/version.txt");
        // enter() replaces the running scene, so one has to be running already.
        engine::Director::getInstance()->runWithScene(engine::Scene::create());
        testsupport::runFrames(1);
    }

    void TearDown() override
    {
        // Drops the client that carries the test CA path, so the next test starts with a new one.
        // It goes first, while the fixture and its HTTPS server still exist.
        engine::HttpClient::destroyInstance();
        ScreenFixture::TearDown();
    }

    // The upgrade screen replaces the running scene and enters.
    UpgradeLayer* enter()
    {
        engine::Scene* scene = UpgradeLayer::createScene();
        engine::Director::getInstance()->replaceScene(scene);
        testsupport::runFrames(1);
        // Finds the layer by type, so its place among the children doesn't matter. The scene owns
        // it; nullptr means the scene has no such layer.
        for (engine::Node* child : scene->getChildren()) {
            if (auto* layer = dynamic_cast<UpgradeLayer*>(child)) {
                return layer;
            }
        }
        return nullptr;
    }

    static engine::ui::Widget* part(UpgradeLayer* layer, int tag) { return widget(layer->getRoot(), tag); }

    // Replaces configure.xml as a whole with the keys given here, so it must run before enter().
    // The addresses go into the XML unescaped and must not contain & or <. The last key names the
    // file the package has to contain.
    static void configure(const std::string& package, const std::string& version)
    {
        overrideResource("configure.xml",
                         "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<plist version=\"1.0\">\n<dict>\n"
                         "<key>title</key><string>棋牌大厅</string>\n"
                         "<key>download_url</key><string>" + package + "</string>\n"
                         "<key>version_url</key><string>" + version + "</string>\n"
                         "<key>download_unzip_file_name</key><string>appshell.apk</string>\n"
                         "</dict>\n</plist>\n");
    }

    // Declared before https, which is built from it; members are destroyed in reverse order, so it
    // also outlives the server.
    testsupport::TestCa ca;
    testsupport::HttpsServer https{ca};
    std::string packageUrl;
};

} // namespace

TEST_F(Upgrade, NoNewVersionGoesOnToTheLobby)
{
    // The version is stored under a key ending in the package address. The stored "7" equals the
    // "7" the server reports, so there is nothing to download.
    engine::UserDefault::getInstance()->setStringForKey(GameClientManager::kCurrentVersionKey + packageUrl, "7");
    https.on("/up/version.txt", HttpsResponse{200, "7", "text/plain"});
    UpgradeLayer* layer = enter();
    ASSERT_NE(layer, nullptr);
    EXPECT_TRUE(testsupport::runFramesUntil([] { return runningLobby() != nullptr; }, 10.0));
    EXPECT_TRUE(https.requests("/up/appshell.zip").empty());
}

TEST_F(Upgrade, ANewPackageIsDownloadedAndHandedToTheInstaller)
{
    // This test stores no version for the address, so 8 counts as new and the download starts.
    https.on("/up/version.txt", HttpsResponse{200, "8", "text/plain"});
    const std::string scratch = engine::FileUtils::getInstance()->getWritablePath() + "scratch.zip";
    // The entry is 300 * 1024 = 307200 bytes long, and the same size is expected of the unpacked
    // file below, so a cut-off download or unpacking would show.
    https.on("/up/appshell.zip",
             HttpsResponse{200, updatetest::zipBytes({{"appshell.apk", std::string(300 * 1024, 'k')}}, scratch),
                           "application/zip"});
    UpgradeLayer* layer = enter();
    ASSERT_NE(layer, nullptr);
    EXPECT_EQ(layer->getMessage(), "版本检测中...");
    // The client ends itself after handing over the package, so this covers the check, the
    // download, the unpacking and the hand-over.
    ASSERT_TRUE(testsupport::runFramesUntil([] { return engine::Director::getInstance()->isEnded(); }, 20.0));

    EXPECT_EQ(layer->getMessage(), "安装中..");
    auto* bar = dynamic_cast<engine::ui::LoadingBar*>(part(layer, UpgradeLayer::kBarTag));
    ASSERT_NE(bar, nullptr);
    EXPECT_TRUE(bar->isVisible());
    EXPECT_FLOAT_EQ(bar->getPercent(), 100.0f);
    EXPECT_TRUE(part(layer, UpgradeLayer::kBarFrameTag)->isVisible());
    const std::string apk = layer->getDownloadDir() + "/appshell.apk";
    EXPECT_EQ(engine::FileUtils::getInstance()->getFileSize(apk), 300 * 1024);
    const std::vector<std::string> calls = jnitest::takeCalls();
    // Compares the whole call, path included, so the installer must be given the very file whose
    // size was just checked.
    EXPECT_NE(std::find(calls.begin(), calls.end(), "ZTUtil.updateVersion(\"" + apk + "\")"), calls.end());
}

TEST_F(Upgrade, TheScreenShowsTheProgressAndEachFailure)
{
    https.on("/up/version.txt", HttpsResponse{404, "", "text/plain"});
    UpgradeLayer* layer = enter();
    ASSERT_NE(layer, nullptr);
    EXPECT_TRUE(testsupport::runFramesUntil([layer] { return layer->getMessage() == "网络连接错误"; }, 10.0))
        << "the version file was not there";
    // The failure came before a download began, so the bar and its frame have not been shown.
    EXPECT_FALSE(part(layer, UpgradeLayer::kBarTag)->isVisible());
    EXPECT_FALSE(part(layer, UpgradeLayer::kBarFrameTag)->isVisible());

    const std::pair<int, const char*> failures[] = {
        {GameClientManager::kCreateFile, "创建文件错误"},
        {GameClientManager::kNetwork, "网络连接错误"},
        {GameClientManager::kUncompress, "未找到下载的apk，请重新下载"},
    };
    // Calls the handler directly, since these failures are hard to bring about on demand. The last
    // code has the text that a package without the named file also gives.
    for (const auto& [code, text] : failures) {
        layer->onError(code);
        EXPECT_EQ(layer->getMessage(), text);
    }

    layer->onProgress(45);
    EXPECT_EQ(layer->getMessage(), "正在下载中...  45%");
    auto* bar = dynamic_cast<engine::ui::LoadingBar*>(part(layer, UpgradeLayer::kBarTag));
    ASSERT_NE(bar, nullptr);
    EXPECT_FLOAT_EQ(bar->getPercent(), 45.0f);
    auto* runner = dynamic_cast<engine::Armature*>(layer->getChildByTag(UpgradeLayer::kArmatureTag));
    ASSERT_NE(runner, nullptr);
    EXPECT_TRUE(runner->isVisible());
    // The runner's place follows the percentage: from 45 to 90 it moves 45 hundredths of the bar's
    // width, so 180 on a bar 400 wide. Comparing two positions leaves out where the bar begins.
    const float at45 = runner->getPositionX();
    layer->onProgress(90);
    EXPECT_NEAR(runner->getPositionX() - at45, bar->getContentSize().width * 0.45f, 0.5f);
    // Back to 45, so the picture shows a half-way state.
    layer->onProgress(45);
    halltest::shootScreen("hall-upgrade.png");
    // The runner runs on the bar: its pictures are drawn, and they move from frame to frame.
    EXPECT_EQ(runner->getAnimation()->getCurrentMovementID(), "Animation1");
    EXPECT_TRUE(runner->getAnimation()->isPlaying());
    // Well above 0, so a few stray pixels don't count as a drawn figure. No frame runs between the
    // helper's two renderings, so the animation itself adds no difference.
    EXPECT_GT(halltest::pixelsDrawnBy(runner), 300);
    // Taken before the wait and compared with the scene a quarter of a second later; the progress
    // stays at 45, so the bar does not cause the difference.
    const engine::Image stride = engine::renderRunningScene();
    testsupport::runSeconds(0.25);
    EXPECT_NE(engine::renderRunningScene().rgba(), stride.rgba()) << "the legs and arms swing";
    halltest::shootScreen("anim-upgrade.png");

    // After a reset the download folder has to exist, ready for a new try, and the stored version
    // is empty, so a version from the server counts as new again.
    layer->reset(nullptr);
    EXPECT_TRUE(engine::FileUtils::getInstance()->isDirectoryExist(layer->getDownloadDir()));
    EXPECT_EQ(layer->getAssetsManager()->getVersion(), "");
}

TEST_F(Upgrade, APackageWithoutTheInstallerFileSaysSoAndTheClientRuns)
{
    https.on("/up/version.txt", HttpsResponse{200, "8", "text/plain"});
    const std::string scratch = engine::FileUtils::getInstance()->getWritablePath() + "scratch.zip";
    // The package is a valid zip that unpacks, but lacks the file named in configure.xml, so only
    // the step that looks for it can fail.
    https.on("/up/appshell.zip",
             HttpsResponse{200, updatetest::zipBytes({{"other.apk", "not the one named"}}, scratch), "application/zip"});
    UpgradeLayer* layer = enter();
    ASSERT_NE(layer, nullptr);
    EXPECT_TRUE(testsupport::runFramesUntil([layer] { return layer->getMessage() == "未找到下载的apk，请重新下载"; }, 20.0));
    // An ending of the client would show within these frames, so the check below is not made too
    // early.
    testsupport::runFrames(2);
    EXPECT_FALSE(engine::Director::getInstance()->isEnded()) << "nothing to install: the client stays";
    const std::vector<std::string> calls = jnitest::takeCalls();
    // Searches for the bare call name, so a call with any path would fail this.
    EXPECT_TRUE(std::none_of(calls.begin(), calls.end(),
                             [](const std::string& call) { return call.find("ZTUtil.updateVersion") != std::string::npos; }));
}

// The check waits for a server that never answers: the screen says so and keeps drawing until the
// connection time-out ends the wait with the network error.
TEST_F(Upgrade, AServerThatNeverAnswersLeavesTheCheckOnScreenUntilItsTimeOut)
{
    updatetest::SilentServer silent;
    ASSERT_TRUE(silent.isRunning());
    // Overrides the addresses from SetUp, and has to do so before enter() creates the screen.
    configure(silent.url("/up/appshell.zip"), silent.url("/up/version.txt"));
    // A steady clock can't jump with the system time, so the limit of 500 ms measures only the
    // entering.
    const auto start = std::chrono::steady_clock::now();
    UpgradeLayer* layer = enter();
    ASSERT_NE(layer, nullptr);
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::milliseconds(500)) << "entering did not wait";
    // The condition never holds, so this simply draws for half a second; the message must still be
    // there afterwards.
    testsupport::runFramesUntil([] { return false; }, 0.5);
    EXPECT_EQ(layer->getMessage(), "版本检测中...");
    halltest::shootScreen("hall-upgrade-checking.png");
    // The limit is the screen's own time-out plus 3 seconds of slack, so the test ends even if the
    // error never comes.
    EXPECT_TRUE(testsupport::runFramesUntil([layer] { return layer->getMessage() == "网络连接错误"; },
                                            UpgradeLayer::kConnectionTimeout + 3.0));
    // The server did accept a connection, so the error came from its silence and not from a
    // refused connection.
    EXPECT_GE(silent.accepted(), 1);
}
