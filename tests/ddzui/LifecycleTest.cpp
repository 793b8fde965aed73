// The table scene's life around a hand: the ready button and its two request forms, the room
// labels of private tables, the application going to the background and coming back, the result
// panel's continue events, and resetting between hands.

#include "TableFixture.h"

#include "ddz/ui/CardsCount.h"
#include "ddz/ui/Clock.h"
#include "ddz/ui/PlayerInfo.h"
#include "ddz/ui/ScoreDisplay.h"
#include "ddz/ui/TakeoutCards.h"
#include "ddz/ui/Toast.h"
#include "ddz/ui/TopMenu.h"

#include "engine/scene/NotificationCenter.h"
#include "engine/ui/Button.h"

namespace ddzui {
namespace {

using ddz::CardList;
using ddz::LordScene;

// Exercises the table scene around a hand rather than within one: ready requests, room labels,
// pausing, resetting, bad arguments and the small displays. The tests open a table with openTable,
// drive the scene through its methods, taps or posted notices, and read back widgets, the game
// state in data, or the frames sentBy collects. Server rules and the entry type are set before
// openTable, because the opened scene is expected to follow them.
class Lifecycle : public SceneFixture {
protected:
    engine::Node* tagged(int tag) const { return scene->getRoot()->getChildByTag(tag); }
};

TEST_F(Lifecycle, ReadyGoesInTheFormTheRoomExpects)
{
    struct Case {
        std::uint32_t rule;
        RoomCommand request;
    };
    // The same button must send ROOM_USER_READY under rule 0 and ddz::SUB_C_USER_READY once
    // ROOM_RULE_GAME_READY is set.
    for (const Case& c : {Case{0, ROOM_USER_READY}, Case{ROOM_RULE_GAME_READY, ddz::SUB_C_USER_READY}}) {
        SCOPED_TRACE(c.rule);
        data->m_dwServerRule = c.rule;
        openTable();
        scene->showReadyButton(true);
        auto* ready = dynamic_cast<engine::ui::Button*>(tagged(LordScene::kTagReady));
        ASSERT_NE(ready, nullptr);
        // A failed ASSERT_TRUE in the lambda leaves only the lambda, so the size check below is
        // what keeps sent[0] from being read when nothing went out.
        const auto sent = sentBy([&] { ASSERT_TRUE(testsupport::tapWidget(ready)); });
        ASSERT_EQ(sent.size(), 1u);
        EXPECT_EQ(sent[0].mainId, c.request.mainId);
        EXPECT_EQ(sent[0].subId, c.request.subId);
        EXPECT_FALSE(ready->isVisible());
    }
}

TEST_F(Lifecycle, TheAutomaticContinueAlwaysSendsTheFrameReady)
{
    data->m_dwServerRule = ROOM_RULE_GAME_READY;
    openTable();
    // Event 2 is the automatic continue, event 1 the pressed one. Under this rule they must
    // differ, so sending both through the ready button's choice of form would fail the first
    // checks.
    const auto automatic = sentBy([&] { scene->onResultEvent(2, false); });
    ASSERT_EQ(automatic.size(), 1u);
    EXPECT_EQ(automatic[0].mainId, ROOM_USER_READY.mainId);
    EXPECT_EQ(automatic[0].subId, ROOM_USER_READY.subId);
    const auto pressed = sentBy([&] { scene->onResultEvent(1, false); });
    ASSERT_EQ(pressed.size(), 1u);
    EXPECT_EQ(pressed[0].subId, ddz::SUB_C_USER_READY.subId);
}

TEST_F(Lifecycle, RoomLabelsShowOnlyAtPrivateTablesTheServerDoesNotSeat)
{
    struct Case {
        enterGameType entry;
        std::uint32_t rule;
        bool shown;
    };
    // Both conditions matter: a created table shows the labels with rule 0 and loses them with
    // ROOM_RULE_AUTO_SEAT, while entry from the table list hides them even with rule 0.
    for (const Case& c : {Case{ENTER_GAME_CREATE_TABLE, 0, true}, Case{ENTER_GAME_CREATE_TABLE, ROOM_RULE_AUTO_SEAT, false},
                          Case{ENTER_GAME_TABLE_LIST, 0, false}}) {
        UserInfo::instance()->setEnterGameType(c.entry);
        data->m_dwServerRule = c.rule;
        openTable();
        int shown = 0;
        // The labels are found by their text among the root's direct children. A hidden label and
        // an absent one both count as 0, so only the first case, which needs 2, proves that the
        // captions still match.
        for (engine::Node* child : scene->getRoot()->getChildren()) {
            auto* text = dynamic_cast<engine::ui::Text*>(child);
            if (text != nullptr && (text->getString() == "房间号:" || text->getString() == "总局数:")) {
                shown += text->isVisible() ? 1 : 0;
            }
        }
        EXPECT_EQ(shown, c.shown ? 2 : 0) << c.entry << " " << c.rule;
    }
    // The entry type lives in a shared instance and outlasts this test, so it is put back whatever
    // case ran last.
    UserInfo::instance()->setEnterGameType(ENTER_GAME_TABLE_LIST);
}

TEST_F(Lifecycle, DispatchResumesASecondAfterComingBack)
{
    openTable();
    engine::NotificationCenter* notices = engine::NotificationCenter::getInstance();
    // Either notice alone must resume dispatch. The second pass can reuse the table because the
    // first ends unpaused.
    for (const char* back : {"GAME_ENTER_FROEGROUND", "DELAY_REMUSE_MUSIC"}) {
        SCOPED_TRACE(back);
        notices->postNotification("GAME_ENTER_BACKGROUND");
        EXPECT_TRUE(net->isPause());
        notices->postNotification(back);
        // The two waits bracket the delay: still paused after 0.9 s, running again by 1.1 s.
        testsupport::runSeconds(0.9, 0.05f);
        EXPECT_TRUE(net->isPause()) << "not at once";
        testsupport::runSeconds(0.2, 0.05f);
        EXPECT_FALSE(net->isPause());
    }
}

TEST_F(Lifecycle, ResettingClearsTheHandsMarks)
{
    openTable();
    seatEveryone();
    // The landlord is set in the game state and on the scene separately, and the reset must clear
    // both: the role marks in the loop below and m_wLandlord at the end.
    data->m_wLandlord = 2;
    scene->setLord(2);
    const CardList single = cards("K");
    for (unsigned short chair = 0; chair < 3; ++chair) {
        scene->setTakoutCards(chair, single.data(), 1, true);
        scene->showReadyIcon(chair, true);
    }
    scene->showSpeak(0, 4, false);
    scene->setCardsCount(0, 5);
    scene->resetView();
    for (int pos = 0; pos < 3; ++pos) {
        EXPECT_EQ(scene->getTakeoutRow(pos)->cardCount(), 0) << pos;
        EXPECT_FALSE(scene->getPlayerPanel(pos)->getRoleMark()->isVisible()) << pos;
        EXPECT_FALSE(scene->getSpeakIcon(pos)->isVisible()) << pos;
    }
    EXPECT_FALSE(scene->getCardsCount(0)->isVisible());
    // The reset clears seats as well as marks: panel 2 goes, while panel 1, the player's own,
    // stays.
    EXPECT_TRUE(scene->getPlayerPanel(1)->isVisible());
    EXPECT_FALSE(scene->getPlayerPanel(2)->isVisible());
    EXPECT_EQ(data->m_wLandlord, ddz::LordData::kNoChair) << "the game state starts a new hand";
}

TEST_F(Lifecycle, BadChairsAreIgnored)
{
    openTable();
    seatEveryone();
    const CardList single = cards("K");
    // Valid chairs are 0 to 2, so 3 is the first one past the end; the larger values catch a check
    // that covers only that neighbour.
    for (unsigned short chair : {3, 255, 0xFFFF}) {
        scene->setTakoutCards(chair, single.data(), 1, false);
        scene->showSpeak(chair, 1, true);
        scene->startAlarm(chair, 10);
        scene->setCardsCount(chair, 2);
        scene->showReadyIcon(chair, true);
        scene->showPlayerState(chair, 6);
        scene->setLastTakeOutCard(chair, single.data(), 1);
    }
    EXPECT_EQ(scene->getLastCardsInfo(), nullptr);
    EXPECT_FALSE(scene->getClock()->isVisible());
    // Looking at all three positions shows that a bad chair was not wrapped or clamped onto a real
    // seat.
    for (int pos = 0; pos < 3; ++pos) {
        EXPECT_EQ(scene->getTakeoutRow(pos)->cardCount(), 0);
        EXPECT_FALSE(scene->getSpeakIcon(pos)->isVisible());
    }
    // A count beyond the widest play is refused, not read.
    testsupport::LogCapture log;
    // Chair 2 is valid, so the count alone must cause the refusal. The array holds one card, and
    // copying 21 would read past its end.
    scene->setLastTakeOutCard(2, single.data(), 21);
    EXPECT_TRUE(log.contains("ERROR !!!"));
    EXPECT_EQ(scene->getLastCardsInfo(), nullptr);
}

TEST_F(Lifecycle, SettingsPanelOpensAndClosesAndTheSmallDisplaysFollowTheirValues)
{
    openTable();
    auto* open = dynamic_cast<engine::ui::Button*>(tagged(LordScene::kTagSettingsOpen));
    auto* close = dynamic_cast<engine::ui::Button*>(tagged(LordScene::kTagSettingsClose));
    ASSERT_NE(open, nullptr);
    ASSERT_NE(close, nullptr);
    EXPECT_FALSE(close->isVisible());
    ASSERT_TRUE(testsupport::tapWidget(open));
    EXPECT_TRUE(close->isVisible());
    EXPECT_FALSE(open->isVisible());
    engine::Node* leave = nullptr;
    for (engine::Node* child : scene->getRoot()->getChildren()) {
        // The leave button is a grandchild of the root. The first child that contains it is the
        // settings panel, whose visibility is checked through getParent().
        leave = leave != nullptr ? leave : child->getChildByTag(LordScene::kTagLeaveButton);
    }
    ASSERT_NE(leave, nullptr);
    EXPECT_TRUE(leave->getParent()->isVisible());
    ASSERT_TRUE(testsupport::tapWidget(close));
    EXPECT_FALSE(leave->getParent()->isVisible());
    EXPECT_TRUE(open->isVisible());

    scene->setBaseScore(3);
    scene->setMutiScore(12);
    EXPECT_EQ(dynamic_cast<ddz::ScoreDisplay*>(tagged(LordScene::kTagBaseScore))->getText(), "3");
    EXPECT_EQ(dynamic_cast<ddz::ScoreDisplay*>(tagged(LordScene::kTagMultiScore))->getText(), "12");

    scene->showToast("第一条");
    scene->showToast("第二条");
    auto* toast = dynamic_cast<ddz::Toast*>(tagged(LordScene::kTagToast));
    ASSERT_NE(toast, nullptr);
    EXPECT_EQ(toast->getText(), "第二条") << "a new toast replaces the old one";
    // Long enough for the toast to remove itself, after which its tag finds nothing.
    testsupport::runSeconds(2.2);
    EXPECT_EQ(tagged(LordScene::kTagToast), nullptr);

    const CardList three = cards("3 5 7");
    scene->setBottomCards(three.data(), 3);
    // Cleaning must do more than hide the holder: a later showBottomCards(true) has no cards to
    // bring back and must leave it hidden.
    scene->cleanBottomCards();
    EXPECT_FALSE(scene->getTopMenu()->getHolder()->isVisible());
    scene->showBottomCards(true);
    EXPECT_FALSE(scene->getTopMenu()->getHolder()->isVisible()) << "cleaned cards stay hidden";
}

} // namespace
} // namespace ddzui
