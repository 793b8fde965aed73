// The hall's small overlays on their own: the progress overlay's bar, marker and time-outs, the
// wait overlay, the upgrade question, the match dialog and the two-game chooser.
#include "HallFixture.h"
#include "Screenshot.h"

#include <algorithm>
#include <memory>

#include "hall/ui/ConfirmLayer.h"
#include "hall/ui/LoadingFishScene.h"
#include "hall/ui/LoadingLayer.h"
#include "hall/ui/MatchLayer.h"
#include "hall/ui/MatchandBoxLayer.h"
#include "hall/ui/UpgradeLayer.h"

#include "core/PromptLayer.h"

#include "engine/anim/Armature.h"
#include "engine/ui/CheckBox.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/ProgressTimer.h"
#include "engine/ui/ScrollView.h"

using halltest::ScreenFixture;

namespace {

// Runs each test on an empty scene without the lobby, so a touch that is taken was taken by the
// overlay under test.
class Overlays : public ScreenFixture {
protected:
    void SetUp() override
    {
        ScreenFixture::SetUp();
        engine::Director::getInstance()->runWithScene(engine::Scene::create());
        testsupport::runFrames(1);
    }
    // Looked up on each call and not stored, because the running scene changes during a test, as
    // when the chooser leaves for the lobby.
    static engine::Scene* scene() { return engine::Director::getInstance()->getRunningScene(); }

    // Pushes an empty scene over the current one and pops it again. The covered scene stays on the
    // director's stack meanwhile, so its overlays must still be whole when it returns.
    static void coverAndUncover()
    {
        engine::Director* director = engine::Director::getInstance();
        director->pushScene(engine::Scene::create());
        testsupport::runFrames(2);
        director->popScene();
        testsupport::runFrames(2);
    }
};

// Keeps the keys in the order they came, so a test can tell being asked once from being asked
// twice or not at all.
struct RecordingTarget : UpgradeTarget {
    void onUpgrade(int key) override { keys.push_back(key); }
    std::vector<int> keys;
};

} // namespace

// Follows one overlay from its first state to its closing. No frames run before normalclose, so
// the values up to there come from the direct calls alone.
TEST_F(Overlays, TheProgressOverlayMovesItsBarAndMarkerAndStepsItsFrames)
{
    LoadingFishScene* overlay = LoadingFishScene::instance();
    ASSERT_NE(overlay, nullptr);
    EXPECT_EQ(LoadingFishScene::instance(), overlay) << "one overlay at a time";
    EXPECT_EQ(overlay->getParent(), scene());
    EXPECT_EQ(overlay->getLocalZOrder(), 10);
    EXPECT_FLOAT_EQ(overlay->getBar()->getPercent(), 50.0f);

    const float track = overlay->getTrack()->getContentSize().width;
    // The track is centred on a screen 1280 wide. A track of 800, for example, would start at 240,
    // and 40 percent would put the marker at 240 + 320 = 560.
    const float left = (1280 - track) / 2;
    overlay->setProgress(40);
    EXPECT_FLOAT_EQ(overlay->getBar()->getPercent(), 40.0f);
    EXPECT_FLOAT_EQ(overlay->getMarker()->getPositionX(), left + 0.4f * track);
    EXPECT_EQ(overlay->getFrame()->getTextureFile(), "loadinggame/loading1.png");

    // A value above 100 is ignored, not clamped: bar and marker stay at 40 percent.
    overlay->setProgress(120);
    EXPECT_FLOAT_EQ(overlay->getBar()->getPercent(), 40.0f) << "past 100 moves nothing";
    EXPECT_FLOAT_EQ(overlay->getMarker()->getPositionX(), left + 0.4f * track);
    EXPECT_EQ(overlay->getFrame()->getTextureFile(), "loadinggame/loading2.png") << "but the animation steps";

    // The timer's step, called by hand. The bar follows the overlay's own counter and not the last
    // setProgress, so it drops from 40 to 3.
    overlay->updateProgess(0);
    EXPECT_EQ(overlay->getCounter(), 3);
    EXPECT_FLOAT_EQ(overlay->getBar()->getPercent(), 3.0f);
    EXPECT_EQ(overlay->getFrame()->getTextureFile(), "loadinggame/loading1.png");

    // Closing fills the bar at once but leaves the overlay up for about a second: it is still
    // there after 0.9 seconds and gone after 1.1.
    overlay->normalclose();
    EXPECT_FLOAT_EQ(overlay->getBar()->getPercent(), 100.0f);
    EXPECT_FLOAT_EQ(overlay->getMarker()->getPositionX(), left + track);
    testsupport::runSeconds(0.9);
    EXPECT_NE(LoadingFishScene::s_pInstance, nullptr);
    testsupport::runSeconds(0.2);
    EXPECT_EQ(LoadingFishScene::s_pInstance, nullptr);
    EXPECT_TRUE(scene()->getChildren().empty());
}

