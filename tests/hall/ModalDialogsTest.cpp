// Every modal dialog of the lobby stops the touches it does not use itself, and keeps its content
// while another scene covers the lobby for a while.
#include "HallFixture.h"

#include "hall/ui/CardchargeLayer.h"
#include "hall/ui/CreateGameLayer.h"
#include "hall/ui/ExitLayer.h"
#include "hall/ui/HeadInfoLayer.h"
#include "hall/ui/InsertGameLayer.h"
#include "hall/ui/RecordLayer.h"
#include "hall/ui/RuleLayer.h"
#include "hall/ui/Self_RecordLayer.h"
#include "hall/ui/SettingLayer.h"
#include "hall/ui/TiShiLayer.h"

#include "core/HallMessageController.h"
#include "core/Util.h"

#include "engine/ui/ProgressTimer.h"

#include <functional>
#include <ostream>
#include <vector>

using halltest::ScreenFixture;

namespace {

// Claims every touch that reaches it and counts them: whatever it sees went past the dialog.
class TouchProbe : public engine::Layer {
public:
    // The probe is handed to the autorelease pool, so the caller adds it to a parent and does not
    // delete it. Touches are switched on here because a probe that heard none would make the tap
    // test pass for nothing.
    static TouchProbe* create()
    {
        auto* probe = new TouchProbe();
        probe->init();
        probe->autorelease();
        probe->setTouchEnabled(true);
        return probe;
    }
    // Returning true claims the touch. The position is ignored, since the test already knows where
    // it tapped.
    bool onTouchBegan(engine::Touch*, engine::Event*) override
    {
        ++touches;
        return true;
    }
    int touches = 0;
};

// One row of the table that drives the tests below. The dialog is read through a function because
// its instance pointer changes: null before opening, set while open, null again after closing.
struct DialogCase {
    const char* name;
    std::function<void()> open;
    std::function<engine::Node*()> current;
    int closeTag;
    // The join dialog knows its close button by the layout's name (its tag is 0, as others are).
    const char* closeName = nullptr;
};

// GoogleTest finds this by argument-dependent lookup and prints the dialog's name in failures
// instead of the raw bytes of the struct.
void PrintTo(const DialogCase& c, std::ostream* out)
{
    *out << c.name;
}

// Tips arrive as the server's reply; the dialog shows itself with them.
void openTips()
{
    // The layer is created before the reply is dispatched, so that it exists when the text
    // arrives.
    TiShiLayer::createObject();
    // Zeroing the record first leaves no stray bytes in the fields that are not filled here.
    HallTipRecord tip{};
    Util::createTCHARWithString("每日登录送房卡", tip.szText);
    // The reply is passed straight to the message controller, so no server is needed to bring up
    // the dialog.
    HallMessageController::instance()->handleMessage(HALL_TIPS.mainId, HALL_TIPS.subId, &tip, sizeof tip);
}

// The lambdas read the static instance when called, not when the table is built, so a row never
// holds a stale pointer. A new dialog joins both parameterised tests by adding a row here.
const DialogCase kDialogs[] = {
    {"profile", [] { HeadInfoLayer::createObject(); }, [] { return HeadInfoLayer::instance; }, HeadInfoLayer::kCloseTag},
    {"settings", [] { SettingLayer::createObject(); }, [] { return SettingLayer::s_pInstance; }, SettingLayer::kCloseTag},
    {"rules", [] { RuleLayer::createObject(); }, [] { return RuleLayer::s_pInstance; }, RuleLayer::kCloseTag},
    {"top-up", [] { CardchargeLayer::createObject(); }, [] { return CardchargeLayer::instance; }, CardchargeLayer::kCloseTag},
    {"tips", openTips, [] { return TiShiLayer::instance; }, TiShiLayer::kCloseTags[0]},
    {"exit", [] { ExitLayer::createObject(); }, [] { return ExitLayer::instance; }, ExitLayer::kCloseTag},
    {"join", [] { InsertGameLayer::createObject(); }, [] { return InsertGameLayer::instance; }, InsertGameLayer::kExitTag, "Button_exit"},
    {"create", [] { CreateGameLayer::createObject(); }, [] { return CreateGameLayer::instance; }, CreateGameLayer::kCloseTag},
    {"records", [] { RecordLayer::createObject(); }, [] { return RecordLayer::s_pInstance; }, RecordLayer::kCloseTag},
    {"rounds", [] { Self_RecordLayer::createObject(312001, 4242, SYSTEMTIME{}); },
     [] { return Self_RecordLayer::s_pInstance; }, Self_RecordLayer::kCloseTag},
};

// Whether a tap at the point would land on one of the dialog's own controls.
bool onAControl(const engine::Node* node, const engine::Vec2& world)
{
    // This comes before the children are visited, so a hidden panel rules out its whole subtree,
    // even children that are flagged visible themselves.
    if (!node->isVisible()) {
        return false;
    }
    if (const auto* w = dynamic_cast<const engine::ui::Widget*>(node)) {
        if (w->isTouchEnabled() && w->hitTest(world)) {
            return true;
        }
    }
    // Menu items are tested by their own rectangle, in their own node space. The upper bounds are
    // exclusive: an item 100 wide takes local x from 0 up to, but not including, 100.
    if (dynamic_cast<const engine::Menu*>(node) != nullptr) {
        for (const engine::Node* item : node->getChildren()) {
            const engine::Vec2 local = item->convertToNodeSpace(world);
            const engine::Size size = item->getContentSize();
            if (local.x >= 0 && local.y >= 0 && local.x < size.width && local.y < size.height) {
                return true;
            }
        }
    }
    // The search goes on into the children even when the point misses this node, so a control that
    // sticks out of its parent is still found.
    for (const engine::Node* child : node->getChildren()) {
        if (onAControl(child, world)) {
            return true;
        }
    }
    return false;
}

// Depth-first search that tests a node before its children, so the topmost match on a branch wins.
// A null start gives null, and so does a search without a match.
engine::Node* findFirst(engine::Node* node, const std::function<bool(const engine::Node*)>& match)
{
    if (node == nullptr) {
        return nullptr;
    }
    if (match(node)) {
        return node;
    }
    for (engine::Node* child : node->getChildren()) {
        if (engine::Node* found = findFirst(child, match)) {
            return found;
        }
    }
    return nullptr;
}

// Where several nodes share the tag, the first in depth-first order is returned, so this suits
// only tags that are unique under the node.
engine::Node* findByTag(engine::Node* node, int tag)
{
    return findFirst(node, [tag](const engine::Node* n) { return n->getTag() == tag; });
}

// ScreenFixture is already a GoogleTest fixture, so the parameter comes in through
// WithParamInterface; TestWithParam would bring a second Test base.
class ModalDialogTest : public ScreenFixture, public ::testing::WithParamInterface<DialogCase> {
protected:
    void SetUp() override
    {
        ScreenFixture::SetUp();
        // Signed in, so the lobby has no sign-in popup of its own over it.
        UserInfo::instance()->m_dwUserID = 77;
        UserInfo::instance()->m_dwOpenGameCount = 3;
        lobby = runLobby();
        // A fatal failure in SetUp makes GoogleTest skip the test body, so the tests can rely on
        // the lobby being there.
        ASSERT_NE(lobby, nullptr);
        // Leaving is replaced by a counter, so a tap that triggers it shows up as a number the
        // test can check.
        ExitLayer::setExitFunction([this](int) { ++exits; });
    }
    void TearDown() override
    {
        // The function set in SetUp captures this fixture, so it is cleared before the fixture is
        // destroyed.
        ExitLayer::setExitFunction({});
        ScreenFixture::TearDown();
    }

