// The lobby's own parts: the paged area and its indicators, the notice strip, the head picture,
// and screenshots of the hall's screens.
#include "HallFixture.h"
#include "Screenshot.h"

#include "hall/ui/CreateGameLayer.h"
#include "hall/ui/ExitLayer.h"
#include "hall/ui/HeadInfoLayer.h"
#include "hall/ui/InsertGameLayer.h"
#include "hall/ui/LoginLayer_weichat.h"

#include "core/SendMsg.h"

#include "engine/ui/CheckBox.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/Text.h"

#include <cstdio>
#include <cstdlib>

using halltest::ScreenFixture;

namespace {

// Adds nothing to the screen fixture. Each test starts the lobby itself, because the game list and
// the user it sets beforehand decide what gets built.
class Lobby : public ScreenFixture {};

// Builds a game list with the given number of entries, named g0, g1 and so on. The comma goes in
// front of each entry but the first, so the JSON stays valid, and 0 entries give an empty array.
std::string gameList(int entries)
{
    std::string games;
    for (int i = 0; i < entries; ++i) {
        games += std::string(i ? "," : "") + "{\"name\":\"g" + std::to_string(i) +
                 "\",\"click_up\":\"\",\"click_down\":\"\",\"download\":\"\",\"package\":\"\",\"kindid\":\"151\",\"version\":\"1\"}";
    }
    return "{\"games\":[" + games + "]}";
}

// One game list and what the lobby must make of it. firstDotShown counts only when there are
// pages, since without them the first dot must not exist; secondDot says whether the second one
// exists, not whether it is visible.
struct PageCase {
    const char* name;
    std::string list;
    int pages;
    bool firstDotShown;
    bool secondDot;
    bool headTouchable;
};

} // namespace

TEST_F(Lobby, PageIndicatorsFollowTheGameList)
{
    // A page holds four entries, so five need a second page. With a single page the dot is created
    // but hidden, and a list that cannot be used gives no page, no dot and a head picture that
    // takes no touch.
    const PageCase cases[] = {
        {"five entries", gameList(5), 2, true, true, true},
        {"four entries", gameList(4), 1, false, false, true},
        {"one entry", gameList(1), 1, false, false, true},
        {"no games member", "{\"other\":[]}", 0, false, false, false},
        {"games not an array", "{\"games\":3}", 0, false, false, false},
    };
    for (const PageCase& c : cases) {
        SCOPED_TRACE(c.name);
        // The list has to be written before runLobby(), which builds a new lobby from it and
        // replaces the scene of the round before.
        overrideResource("game_list.json", c.list);
        MainLayer* lobby = runLobby();
        ASSERT_NE(lobby, nullptr);
        engine::ui::Widget* root = lobby->getRoot();
        EXPECT_EQ(lobby->getPageCount(), c.pages);
        ASSERT_NE(lobby->getPageView(), nullptr);
        EXPECT_EQ(static_cast<int>(lobby->getPageView()->getPages().size()), c.pages);
        EXPECT_EQ(widget(root, MainLayer::kPagePlaceholderTag), nullptr) << "the page view replaced its placeholder";
        // The template may not show next to the real dots. Without pages this holds either way, so
        // those cases say nothing about it.
        EXPECT_FALSE(widget(root, MainLayer::kIndicatorTemplateTag)->isVisible() && c.pages > 0);
        // The dots are tagged from 5001 upwards. The popup's sign-in button uses 5001 as well, so
        // the search starts at the lobby's own root.
        engine::ui::Widget* first = widget(root, 5001);
        EXPECT_EQ(first != nullptr, c.pages > 0);
        if (first != nullptr) {
            EXPECT_EQ(first->isVisible(), c.firstDotShown);
            EXPECT_TRUE(static_cast<engine::ui::CheckBox*>(first)->isSelected());
        }
        engine::ui::Widget* second = widget(root, 5002);
        EXPECT_EQ(second != nullptr, c.secondDot);
        if (first != nullptr && second != nullptr) {
            EXPECT_FALSE(static_cast<engine::ui::CheckBox*>(second)->isSelected());
            EXPECT_FLOAT_EQ(second->getPositionX() - first->getPositionX(), 40.0f);
        }
        engine::ui::Widget* head = widget(widget(root, MainLayer::kUserPanelTag), MainLayer::kHeadImageTag);
        ASSERT_NE(head, nullptr);
        EXPECT_EQ(head->isTouchEnabled(), c.headTouchable);
        // No user is signed in here, so the popup is up; it is taken down before the next round
        // builds its lobby.
        LoginLayer_weichat::hideModal();
    }
}