// Checks both sides of two limits. The prompt appears between 29.9 and 30.1 seconds, and the
// overlay, still up at that point, is gone by 34.2.
TEST_F(Overlays, AProgressOverlayTheServerNeverAnswersTellsThePlayerAndCloses)
{
    LoadingFishScene::instance();
    testsupport::runSeconds(29.9, 0.1f);
    EXPECT_EQ(PromptLayer::getCurrent(), nullptr);
    testsupport::runSeconds(0.2, 0.1f);
    ASSERT_NE(PromptLayer::getCurrent(), nullptr);
    EXPECT_EQ(PromptLayer::getCurrent()->getText(), "服务器长时间未响应，请退出游戏重新登录");
    EXPECT_NE(LoadingFishScene::s_pInstance, nullptr);
    testsupport::runSeconds(4.1, 0.1f);
    EXPECT_EQ(LoadingFishScene::s_pInstance, nullptr);
}

// Takes the loader, the progress overlay and the match dialog in turn. Each is closed before the
// next opens, so a claimed tap can be credited to the one that is open.
TEST_F(Overlays, ModalOverlaysTakeEveryTouchAndSurviveTheirSceneBeingCovered)
{
    LoadingLayer::createObject();
    ASSERT_NE(LoadingLayer::s_pInstance, nullptr);
    auto* armature = dynamic_cast<engine::Armature*>(LoadingLayer::s_pInstance->getChildByTag(LoadingLayer::kArmatureTag));
    ASSERT_NE(armature, nullptr);
    EXPECT_FLOAT_EQ(armature->getScale(), 0.4f);
    EXPECT_EQ(armature->getAnimation()->getCurrentMovementID(), "Animation1");
    EXPECT_TRUE(armature->getAnimation()->isLooping());
    // While it takes every touch the overlay shows why: a loader turning at the centre.
    testsupport::runSeconds(0.3);
    // Counting drawn pixels catches a loader that exists and plays but shows nothing on the
    // screen.
    EXPECT_GT(halltest::pixelsDrawnBy(armature), 2000);
    // This picture is compared with one taken a quarter of a second later; equal pixels would mean
    // the animation stands still.
    const engine::Image turning = engine::renderRunningScene();
    testsupport::runSeconds(0.25);
    EXPECT_NE(engine::renderRunningScene().rgba(), turning.rgba()) << "the loader turns";
    halltest::shootScreen("anim-loading.png");
    // The tap helper returns whether something took the touch. The point lies in the corner, far
    // from the centre where the loader turns.
    EXPECT_TRUE(testsupport::tapAt(engine::Vec2(10, 10)));
    coverAndUncover();
    EXPECT_NE(LoadingLayer::s_pInstance->getChildByTag(LoadingLayer::kArmatureTag), nullptr);
    LoadingLayer::hideModal();
    EXPECT_EQ(LoadingLayer::s_pInstance, nullptr);
    // The counterpart of the earlier tap: with the overlay gone the same point is unclaimed, so it
    // was the overlay that took the touch.
    EXPECT_FALSE(testsupport::tapAt(engine::Vec2(10, 10))) << "nothing is left to take the touch";

    LoadingFishScene::instance();
    coverAndUncover();
    ASSERT_NE(LoadingFishScene::s_pInstance, nullptr);
    EXPECT_NE(LoadingFishScene::s_pInstance->getBar(), nullptr) << "the bar came back";
    EXPECT_TRUE(testsupport::tapAt(engine::Vec2(10, 10)));
    LoadingFishScene::hideModal();

    MatchLayer::createObject();
    ASSERT_NE(MatchLayer::s_pInstance, nullptr);
    EXPECT_EQ(MatchLayer::s_pInstance->getOpacity(), 150);
    EXPECT_TRUE(testsupport::tapAt(engine::Vec2(10, 10)));
    testsupport::tapWidget(widget(MatchLayer::s_pInstance->getRoot(), MatchLayer::kCloseTag));
    EXPECT_EQ(MatchLayer::s_pInstance, nullptr);
    // The close button has already removed the dialog, so this checks that hiding it with none
    // open does no harm.
    MatchLayer::hideModal();
}

