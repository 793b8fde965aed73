// The application object's three life-cycle handlers and the native init entry.
#include "core/AppDelegate.h"
#include "core/NetworkManager.h"
#include "core/VisibleRect.h"
#include "engine/base/Log.h"
#include "engine/platform/Audio.h"
#include "engine/platform/FileUtils.h"
#include "engine/scene/Director.h"
#include "engine/scene/GLView.h"
#include "engine/scene/NotificationCenter.h"
#include "support/FrameDriver.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

// Checks AppDelegate through the process-wide objects it acts on: the Director's view, title and
// running scene after a launch, and the music and the dispatch flag of NetworkManager after a move
// to the background. Tests that must not start the real main controller, or that want to see the
// pause call, install a replacement function first. Those replacements may capture locals by
// reference, so passing an empty function at the end puts the default behaviour back before the
// locals go.
engine::Director* director()
{
    return engine::Director::getInstance();
}

// Serves resources from a folder of the test's own, holding only what the test writes there.
std::string useOwnResources()
{
    // Root and search paths are both replaced, so a configure.xml outside this folder does not
    // answer the lookup. The missing-file half of the configuration test depends on that.
    engine::FileUtils* files = engine::FileUtils::getInstance();
    const std::string root = files->getWritablePath() + "res/";
    files->createDirectory(root);
    files->setResourceRoot(root);
    files->setSearchPaths({});
    return root;
}

TEST(AppDelegate, LaunchWithoutAViewCreatesOneTitledFromTheConfiguration)
{
    // Launch creates a view only when the Director has none, so this has to hold before the title
    // check means anything.
    ASSERT_EQ(director()->getOpenGLView(), nullptr);
    int starts = 0;
    AppDelegate::setStartFunction([&] { ++starts; });
    AppDelegate app;
    EXPECT_TRUE(app.applicationDidFinishLaunching());
    ASSERT_NE(director()->getOpenGLView(), nullptr);
    // The bundled configure.xml.
    EXPECT_EQ(director()->getOpenGLView()->getTitle(), "棋牌大厅");
    EXPECT_DOUBLE_EQ(director()->getAnimationInterval(), 1.0 / 60);
    EXPECT_EQ(starts, 1);
    AppDelegate::setStartFunction({});
}

TEST(AppDelegate, ConfigurationWithoutTitleOrWithoutFileStillGivesAView)
{
    AppDelegate::setStartFunction([] {});
    const std::string root = useOwnResources();
    // A well-formed file that merely lacks the title key, which is a different path from having no
    // file.
    ASSERT_TRUE(engine::FileUtils::getInstance()->writeStringToFile(
        "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<plist version=\"1.0\"><dict>"
        "<key>client_version</key><string>3</string></dict></plist>\n",
        root + "configure.xml"));
    AppDelegate app;
    EXPECT_TRUE(app.applicationDidFinishLaunching());
    ASSERT_NE(director()->getOpenGLView(), nullptr);
    EXPECT_EQ(director()->getOpenGLView()->getTitle(), "");

    // No file at all: the same.
    director()->setOpenGLView(nullptr);
    engine::FileUtils::getInstance()->removeFile(root + "configure.xml");
    // The second launch builds a view again only because the Director's was cleared above;
    // otherwise the earlier view would be kept and the empty title would prove nothing.
    EXPECT_TRUE(app.applicationDidFinishLaunching());
    ASSERT_NE(director()->getOpenGLView(), nullptr);
    EXPECT_EQ(director()->getOpenGLView()->getTitle(), "");
    AppDelegate::setStartFunction({});
}

TEST(AppDelegate, AViewGivenByTheDeviceIsKept)
{
    AppDelegate::setStartFunction([] {});
    engine::GLView* view = engine::GLView::create("device");
    view->setFrameSize(2048, 1536);
    director()->setOpenGLView(view);
    AppDelegate app;
    app.applicationDidFinishLaunching();
    // The pointer is compared, so a new view with the same title would still fail.
    EXPECT_EQ(director()->getOpenGLView(), view);
    AppDelegate::setStartFunction({});
}

