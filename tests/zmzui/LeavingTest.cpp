// The Pao De Kuai table's menu, settings, players and ways off the table, with the player's
// fingers: the settings dialog with its two sliders and the dismissal request, the top menu, the
// Back key, leaving during and after a hand, a lost connection, players leaving and arriving,
// and the player card.

#include "TableFixture.h"

#include "zmz/SoundManager.h"
#include "zmz/ui/Setting.h"
#include "zmz/ui/TopMenu.h"

#include "table/SettingsDialog.h"
#include "table/Toast.h"

#include "core/PromptLayer.h"
#include "core/UserInfo.h"

#include "engine/platform/UserDefault.h"
#include "engine/scene/NotificationCenter.h"
#include "engine/ui/Button.h"
#include "engine/ui/CheckBox.h"
#include "engine/ui/Text.h"

namespace zmzui {
namespace {

using table::SettingsDialog;
using zmz::LordScene;
using zmz::TopMenu;

// The user whose panel is number 2. His id is used both in the messages that make him leave and in
// later lookups of his kept copy.
constexpr std::uint32_t kRightUser = 2002;

class Leaving : public TableFixture {
protected:
    // Looks the dialog up anew on each call and gives null when the tag holds nothing or a widget
    // of another type, so the tests also use it to see that the dialog has closed. The table
    // itself must still exist.
    SettingsDialog* settings() const { return dynamic_cast<SettingsDialog*>(table()->getDialog(LordScene::kTagSetting)); }

    // Opens the settings the way a player does, through the menu button. The result can be null,
    // so callers assert on it before using it.
    SettingsDialog* openSettings()
    {
        // A function that returns a value cannot use ASSERT, so a failed tap is only recorded here
        // and the lookup below still runs.
        EXPECT_TRUE(tap(table()->getTopMenu()->getButton(TopMenu::kSettingTag)));
        testsupport::runFrames(1, 0.0f);
        return settings();
    }

    // The slider dragged from its middle to `percent` of its length.
    static void slideTo(engine::ui::Slider* slider, float percent)
    {
        // The target is worked out in the slider's own coordinates and then turned into a world
        // point, so the dialog's 0.6 scale is accounted for. On a slider 200 wide, 95 percent is x
        // = 190.
        const engine::Size size = slider->getContentSize();
        const engine::Vec2 mid = testsupport::worldCentre(slider);
        const engine::Vec2 to = testsupport::worldPoint(slider, size.width * percent / 100, size.height / 2);
        // A failed ASSERT leaves only this helper; the calling test goes on with its next line.
        ASSERT_TRUE(testsupport::dragFromTo(mid, to));
    }

    // Collects the cards that are direct children of the main layout. The pointers own nothing, so
    // a list taken before a card closes must not be used for that card afterwards; call this again
    // instead.
    std::vector<table::PlayerCard*> playerCards() const
    {
        std::vector<table::PlayerCard*> cards;
        for (engine::Node* child : table()->getMainLayout()->getChildren()) {
            if (auto* card = dynamic_cast<table::PlayerCard*>(child)) {
                cards.push_back(card);
            }
        }
        return cards;
    }