// A second request while the question is open must change neither its target nor its key.
// Confirming then calls the first target once, with 630.
TEST_F(Overlays, TheUpgradeQuestionKeepsItsFirstTargetAndAsksItOnConfirm)
{
    RecordingTarget first;
    RecordingTarget second;
    ConfirmLayer::createObject(&first, 630);
    ConfirmLayer* question = ConfirmLayer::s_pInstance;
    ASSERT_NE(question, nullptr);
    EXPECT_EQ(question->getLocalZOrder(), 10);
    ConfirmLayer::createObject(&second, 5012);
    EXPECT_EQ(ConfirmLayer::s_pInstance, question);
    EXPECT_EQ(question->getTarget(), &first);
    EXPECT_EQ(question->getKey(), 630);
    EXPECT_TRUE(testsupport::tapAt(engine::Vec2(10, 10))) << "nothing behind the question takes a touch";

    coverAndUncover();
    // A missing panel is turned into a null button, so the assertion below reports it instead of
    // the test crashing.
    engine::Node* confirm = question->getPanel() != nullptr ? question->getPanel()->getChildByTag(ConfirmLayer::kConfirmTag)
                                                            : nullptr;
    ASSERT_NE(confirm, nullptr) << "the question came back whole";
    testsupport::tapWidget(confirm);
    EXPECT_EQ(first.keys, std::vector<int>{630});
    EXPECT_TRUE(second.keys.empty());
    EXPECT_EQ(ConfirmLayer::s_pInstance, nullptr);

    // Both other ways out close the question without calling the target. Each round opens a new
    // question, which is accepted now because the one before it has closed.
    for (int tag : {ConfirmLayer::kCancelTag, ConfirmLayer::kCloseTag}) {
        ConfirmLayer::createObject(&second, 5012);
        ASSERT_NE(ConfirmLayer::s_pInstance, nullptr);
        testsupport::tapWidget(ConfirmLayer::s_pInstance->getPanel()->getChildByTag(tag));
        EXPECT_EQ(ConfirmLayer::s_pInstance, nullptr) << tag;
    }
    // Covers the refused request from the start of the test as well as the two questions that were
    // dismissed.
    EXPECT_TRUE(second.keys.empty());
}

// Feeds the chooser two rooms of kind 630, one of 5012 and one of 628, and expects one item each
// for the first two kinds and none for 628.
TEST_F(Overlays, TheChooserShowsOneItemPerKindAndLeavesForTheLobby)
{
    DataManager* data = DataManager::getInstance();
    const std::uint16_t port = 9000;
    data->insertServer(testsupport::LoginServerStandIn::gameServer(630, 1, port, "127.0.0.1", "三公一"));
    data->insertServer(testsupport::LoginServerStandIn::gameServer(630, 2, port, "127.0.0.1", "三公二"));
    data->insertServer(testsupport::LoginServerStandIn::gameServer(5012, 3, port, "127.0.0.1", "二人"));
    data->insertServer(testsupport::LoginServerStandIn::gameServer(628, 4, port, "127.0.0.1", "别的"));
    MatchandBoxLayer::createObject();
    MatchandBoxLayer* chooser = MatchandBoxLayer::s_pInstance;
    ASSERT_NE(chooser, nullptr);
    MatchandBoxLayer::createObject();
    EXPECT_EQ(MatchandBoxLayer::s_pInstance, chooser);
    engine::ui::ScrollView* list = chooser->getScrollView();
    ASSERT_NE(list, nullptr);
    // The children are counted by hand because getChildByTag stops at the first match and would
    // hide a duplicate.
    int menus630 = 0;
    int menus5012 = 0;
    for (engine::Node* child : list->getChildren()) {
        // A menu's tag is 11000 plus the kind: 630 gives 11630 and 5012 gives 16012.
        menus630 += child->getTag() == 11630 ? 1 : 0;
        menus5012 += child->getTag() == 16012 ? 1 : 0;
    }
    EXPECT_EQ(menus630, 1) << "two rooms of one kind make one item";
    EXPECT_EQ(menus5012, 1);
    EXPECT_EQ(list->getChildByTag(11628), nullptr);
    // The menu holds the item itself, tagged 10000 plus the kind, so 630 gives 10630.
    engine::Node* item = list->getChildByTag(11630)->getChildByTag(10630);
    ASSERT_NE(item, nullptr);

    // A game item does nothing; a touch on empty space leaves for a new lobby.
    testsupport::tapWidget(item);
    EXPECT_EQ(MatchandBoxLayer::s_pInstance, chooser);
    // Remembered so that the check after the tap can tell a new scene from the old one with the
    // chooser removed.
    engine::Scene* before = scene();
    testsupport::tapAt(engine::Vec2(640, 760));
    testsupport::runFrames(2);
    EXPECT_EQ(MatchandBoxLayer::s_pInstance, nullptr);
    EXPECT_NE(scene(), before);
    EXPECT_NE(runningLobby(), nullptr);
}