TEST_F(Lobby, TurningThePageMovesTheSelectedIndicatorAndATapReachesTheListener)
{
    // Five entries are the fewest that give a second page to turn to.
    overrideResource("game_list.json", gameList(5));
    MainLayer* lobby = runLobby();
    LoginLayer_weichat::hideModal();
    testsupport::runFrames(1);
    MyPageView* pages = lobby->getPageView();
    ASSERT_NE(pages, nullptr);

    // Counts the taps the view reports. The view gets a pointer to this local object, so it has to
    // outlive the drags below.
    struct Probe : MyPageViewListener {
        void touchCheck(const engine::Vec2&) override { ++taps; }
        int taps = 0;
    } probe;
    pages->setListener(&probe);
    const engine::Vec2 centre = testsupport::worldCentre(pages);
    // A drag of 240 points to the left, from 120 right of the centre to 120 left of it, turns one
    // page forward.
    testsupport::dragFromTo(centre + engine::Vec2(120, 0), centre - engine::Vec2(120, 0));
    testsupport::runFrames(2);
    EXPECT_EQ(pages->getCurrentPageIndex(), 1);
    auto* first = static_cast<engine::ui::CheckBox*>(widget(lobby->getRoot(), 5001));
    auto* second = static_cast<engine::ui::CheckBox*>(widget(lobby->getRoot(), 5002));
    EXPECT_FALSE(first->isSelected());
    EXPECT_TRUE(second->isSelected());
    EXPECT_EQ(probe.taps, 0) << "a page turn is no tap";

    // Six points of movement, inside the limit of 10, so the count goes from 0 to 1 although the
    // finger did not stay still.
    testsupport::dragFromTo(centre, centre + engine::Vec2(6, 0));
    EXPECT_EQ(probe.taps, 1) << "a touch that stayed within 10 points is a tap";
    testsupport::tapAt(engine::Vec2(1270, 790));
    EXPECT_EQ(probe.taps, 1) << "a touch outside the view is not the view's";
}

TEST_F(Lobby, TheNoticeStripTakesQueuedNoticesOnlyOnceTheLastHasRunThrough)
{
    MainLayer* lobby = runLobby();
    LoginLayer_weichat::hideModal();
    DataManager* data = DataManager::getInstance();
    data->insertMessage(testsupport::LoginServerStandIn::notice("欢迎来到棋牌大厅"));
    data->insertMessage(testsupport::LoginServerStandIn::notice("第二条公告"));
    engine::ui::Widget* root = lobby->getRoot();
    engine::ui::Widget* panel = widget(root, MainLayer::kNoticePanelTag);
    auto* text = static_cast<engine::ui::Text*>(widget(root, MainLayer::kNoticeTextTag));
    engine::ui::Widget* strip = widget(root, MainLayer::kNoticeStripTag);
    ASSERT_NE(text, nullptr);
    // No frame has run since the notices were queued, so nothing has been taken and the bar is
    // still hidden.
    EXPECT_FALSE(panel->isVisible());

    // Long enough for the first notice to be taken and placed, but too short for its first move,
    // which is why the strip is still exactly at the start below.
    testsupport::runSeconds(0.25, 0.05f);
    EXPECT_EQ(text->getString(), "欢迎来到棋牌大厅");
    EXPECT_TRUE(panel->isVisible());
    const float start = widget(root, MainLayer::kNoticeScrollTag)->getContentSize().width;
    EXPECT_FLOAT_EQ(strip->getPositionX(), start) << "it enters at the view's right edge";
    EXPECT_FLOAT_EQ(strip->getContentSize().width, text->getContentSize().width);
    EXPECT_EQ(data->messageCount(), 1u);

    testsupport::runSeconds(2.0, 0.05f);
    // Two seconds are ten steps of 0.2 s, and ten steps of 10 points make 100.
    EXPECT_FLOAT_EQ(strip->getPositionX(), start - 100.0f) << "ten points every 0.2 s";
    EXPECT_EQ(data->messageCount(), 1u) << "the next notice waits while the strip runs";

    // The strip has run through once it has covered the view's width plus its own. With a view of
    // 600 and a strip of 200 that is 800 points, 80 steps or 16 s. The 100 points already covered
    // and the extra 0.5 s leave room for the second notice to be taken.
    const float run = start + strip->getContentSize().width;
    testsupport::runSeconds((run / 10.0f) * 0.2 + 0.5, 0.05f);
    EXPECT_EQ(text->getString(), "第二条公告");
    EXPECT_EQ(data->messageCount(), 0u);
}