    MainLayer* lobby = nullptr;
    int exits = 0;
};

} // namespace

// Taps a grid over the screen with the dialog open and a probe on the scene beneath it. Points on
// the dialog's own controls are left out, since those may rightly close it.
TEST_P(ModalDialogTest, ATapAnywhereOutsideItsControlsReachesNothingBehindIt)
{
    const DialogCase& dialog = GetParam();
    auto* probe = TouchProbe::create();
    // The probe joins the scene before the dialog opens, so that it lies behind it.
    engine::Director::getInstance()->getRunningScene()->addChild(probe, 0);
    dialog.open();
    testsupport::runFrames(1);
    ASSERT_NE(dialog.current(), nullptr);
    ASSERT_TRUE(dialog.current()->isVisible());

    int tapped = 0;
    // The steps give 9 columns (20, 175, ... 1260) and 7 rows (15, 145, ... 795), 63 points in
    // all.
    for (float x = 20; x < 1280; x += 155) {
        for (float y = 15; y < 800; y += 130) {
            const engine::Vec2 at(x, y);
            if (onAControl(dialog.current(), at)) {
                continue;
            }
            testsupport::tapAt(at);
            ++tapped;
            EXPECT_EQ(probe->touches, 0) << "a tap at (" << x << ", " << y << ") went through";
            // This check is fatal because the next round of the loop passes the dialog to
            // onAControl, which dereferences it.
            ASSERT_NE(dialog.current(), nullptr) << "a tap at (" << x << ", " << y << ") closed it";
            // Resetting the count lets a leak be reported at its own point and not again at the
            // points after it.
            probe->touches = 0;
        }
    }
    // Without this the test would pass even if onAControl claimed nearly the whole grid and hardly
    // a point was tapped.
    EXPECT_GT(tapped, 20);
    EXPECT_EQ(exits, 0);
}