TEST_F(Overlays, TheChooserSkipsAntiCheatRoomsAndItsBackItemLeavesToo)
{
    DataManager* data = DataManager::getInstance();
    data->insertServer(testsupport::LoginServerStandIn::gameServer(630, 1, 9000, "127.0.0.1", "三公"));
    data->insertServer(testsupport::LoginServerStandIn::gameServer(5012, 2, 9000, "127.0.0.1", "二人"));
    // The record carries 1, the number given to the room of kind 630. That kind has no other room,
    // so its item disappears, while room 2 keeps the item for 5012.
    data->insertServerChat(tagServerChat{1, 1});
    MatchandBoxLayer::createObject();
    ASSERT_NE(MatchandBoxLayer::s_pInstance, nullptr);
    engine::ui::ScrollView* list = MatchandBoxLayer::s_pInstance->getScrollView();
    EXPECT_EQ(list->getChildByTag(11630), nullptr);
    EXPECT_NE(list->getChildByTag(16012), nullptr);
    testsupport::tapWidget(MatchandBoxLayer::s_pInstance->getBackItem());
    testsupport::runFrames(2);
    EXPECT_EQ(MatchandBoxLayer::s_pInstance, nullptr);
    EXPECT_NE(runningLobby(), nullptr);
}

// Covers the two ends of a question: a target destroyed while it is open, and the lobby as a
// target that really answers.
TEST_F(Overlays, TheUpgradeQuestionForgetsATargetThatWentAndTheLobbyAnswersWithTheUpgradeScreen)
{
    // Held by a unique_ptr so that the target can be destroyed in the middle of the test, while
    // the question still refers to it.
    auto target = std::make_unique<RecordingTarget>();
    ConfirmLayer::createObject(target.get(), 630);
    ASSERT_NE(ConfirmLayer::s_pInstance, nullptr);
    target.reset();
    // The question must drop its pointer when the target goes, or the confirm below would call a
    // destroyed object.
    EXPECT_EQ(ConfirmLayer::s_pInstance->getTarget(), nullptr);
    testsupport::tapWidget(ConfirmLayer::s_pInstance->getPanel()->getChildByTag(ConfirmLayer::kConfirmTag));
    EXPECT_EQ(ConfirmLayer::s_pInstance, nullptr) << "confirming only closes it";

    // The upgrade screen's check goes to a port where nobody listens.
    overrideResource("configure.xml",
                     "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<plist version=\"1.0\">\n<dict>\n"
                     "<key>download_url</key><string>https://127.0.0.1:1/appshell.zip</string>\n"
                     "<key>version_url</key><string>https://127.0.0.1:1/version.txt</string>\n"
                     "</dict>\n</plist>\n");
    MainLayer* lobby = runLobby();
    ASSERT_NE(lobby, nullptr);
    // The lobby itself is the target here, so confirming runs its real answer and not a recorder.
    ConfirmLayer::createObject(lobby, 630);
    ASSERT_NE(ConfirmLayer::s_pInstance, nullptr);
    testsupport::tapWidget(ConfirmLayer::s_pInstance->getPanel()->getChildByTag(ConfirmLayer::kConfirmTag));
    testsupport::runFrames(2);
    engine::Scene* running = engine::Director::getInstance()->getRunningScene();
    ASSERT_NE(running, nullptr);
    UpgradeLayer* upgrade = nullptr;
    for (engine::Node* child : running->getChildren()) {
        // Keeps the first UpgradeLayer found among the scene's direct children; later children do
        // not replace it.
        upgrade = upgrade != nullptr ? upgrade : dynamic_cast<UpgradeLayer*>(child);
    }
    ASSERT_NE(upgrade, nullptr) << "the lobby's answer is the upgrade screen";
    // The failed connection is reported some time after the screen opens, so frames are run until
    // the message appears, for 10 seconds at most.
    EXPECT_TRUE(testsupport::runFramesUntil([upgrade] { return upgrade->getMessage() == "网络连接错误"; }, 10.0));
    // Waits for the assets manager to finish too, so the test does not end with its work still
    // under way.
    EXPECT_TRUE(testsupport::runFramesUntil([upgrade] { return !upgrade->getAssetsManager()->isBusy(); }, 10.0));
}