TEST_F(Lobby, TheHeadPictureIsTheSavedWeChatImageThenTheFaceThenTheGendersDefault)
{
    UserInfo* user = UserInfo::instance();
    // The ID names the saved picture, 77.png, and the face ID names head_9.png. Neither file
    // exists yet, so the gender decides first.
    user->m_dwUserID = 77;
    user->m_wFaceID = 9;
    user->m_cbGender = 0;
    MainLayer* lobby = runLobby();
    auto* head = static_cast<engine::ui::ImageView*>(
        widget(widget(lobby->getRoot(), MainLayer::kUserPanelTag), MainLayer::kHeadImageTag));
    // Gender 0 falls back to head_50 and gender 1 to head_0.
    EXPECT_EQ(head->getTextureFile(), "head/head_50.png");
    user->m_cbGender = 1;
    lobby->showHead();
    EXPECT_EQ(head->getTextureFile(), "head/head_0.png");

    engine::FileUtils* files = engine::FileUtils::getInstance();
    // The face picture is written into the writable folder, which is then put in front of the
    // search path so that the relative name head/head_9.png resolves to it. The content is no real
    // image; only the chosen file name is checked.
    files->createDirectory(files->getWritablePath() + "head");
    ASSERT_TRUE(files->writeStringToFile("x", files->getWritablePath() + "head/head_9.png"));
    files->addSearchPath(files->getWritablePath(), true);
    lobby->showHead();
    EXPECT_EQ(head->getTextureFile(), "head/head_9.png");

    const std::string saved = files->getWritablePath() + "77.png";
    ASSERT_TRUE(files->writeStringToFile("x", saved));
    // This time the notification makes the lobby look again, with no call to showHead(). The saved
    // picture wins over the face file, which is still there, and is used by its full path.
    engine::NotificationCenter::getInstance()->postNotification("GET_WECHAT_HEAD_IMG");
    EXPECT_EQ(head->getTextureFile(), saved);
}

// Writes the lobby, the sign-in popup, the creation dialog and the join dialog as PNG files:
// into $APPSHELL_SCREENSHOT_DIR when it is set, else into the test's writable folder.
TEST_F(Lobby, ScreenshotsOfTheHallsScreens)
{
    const auto shoot = [](const std::string& name) { halltest::shootScreen(name); };

    MainLayer* lobby = runLobby();
    shoot("hall-signin.png");

    LoginLayer_weichat::hideModal();
    UserInfo* user = UserInfo::instance();
    user->m_dwUserID = 4242;
    user->m_dwGameID = 880123;
    user->m_strNickName = "一二三四五六七八九十百千";
    user->m_dwOpenGameCount = 12;
    user->m_cbGender = 1;
    // The lobby was built before these values were set, so it has to be told to read them again.
    lobby->updateUserInfo();
    DataManager::getInstance()->insertMessage(testsupport::LoginServerStandIn::notice("欢迎来到棋牌大厅，文明游戏，快乐生活"));
    testsupport::runSeconds(0.25, 0.05f);
    // Let the notice run into view.
    testsupport::runSeconds(6.0, 0.2f);
    shoot("hall-lobby.png");

    DataManager::getInstance()->setGameKindID(628);
    CreateGameLayer::createObject();
    shoot("hall-create.png");
    // Each dialog is hidden before the next is created, so that a picture shows one dialog only.
    CreateGameLayer::hideModal();

    InsertGameLayer::createObject();
    for (int digit : {3, 1, 2}) {
        InsertGameLayer::instance->insertNumber(digit);
    }
    shoot("hall-join.png");
    InsertGameLayer::hideModal();

    HeadInfoLayer::createObject();
    // The profile card has to be filled after it is created; otherwise the picture would lack the
    // user's data.
    HeadInfoLayer::instance->initHeadInfoData(lobby);
    shoot("hall-profile.png");
    HeadInfoLayer::hideModal();

    ExitLayer::createObject();
    shoot("hall-exit.png");
    ExitLayer::hideModal();
}