TEST(AppDelegate, LaunchStartsTheMainControllerAtTheDesignResolution)
{
    engine::GLView* view = engine::GLView::create("device");
    view->setFrameSize(1024, 768);
    director()->setOpenGLView(view);
    // No start function is installed here, so the default one runs and has to bring up a scene.
    AppDelegate app;
    EXPECT_TRUE(app.applicationDidFinishLaunching());
    testsupport::runFrames(1);
    EXPECT_NE(director()->getRunningScene(), nullptr);
    EXPECT_EQ(VisibleRect::center(), engine::Vec2(640, 400));
    // A 1024-pixel width over 1280 units is 0.8 pixels a unit; 768 pixels of height are then 960
    // units, and 960 / 800 = 1.2.
    EXPECT_FLOAT_EQ(VisibleRect::getScale(), 1.2f);
}

TEST(AppDelegate, BackgroundHoldsMusicAndDispatchUntilSomeoneObservesTheReturn)
{
    engine::AudioEngine* audio = engine::AudioEngine::getInstance();
    // Something has to be playing, or there would be no music for the handler to pause.
    audio->playBackgroundMusic("music/hall.mp3", true);
    AppDelegate app;
    app.applicationDidEnterBackground();
    EXPECT_TRUE(audio->isBackgroundMusicPaused());
    EXPECT_TRUE(NetworkManager::getInstance()->isPause());

    // Nobody observes the return: the music and the dispatch stay held.
    app.applicationWillEnterForeground();
    EXPECT_TRUE(audio->isBackgroundMusicPaused());
    EXPECT_TRUE(NetworkManager::getInstance()->isPause());

    // An observer (the lobby) resumes both.
    int posts = 0;
    // Only the address matters: it is the key under which the observer is registered and later
    // removed.
    int target = 0;
    engine::NotificationCenter::getInstance()->addObserver(
        &target,
        [&](void* object) {
            ++posts;
            EXPECT_EQ(object, nullptr);
            audio->resumeBackgroundMusic();
            AppDelegate::pauseMsg(false);
        },
        "DELAY_REMUSE_MUSIC");
    // No second move to the background is needed, since the music and the dispatch are still held
    // from the first.
    app.applicationWillEnterForeground();
    EXPECT_EQ(posts, 1);
    EXPECT_TRUE(audio->isBackgroundMusicPlaying());
    EXPECT_FALSE(NetworkManager::getInstance()->isPause());
    // The callback refers to locals of this test, so it must be gone before they are.
    engine::NotificationCenter::getInstance()->removeAllObservers(&target);
}

TEST(AppDelegate, PauseMsgGoesThroughTheReplaceableFunction)
{
    std::vector<bool> calls;
    AppDelegate::setPauseMsgFunction([&](bool pause) { calls.push_back(pause); });
    AppDelegate app;
    app.applicationDidEnterBackground();
    EXPECT_EQ(calls, std::vector<bool>{true});
    // The replacement stands in for the default entirely, so the manager's flag is untouched until
    // the default is back.
    EXPECT_FALSE(NetworkManager::getInstance()->isPause());
    AppDelegate::setPauseMsgFunction({});
    AppDelegate::pauseMsg(true);
    EXPECT_TRUE(NetworkManager::getInstance()->isPause());
}

TEST(AppDelegate, NativeInitLogsOneDebugLineAndCreatesTheApplication)
{
    std::vector<std::string> debugLines;
    // The observer is called for other priorities too; only Debug lines are kept, and each is
    // copied into a string because a string_view owns nothing.
    const int handle = engine::log::addObserver([&](engine::log::Priority priority, std::string_view line) {
        if (priority == engine::log::Priority::Debug)
            debugLines.emplace_back(line);
    });
    // The caller owns the returned application; destroying it below also clears the engine's
    // instance pointer.
    std::unique_ptr<AppDelegate> app(appshellNativeInit());
    engine::log::removeObserver(handle);
    ASSERT_NE(app, nullptr);
    EXPECT_EQ(engine::Application::getInstance(), app.get());
    EXPECT_EQ(debugLines.size(), 1u);
    app.reset();
    EXPECT_EQ(engine::Application::getInstance(), nullptr);
}

} // namespace