TEST_P(ModalDialogTest, ItKeepsItsContentWhenASceneIsPushedOverTheLobbyAndPoppedAgain)
{
    const DialogCase& dialog = GetParam();
    dialog.open();
    testsupport::runFrames(1);
    engine::Node* shown = dialog.current();
    ASSERT_NE(shown, nullptr);
    const std::size_t children = shown->getChildrenCount();
    ASSERT_GT(children, 0u);

    engine::Director* director = engine::Director::getInstance();
    director->pushScene(engine::Scene::create());
    testsupport::runFrames(2);
    director->popScene();
    testsupport::runFrames(2);

    // Comparing pointers shows that the same dialog survived, not that a new one was built in its
    // place.
    ASSERT_EQ(dialog.current(), shown);
    EXPECT_EQ(shown->getChildrenCount(), children) << "the dialog came back empty";
    engine::Node* close = dialog.closeName != nullptr
                              ? findFirst(shown, [&](const engine::Node* n) { return n->getName() == dialog.closeName; })
                              : findByTag(shown, dialog.closeTag);
    ASSERT_NE(close, nullptr);
    testsupport::tapWidget(close);
    EXPECT_EQ(dialog.current(), nullptr) << "its close button no longer works";
    // And the lobby's button for it opens it again.
    dialog.open();
    testsupport::runFrames(1);
    ASSERT_NE(dialog.current(), nullptr);
    EXPECT_GT(dialog.current()->getChildrenCount(), 0u);
}

// GoogleTest does not accept a dash in a test name, so "top-up" becomes "top_up".
INSTANTIATE_TEST_SUITE_P(Lobby, ModalDialogTest, ::testing::ValuesIn(kDialogs),
                         [](const ::testing::TestParamInfo<DialogCase>& info) {
                             std::string name = info.param.name;
                             for (char& c : name) {
                                 c = c == '-' ? '_' : c;
                             }
                             return name;
                         });

TEST_F(ScreenFixture, ATapOnTheCreationDialogsEmptyAreaLeavesTheLobbysGameButtonAlone)
{
    UserInfo::instance()->m_dwUserID = 77;
    UserInfo::instance()->m_dwOpenGameCount = 3;
    MainLayer* lobby = runLobby();
    ASSERT_NE(lobby, nullptr);
    DataManager* data = DataManager::getInstance();
    data->insertServer(testsupport::LoginServerStandIn::gameServer(151, 1, 9000, "127.0.0.1", "房间"));
    data->insertServer(testsupport::LoginServerStandIn::gameServer(200, 2, 9000, "127.0.0.1", "房间"));
    // Kind 151 is chosen beforehand, so a tap that reached the lobby's button for kind 200 would
    // show as a changed preferred kind.
    data->setGameKindID(151);
    CreateGameLayer::createObject();
    CreateGameLayer* dialog = CreateGameLayer::instance;
    ASSERT_NE(dialog, nullptr);

    engine::Node* ddz = findByTag(lobby, MainLayer::kGameButtonBase + 200);
    ASSERT_NE(ddz, nullptr);
    const engine::Vec2 at = testsupport::worldCentre(ddz);
    // Fatal, because a tap on one of the dialog's controls would say nothing about what lies
    // behind it.
    ASSERT_FALSE(onAControl(dialog, at)) << "the point is on the dialog's own controls";
    testsupport::tapAt(at);
    EXPECT_EQ(data->m_nPreferredKindID, 151);
    EXPECT_EQ(CreateGameLayer::instance, dialog) << "the dialog was rebuilt";
    engine::Node* exitButton = findByTag(lobby, MainLayer::kExitTag);
    ASSERT_NE(exitButton, nullptr);
    testsupport::tapWidget(exitButton);
    EXPECT_EQ(ExitLayer::instance, nullptr) << "the exit dialog opened over it";
}

TEST_F(ScreenFixture, ASingleInstanceDialogWhoseContentIsGoneIsBuiltAfreshNotShownEmpty)
{
    engine::Director::getInstance()->runWithScene(engine::Scene::create());
    testsupport::runFrames(1);
    SettingLayer::createObject();
    SettingLayer* first = SettingLayer::s_pInstance;
    ASSERT_NE(first, nullptr);
    // The extra reference keeps the old dialog alive after it leaves the scene. Its parent can
    // then still be read, and its address cannot be reused by the new dialog, which would spoil
    // the pointer comparison.
    first->retain();
    // Leaves the instance pointer set but the dialog empty, the state the second createObject has
    // to notice.
    first->removeAllChildren();
    SettingLayer::createObject();
    ASSERT_NE(SettingLayer::s_pInstance, nullptr);
    EXPECT_NE(SettingLayer::s_pInstance, first);
    EXPECT_GT(SettingLayer::s_pInstance->getChildrenCount(), 0u);
    EXPECT_EQ(first->getParent(), nullptr) << "the empty one stays on the scene";
    first->release();
}