    // Checks that the table is gone and the scene from before it runs again. The visible width
    // tells the two apart: 1280 in the hall, 854 at the table. Callers run frames first so that
    // the scene change has taken place.
    void expectBackInTheHall()
    {
        EXPECT_EQ(table(), nullptr);
        EXPECT_EQ(engine::Director::getInstance()->getRunningScene(), running);
        EXPECT_FLOAT_EQ(VisibleRect::getVisibleRect().size.width, 1280.0f);
    }
};

TEST_F(Leaving, TheSettingsSlidersSnapAndReachTheSoundManager)
{
    sitDown();
    advance(0.1);
    zmz::SoundManager* sound = zmz::SoundManager::instance();
    sound->setSoundConfig(true);
    sound->setGameMusicMute(false);
    // The effect value has to be set before the dialog is opened: the slider is expected to start
    // from it, 0.4 showing as 40.
    sound->setEffectValue(0.4f);
    SettingsDialog* dialog = openSettings();
    ASSERT_NE(dialog, nullptr);
    EXPECT_FLOAT_EQ(dialog->getScale(), 0.6f);
    EXPECT_EQ(dialog->getProgress(), 0) << "sound muted: the music slider starts at 0";
    EXPECT_EQ(dialog->getEffectProgress(), 40);
    // The two sound switches are kept hidden.
    EXPECT_FALSE(dialog->getSwitch(zmz::Setting::kSoundTag)->isVisible());
    EXPECT_FALSE(dialog->getSwitch(zmz::Setting::kMusicTag)->isVisible());
    // The dialog covers the menu; asked again, the table opens no second one.
    table()->showSetting();
    // The children are counted one by one because a lookup by tag gives back a single dialog and
    // could not show that there are two.
    int open = 0;
    for (engine::Node* child : table()->getMainLayout()->getChildren()) {
        open += child->getTag() == LordScene::kTagSetting ? 1 : 0;
    }
    EXPECT_EQ(open, 1);

    // Near either end the slider snaps: 95 must store 1.0 and 5 must store 0.0, while 50 stays
    // 0.5. Without the snap 95 would store 0.95, which is 0.05 off and outside the tolerance of
    // 0.02 below, so the check would fail.
    const struct {
        bool effects;
        float percent;
        float stored;
    } cases[] = {{false, 95, 1.0f}, {false, 5, 0.0f}, {false, 50, 0.5f}, {true, 5, 0.0f}, {true, 95, 1.0f}};
    for (const auto& c : cases) {
        slideTo(c.effects ? dialog->getEffectSlider() : dialog->getSlider(), c.percent);
        EXPECT_NEAR(c.effects ? sound->getEffectValue() : sound->getVolumValue(), c.stored, 0.02f)
            << (c.effects ? "effects " : "music ") << c.percent;
    }
    slideTo(dialog->getSlider(), 60);
    slideTo(dialog->getEffectSlider(), 80);
    shoot("zmz-settings.png");

    ASSERT_TRUE(testsupport::tapAt({5, 5}));
    EXPECT_EQ(settings(), nullptr) << "a touch outside the panel closes it";
}

TEST_F(Leaving, TheSettingsDismissalRestsTwentySecondsUntilTheDialogIsOpenedAgain)
{
    sitDown(USER_STATUS_READY, ENTER_GAME_CREATE_TABLE);
    SettingsDialog* dialog = openSettings();
    ASSERT_NE(dialog, nullptr);
    engine::Node* dismiss = dialog->getPanel()->getChildByTag(SettingsDialog::kDismissTag);
    // The count so far is kept so that only requests sent after this point are judged.
    std::size_t before = server.requests(ROOM_DISMISS_TABLE).size();
    ASSERT_TRUE(tap(dismiss));
    EXPECT_EQ(requestsAfter(ROOM_DISMISS_TABLE, before).size(), 1u);
    // No time has passed since the first tap, so the prompt names the full 20 seconds.
    ASSERT_TRUE(tap(dismiss));
    EXPECT_EQ(PromptLayer::getCurrent()->getText(), "无法申请解散，剩余时间20秒");
    PromptLayer::hideModal();
    // Three of the twenty seconds go by, which leaves the 17 in the next prompt.
    advance(3.0);
    ASSERT_TRUE(tap(dismiss));
    EXPECT_EQ(PromptLayer::getCurrent()->getText(), "无法申请解散，剩余时间17秒");
    PromptLayer::hideModal();
    // Three taps but one request: the two refused ones sent nothing.
    EXPECT_EQ(server.requests(ROOM_DISMISS_TABLE).size(), before + 1);

    // Closed and opened again: no rest.
    ASSERT_TRUE(testsupport::tapAt({5, 5}));
    ASSERT_EQ(settings(), nullptr);
    // The closed dialog and its button are gone, so both are fetched again. The request count is
    // read again too, since it now includes the first dismissal.
    dialog = openSettings();
    ASSERT_NE(dialog, nullptr);
    before = server.requests(ROOM_DISMISS_TABLE).size();
    ASSERT_TRUE(tap(dialog->getPanel()->getChildByTag(SettingsDialog::kDismissTag)));
    EXPECT_EQ(requestsAfter(ROOM_DISMISS_TABLE, before).size(), 1u);
}

TEST_F(Leaving, TheTopMenuShowsTimeSignalAndBatteryAndRefusesAtAPrivateTable)
{
    engine::clock::setUtcOffset(0);
    // Takes the time of day off a fixed moment and adds 03:05. 1700000000 % 86400 is 80000, so
    // midnight is 1699920000, and 11100 seconds more give 1699931100. With the offset at 0 the
    // label does not depend on the machine's time zone.
    engine::clock::setNow(1700000000.0 - 1700000000 % 86400 + 3 * 3600 + 5 * 60);
    sitDown(USER_STATUS_READY, ENTER_GAME_CREATE_TABLE);
    TopMenu* menu = table()->getTopMenu();
    ASSERT_NE(menu, nullptr);
    EXPECT_EQ(menu->getTimeLabel()->getString(), "03:05");
    advance(60.0);
    EXPECT_EQ(menu->getTimeLabel()->getString(), "03:06");
    EXPECT_TRUE(menu->getButton(TopMenu::kSettingTag)->isVisible());
    for (int tag : {TopMenu::kChatTag, TopMenu::kTrustTag, TopMenu::kLeaveTag}) {
        EXPECT_FALSE(menu->getButton(tag)->isVisible()) << tag;
    }
    // The pairs stand on both sides of each limit: up to 30 is step 1, 31 to 70 is step 2, and
    // from 71 it is step 3. Battery and signal share these limits.
    const struct {
        int level;
        const char* step;
    } levels[] = {{0, "1"}, {30, "1"}, {31, "2"}, {70, "2"}, {71, "3"}, {100, "3"}};
    for (const auto& l : levels) {
        EXPECT_EQ(TopMenu::batteryFile(l.level), std::string("zmz/lord/battery_") + l.step + ".png") << l.level;
        EXPECT_EQ(TopMenu::signalFile(l.level), std::string("zmz/lord/signal_") + l.step + ".png") << l.level;
    }

    // At a private table trust and leaving refuse by themselves and report nothing.
    const struct {
        int tag;
        const char* prompt;
    } refusals[] = {{TopMenu::kTrustTag, "开房模式下禁止托管"}, {TopMenu::kLeaveTag, "开房模式下禁止退出"}};
    for (const auto& r : refusals) {
        // These two buttons were found hidden above, so a finger cannot reach them; the handler is
        // called directly with the end of a touch.
        menu->onTouch(menu->getButton(r.tag), static_cast<int>(engine::ui::TouchEventType::ENDED));
        ASSERT_NE(PromptLayer::getCurrent(), nullptr);
        EXPECT_EQ(PromptLayer::getCurrent()->getText(), r.prompt);
        PromptLayer::hideModal();
    }
    // Leaving during a hand takes two seconds, so the wait is longer than that: a leave wrongly
    // started here would have happened by now.
    advance(2.5);
    EXPECT_NE(table(), nullptr);
    EXPECT_FALSE(data->isTrust());
    // The clock is shared, so the fixed offset is taken off again before other tests run.
    engine::clock::setUtcOffset(std::nullopt);
}

TEST_F(Leaving, TheBackKeyDoesNothingAtTheTable)
{
    sitDown();
    testsupport::pressBack();
    // Longer than the two seconds of a delayed leave, so that one started by the key would show
    // too.
    advance(3.0);
    EXPECT_NE(table(), nullptr);
    EXPECT_FLOAT_EQ(VisibleRect::getVisibleRect().size.width, 854.0f);
    EXPECT_EQ(server.requests(ROOM_STAND_UP).size(), 0u);
}

TEST_F(Leaving, TheMenusLeaveStandsUpAtOnceBetweenHands)
{
    sitDown();
    table()->onMenuEvent(3);
    // The frames have a step of 0 seconds: the scene can change, but no delay can run out, which
    // is what proves the stand-up came at once.
    testsupport::runFrames(2, 0.0f);
    EXPECT_EQ(requestsAfter(ROOM_STAND_UP, 0).size(), 1u);
    expectBackInTheHall();
    // The default asked for is 1, so reading 0 means that the key was really written and is not
    // just missing.
    EXPECT_EQ(engine::UserDefault::getInstance()->getIntegerForKey("GAME_IS_PLAYING", 1), 0);
}

// During a hand the server plays on for the player: the stand-up waits two seconds.
TEST_F(Leaving, LeavingDuringAHandGoesTwoSecondsLater)
{
    sitDown();
    // The playing status has to reach the data first, since it is what turns the same menu event
    // into a delayed leave.
    ASSERT_EQ(deliver(steps::status(zmztest::kOwnUserID, zmztest::kTable, kOwnChair, USER_STATUS_PLAYING)), 1);
    ASSERT_EQ(data->getStatus(), USER_STATUS_PLAYING);
    table()->onMenuEvent(3);
    ASSERT_NE(PromptLayer::getCurrent(), nullptr);
    EXPECT_EQ(PromptLayer::getCurrent()->getText(), "您正在游戏中，强行退出将被系统托管代打!");
    // The two waits stand on either side of the two seconds: nothing is sent at 1.5, and the
    // request is there at 2.5.
    advance(1.5);
    EXPECT_EQ(server.requests(ROOM_STAND_UP).size(), 0u);
    EXPECT_NE(table(), nullptr);
    advance(1.0);
    testsupport::runFrames(2, 0.0f);
    EXPECT_EQ(requestsAfter(ROOM_STAND_UP, 0).size(), 1u);
    expectBackInTheHall();
}

TEST_F(Leaving, ALostConnectionGoesBackToTheHall)
{
    sitDown();
    engine::NotificationCenter::getInstance()->postNotification("GAME_DISCONNECT", nullptr);
    ASSERT_NE(PromptLayer::getCurrent(), nullptr);
    EXPECT_EQ(PromptLayer::getCurrent()->getText(), "与游戏服务器连接断开，您将退回大厅");
    advance(2.1);
    testsupport::runFrames(2, 0.0f);
    // The stand-up is still requested, once, although the connection was reported lost.
    EXPECT_EQ(requestsAfter(ROOM_STAND_UP, 0).size(), 1u);
    expectBackInTheHall();
}

TEST_F(Leaving, APlayerLeavesAndAnotherTakesHisChair)
{
    sitDown();
    zmz::PlayerInfo* right = table()->getPlayerPanel(2);
    ASSERT_TRUE(right->isVisible());
    EXPECT_EQ(right->getNickname(), "下家老王");
    // Leaving is a status message with no table, no chair and status none. It hides the panel but
    // does not drop the table's copy of the player.
    ASSERT_EQ(deliver(steps::status(kRightUser, INVALID_TABLE, INVALID_CHAIR, USER_STATUS_NONE)), 1);
    EXPECT_FALSE(right->isVisible());
    ASSERT_NE(table()->QueryLordPlayerInfo(kRightUser), nullptr) << "kept for the settlement";

    // The newcomer takes the same chair 2, so his copy replaces the one kept for the player who
    // left.
    ASSERT_EQ(deliver(steps::enter(steps::Player{3003, 2, 0, "新来的"}, zmztest::kTable, USER_STATUS_SEATED)), 1);
    EXPECT_TRUE(right->isVisible());
    EXPECT_EQ(right->getNickname(), "新来的");
    EXPECT_NE(table()->QueryLordPlayerInfo(3003), nullptr);
    EXPECT_EQ(table()->QueryLordPlayerInfo(kRightUser), nullptr) << "the chair's copy is the newcomer's now";
    EXPECT_FALSE(table()->getDialog(124)->isVisible()) << "not ready yet";
}

// Whichever seat is touched, its card stands whole on the screen.
TEST_F(Leaving, EverySeatsCardStaysOnTheScreen)
{
    sitDown();
    const engine::Rect screen = VisibleRect::getVisibleRect();
    for (std::uint32_t user : {2000u, zmztest::kOwnUserID, 2002u}) {
        table()->onClickPlayerInfo(0, static_cast<int>(user), 0);
        const std::vector<table::PlayerCard*> cards = playerCards();
        ASSERT_EQ(cards.size(), 1u) << user;
        // Both corners are taken as world points, so the card's anchor, which depends on the seat,
        // is already part of the result.
        const engine::Vec2 low = testsupport::worldPoint(cards[0], 0, 0);
        const engine::Size size = cards[0]->getContentSize();
        const engine::Vec2 high = testsupport::worldPoint(cards[0], size.width, size.height);
        EXPECT_GE(low.x, screen.getMinX()) << user;
        EXPECT_GE(low.y, screen.getMinY()) << user;
        EXPECT_LE(high.x, screen.getMaxX()) << user;
        EXPECT_LE(high.y, screen.getMaxY()) << user;
        // A click does not replace an open card, so without this the next round would find two
        // cards and fail its count.
        cards[0]->removeFromParent();
    }
}

TEST_F(Leaving, ATapOnAHeadOpensACardThatTheNextTouchCloses)
{
    sitDown();
    zmz::PlayerInfo* left = table()->getPlayerPanel(0);
    ASSERT_TRUE(tap(left->getFigure()));
    std::vector<table::PlayerCard*> cards = playerCards();
    ASSERT_EQ(cards.size(), 1u);
    EXPECT_EQ(cards[0]->textOf(table::PlayerCard::kNicknameTag), "上家小美");
    // rfind with position 0 can match at the very start only, so this checks the prefix and leaves
    // the rest of the text open.
    EXPECT_EQ(cards[0]->textOf(table::PlayerCard::kIdTag).rfind("ID：", 0), 0u);
    EXPECT_EQ(cards[0]->textOf(table::PlayerCard::kIpTag).rfind("IP：", 0), 0u);
    // The left seat's card hangs from its right edge beside the seat.
    EXPECT_EQ(cards[0]->getAnchorPoint(), engine::Vec2(1, 1));
    shoot("zmz-player-card.png");
    // A touch far from the card closes it, and goes no further.
    ASSERT_TRUE(testsupport::tapAt({800, 40}));
    testsupport::runFrames(1, 0.0f);
    EXPECT_TRUE(playerCards().empty());

    // The table keeps no card: each click on a head adds one more, each touch closes one.
    table()->onClickPlayerInfo(0, 2000, 0);
    table()->onClickPlayerInfo(0, 2000, 0);
    // The last argument decides: with 0 a click opens a card, with 1 it does not. Three calls
    // therefore leave two cards.
    table()->onClickPlayerInfo(0, 2000, 1);
    EXPECT_EQ(playerCards().size(), 2u);
    ASSERT_TRUE(testsupport::tapAt({800, 40}));
    testsupport::runFrames(1, 0.0f);
    EXPECT_EQ(playerCards().size(), 1u);
}

} // namespace
} // namespace zmzui
