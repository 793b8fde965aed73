// The two scene bases: building the scene, the Back key, and the background sprite.
#include "AppFixture.h"

#include "core/BaseScene.h"
#include "core/SceneBase.h"
#include "engine/scene/EventDispatcher.h"
#include "engine/scene/Sprite.h"
#include "support/LogCapture.h"

#include <gtest/gtest.h>

namespace {

using apptest::ScreenFixture;

// Drives BaseScene and SceneBase through two small layers that count the calls they get.
// createScene has the layer build its view and puts it into a new scene. After that the bases
// differ in what Back does: a lobby screen calls the replaceable exit dialog function, while a
// game screen goes through onBackPressed and pops its scene. The background test needs no scene
// and calls setBg on the layers directly.
class LobbyScreen : public BaseScene {
public:
    static LobbyScreen* create()
    {
        auto* layer = new LobbyScreen();
        layer->init();
        layer->autorelease();
        return layer;
    }
    void initView() override { ++initViews; }
    int initViews = 0;
};

// Counts Back presses and then forwards to the base; without the forward the scene would not be
// popped.
class TableScreen : public SceneBase {
public:
    static TableScreen* create()
    {
        auto* layer = new TableScreen();
        layer->init();
        // Leaves the layer without a lasting owner, so it has to be added to a parent before the
        // frame ends.
        layer->autorelease();
        return layer;
    }
    void initView() override { ++initViews; }
    void onBackPressed() override
    {
        ++backs;
        SceneBase::onBackPressed();
    }
    int initViews = 0;
    int backs = 0;
};

engine::EventDispatcher* input()
{
    return engine::Director::getInstance()->getEventDispatcher();
}

class SceneBases : public ScreenFixture {};

TEST_F(SceneBases, CreateSceneBuildsAndAddsTheLayerOnce)
{
    LobbyScreen* lobby = LobbyScreen::create();
    engine::Scene* scene = BaseScene::createScene(lobby);
    ASSERT_NE(scene, nullptr);
    // create() itself runs only init, so the single call counted here comes from createScene.
    EXPECT_EQ(lobby->initViews, 1);
    EXPECT_EQ(lobby->getParent(), scene);

    TableScreen* table = TableScreen::create();
    engine::Scene* tableScene = SceneBase::createScene(table);
    EXPECT_EQ(table->initViews, 1);
    EXPECT_EQ(table->getParent(), tableScene);

    // A null layer still gives a scene, only an empty one.
    EXPECT_EQ(BaseScene::createScene(nullptr)->getChildrenCount(), 0u);
    EXPECT_EQ(SceneBase::createScene(nullptr)->getChildrenCount(), 0u);
    EXPECT_EQ(SceneBase::createSceneWithPhysics(nullptr)->getChildrenCount(), 0u);
}

TEST_F(SceneBases, BackKeyOnALobbyScreenOpensTheExitDialog)
{
    int exitDialogs = 0;
    BaseScene::setExitDialogFunction([&] { ++exitDialogs; });
    engine::Director::getInstance()->runWithScene(BaseScene::createScene(LobbyScreen::create()));
    testsupport::runFrames(1);

    testsupport::LogCapture log;
    // dispatchKey sends a press and a release, as the two log lines show, and a key other than
    // Back must not open the dialog.
    input()->dispatchKey(engine::KeyCode::KEY_MENU);
    EXPECT_EQ(exitDialogs, 0);
    EXPECT_TRUE(log.contains("onKeyPressed keyCode=15"));
    EXPECT_TRUE(log.contains("onKeyReleased keyCode=15"));

    // The press alone does nothing; the release opens the dialog.
    input()->dispatchKeyPressed(engine::KeyCode::KEY_BACK);
    EXPECT_EQ(exitDialogs, 0);
    input()->dispatchKeyReleased(engine::KeyCode::KEY_BACK);
    EXPECT_EQ(exitDialogs, 1);
    EXPECT_TRUE(log.contains("onKeyReleased keyCode=6"));
    BaseScene::setExitDialogFunction({});
}

TEST_F(SceneBases, BackKeyInAGameScenePopsIt)
{
    engine::Director* director = engine::Director::getInstance();
    engine::Scene* hall = engine::Scene::create();
    // The scene underneath gives the pop something to return to.
    director->runWithScene(hall);
    testsupport::runFrames(1);
    TableScreen* table = TableScreen::create();
    director->pushScene(SceneBase::createScene(table));
    testsupport::runFrames(1);
    ASSERT_NE(director->getRunningScene(), hall);

    // Another key first, to show that the pop depends on Back and not on just any key.
    input()->dispatchKey(engine::KeyCode::KEY_ENTER);
    testsupport::runFrames(1);
    EXPECT_EQ(table->backs, 0);
    ASSERT_NE(director->getRunningScene(), hall);

    input()->dispatchKey(engine::KeyCode::KEY_BACK);
    EXPECT_EQ(table->backs, 1);
    // The handler has already been called, but the scene change needs frames to take effect.
    testsupport::runFrames(2);
    EXPECT_EQ(director->getRunningScene(), hall);
}

TEST_F(SceneBases, BackgroundIsCentredAndOnlyTheLobbyBaseScalesIt)
{
    // A tablet frame gives the 1.2 scale.
    engine::Director::getInstance()->getOpenGLView()->setFrameSize(2048, 1536);
    // Has to follow the new frame size and come before setBg, which uses the scale. Here 2048 /
    // 1280 is 1.6 pixels a unit, 1536 pixels are 960 units, and 960 / 800 = 1.2.
    VisibleRect::lazyInit_1280();
    apptest::writeArt("bg/table.png", 64, 32);

    LobbyScreen* lobby = LobbyScreen::create();
    lobby->setBg("bg/table.png");
    TableScreen* table = TableScreen::create();
    table->setBg("bg/table.png");
    // The background is the only child, which is why index 0 below is certain to be it.
    ASSERT_EQ(lobby->getChildrenCount(), 1u);
    ASSERT_EQ(table->getChildrenCount(), 1u);
    auto* lobbyBg = dynamic_cast<engine::Sprite*>(lobby->getChildren()[0]);
    auto* tableBg = dynamic_cast<engine::Sprite*>(table->getChildren()[0]);
    ASSERT_NE(lobbyBg, nullptr);
    ASSERT_NE(tableBg, nullptr);
    EXPECT_EQ(lobbyBg->getPosition(), engine::Vec2(640, 400));
    EXPECT_EQ(tableBg->getPosition(), engine::Vec2(640, 400));
    EXPECT_FLOAT_EQ(lobbyBg->getScaleX(), 1.2f);
    EXPECT_FLOAT_EQ(lobbyBg->getScaleY(), 1.2f);
    EXPECT_FLOAT_EQ(tableBg->getScaleX(), 1.0f);
    // Scaling leaves the content size alone: the sprite still reports 64 x 32 although it covers
    // 76.8 x 38.4.
    EXPECT_EQ(lobbyBg->getContentSize(), engine::Size(64, 32));
}

} // namespace
