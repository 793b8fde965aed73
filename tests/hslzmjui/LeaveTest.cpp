// Leaving the table and the dialogs it hosts, against the scripted server: the back key in an
// ordinary room and in a private one, a lost connection, a dismissal voted, refused and timed
// out, the settings hidden by a vote, and the final settlement of a private table.

#include "TableFixture.h"

#include "hslzmj/ui/GameEnd.h"

#include "table/DismissDialogs.h"
#include "table/SettingsDialog.h"

#include "core/PromptLayer.h"

#include "engine/scene/NotificationCenter.h"

namespace hslui {
namespace {

using hslzmj::SparrowScene;
using table::DismissRefusal;
using table::DismissVote;
using testsupport::TableScript;

// Looks the hosted dialogs up by tag on each call, so a removed dialog reads as null instead of
// leaving an old pointer. The lookups go through the running scene and may be used only while the
// table stands; after leaving, the tests check m_Scene instead.
class Leave : public TableFixture {
protected:
    DismissVote* vote() const { return dynamic_cast<DismissVote*>(scene()->getChildByTag(SparrowScene::kDismissTipTag)); }
    DismissRefusal* refusal() const
    {
        return dynamic_cast<DismissRefusal*>(scene()->getChildByTag(SparrowScene::kNoDismissTag));
    }
    engine::Node* settings() const { return scene()->getChildByTag(SparrowScene::kSettingTag); }
    std::size_t sent(RoomCommand command) const { return server.requests(command).size(); }
};

TEST_F(Leave, TheBackKeyLeavesAnOrdinaryRoomAfterATenthOfASecond)
{
    openTable(ENTER_GAME_TABLE_LIST);
    scene()->onBackPressed();
    // Leaving is delayed, so nothing may have been sent straight after the key.
    EXPECT_EQ(sent(ROOM_STAND_UP), 0u);
    advance(0.2);
    ASSERT_TRUE(server.waitForRequests(ROOM_STAND_UP, 1));
    // Byte 0 holds the table and byte 2 the chair being given up.
    const auto standUp = server.requests(ROOM_STAND_UP).front().payload;
    EXPECT_EQ(standUp.at(0), kTable);
    EXPECT_EQ(standUp.at(2), kOwnChair);
    EXPECT_EQ(user->m_nCurrentServerID, 0);
    EXPECT_EQ(mj->m_Scene, nullptr);
}

TEST_F(Leave, APrivateTableAndAHandInPlayKeepThePlayer)
{
    openTable(ENTER_GAME_JOIN_TABLE);
    scene()->onBackPressed();
    EXPECT_EQ(PromptLayer::getCurrent()->getText(), "开房间模式下禁止退出游戏！");
    data->m_cbUserStatus = USER_STATUS_PLAYING;
    scene()->exitGame();
    EXPECT_EQ(PromptLayer::getCurrent()->getText(), "游戏状态禁止退出");
    // Far longer than the tenth of a second an accepted exit takes, so a refused one would have
    // shown by now.
    advance(1);
    EXPECT_NE(mj->m_Scene, nullptr);

    // A lost connection leaves all the same, three seconds later.
    engine::NotificationCenter::getInstance()->postNotification("GAME_DISCONNECT", nullptr);
    EXPECT_EQ(PromptLayer::getCurrent()->getText(), "与服务器断开连接，3秒后自动退出游戏");
    // Brackets the three seconds: the table still stands at 2.9 s and is gone at 3.1 s, although
    // the hand counts as in play.
    advance(2.9);
    EXPECT_NE(mj->m_Scene, nullptr);
    advance(0.2);
    EXPECT_EQ(mj->m_Scene, nullptr);
}

TEST_F(Leave, ADismissalIsVotedThenRefusedAndTheRefusalHidesTheSettings)
{
    openTable(ENTER_GAME_JOIN_TABLE);
    // Opened before the ask, so that the vote has something to hide.
    scene()->showSetting();
    ASSERT_NE(settings(), nullptr);
    feedOne(TableScript::dismissAsk(2002));
    ASSERT_NE(vote(), nullptr);
    EXPECT_FALSE(settings()->isVisible()) << "the vote hides the settings";
    EXPECT_EQ(vote()->getLocalZOrder(), 1200);
    // Arguments are the chair and its vote, 1 to agree and 0 to refuse.
    feedOne(TableScript::dismissVote(0, 1));
    EXPECT_EQ(vote()->getStatus(0)->getString(), "同意");

    const std::size_t before = sent(ROOM_DISMISS_OK);
    ASSERT_TRUE(testsupport::tapWidget(vote()->getPanel()->getChildByTag(DismissVote::kAgreeTag)));
    ASSERT_TRUE(server.waitForRequests(ROOM_DISMISS_OK, before + 1));
    EXPECT_EQ(server.requests(ROOM_DISMISS_OK).back().payload.at(0), 3) << "the vote names the applicant's chair";

    // Another ask, and a refusal that closes it.
    advance(0.2);
    feedOne(TableScript::dismissAsk(2003));
    // Shown again on top of the second vote, so that the refusal, too, has settings to hide.
    scene()->showSetting();
    EXPECT_TRUE(settings()->isVisible());
    // One refusal ends the vote: the vote dialog is removed and the notice names chair 1.
    feedOne(TableScript::dismissVote(1, 0));
    ASSERT_NE(refusal(), nullptr);
    EXPECT_EQ(refusal()->getName()->getString(), "西家");
    EXPECT_EQ(vote(), nullptr);
    EXPECT_FALSE(settings()->isVisible());
}

TEST_F(Leave, AVoteLeftAloneAgreesForTheOwnChairAndAFreshOneIsComplete)
{
    openTable(ENTER_GAME_JOIN_TABLE);
    feedOne(TableScript::dismissAsk(2004));
    ASSERT_NE(vote(), nullptr);
    // Hiding removes the vote entirely. Showing it again builds a new one from the stored
    // applicant, with the full 180 s, all names and both buttons.
    scene()->showDismissTip(false);
    EXPECT_EQ(vote(), nullptr);
    scene()->showDismissTip(true);
    ASSERT_NE(vote(), nullptr);
    EXPECT_EQ(vote()->getRemaining(), 180);
    EXPECT_EQ(vote()->getName(1)->getString(), "玩家[西家]");
    EXPECT_TRUE(vote()->getPanel()->getChildByTag(DismissVote::kAgreeTag)->isVisible());

    const std::size_t before = sent(ROOM_DISMISS_OK);
    // Just past the 180 s and the moment after it, when the countdown votes. Unlike a tapped
    // button, it sends the own chair, 2, not the applicant's 1.
    advance(181.1);
    ASSERT_TRUE(server.waitForRequests(ROOM_DISMISS_OK, before + 1));
    EXPECT_EQ(server.requests(ROOM_DISMISS_OK).back().payload.at(0), kOwnChair);
    advance(0.2);
    EXPECT_EQ(vote(), nullptr);
}

TEST_F(Leave, TheSettingsKeepTheirDismissalRestWhenReopened)
{
    openTable(ENTER_GAME_JOIN_TABLE);
    scene()->showSetting();
    auto* dialog = dynamic_cast<table::SettingsDialog*>(settings());
    ASSERT_NE(dialog, nullptr);
    ASSERT_TRUE(testsupport::tapWidget(dialog->getPanel()->getChildByTag(table::SettingsDialog::kDismissTag)));
    ASSERT_TRUE(server.waitForRequests(ROOM_DISMISS_TABLE, 1));
    dialog->close();
    // Eight of the 20 s pass while the dialog is closed, so the prompt must give 20 - 8 = 12.
    advance(8);
    scene()->showSetting();
    // The rest lives in the dialog, so a rebuilt one would forget it and allow a second ask at
    // once.
    EXPECT_EQ(settings(), dialog) << "the dialog is built once";
    ASSERT_TRUE(testsupport::tapWidget(dialog->getPanel()->getChildByTag(table::SettingsDialog::kDismissTag)));
    EXPECT_EQ(PromptLayer::getCurrent()->getText(), "无法申请解散，剩余时间12秒");
    shoot("hslzmj-settings.png");
}

// The table's own dismiss button (the layout keeps it hidden) asks at once between hands and
// rests 20 s between two asks during play.
TEST_F(Leave, TheTablesOwnDismissButtonRestsOnlyDuringPlay)
{
    openTable(ENTER_GAME_JOIN_TABLE);
    scene()->onDismissButton();
    scene()->onDismissButton();
    ASSERT_TRUE(server.waitForRequests(ROOM_DISMISS_TABLE, 2));
    // Asks between hands start no rest, which is why the second one above went out immediately.
    EXPECT_EQ(scene()->getDismissCoolDown(), 0);
    data->m_cbUserStatus = USER_STATUS_PLAYING;
    scene()->onDismissButton();
    ASSERT_TRUE(server.waitForRequests(ROOM_DISMISS_TABLE, 3));
    // The third ask, made during play, started the 20 s: after 5 s there are 15 left, and after
    // 20.1 s in all the next ask goes through.
    advance(5);
    scene()->onDismissButton();
    EXPECT_EQ(PromptLayer::getCurrent()->getText(), "无法申请解散，剩余时间15秒");
    advance(15.1);
    scene()->onDismissButton();
    ASSERT_TRUE(server.waitForRequests(ROOM_DISMISS_TABLE, 4));
    EXPECT_EQ(sent(ROOM_DISMISS_TABLE), 4u) << "the refused ask sent nothing";
}

TEST_F(Leave, TheFinalSettlementOfAPrivateTableComesOnTop)
{
    openTable(ENTER_GAME_JOIN_TABLE);
    data->setOpenUserID(kOwnID);
    // Each record is cleared and tied to the user in that chair, so no totals from elsewhere reach
    // the panel.
    for (int chair = 0; chair < 4; ++chair) {
        data->m_TableOffInfo[static_cast<std::size_t>(chair)] = {};
        data->m_TableOffInfo[static_cast<std::size_t>(chair)].dwUserID = seats[static_cast<std::size_t>(chair)].userID;
    }
    data->m_TableOffInfo[1].lTotalScore = 30;
    scene()->showGameEndInfo();
    auto* view = dynamic_cast<hslzmj::GameEnd*>(scene()->getChildByTag(SparrowScene::kGameEndTag));
    ASSERT_NE(view, nullptr);
    EXPECT_TRUE(view->isVisible());
    // A second call must reuse the panel already there and not stack another on it.
    scene()->showGameEndInfo();
    EXPECT_EQ(scene()->getChildByTag(SparrowScene::kGameEndTag), view);
    ASSERT_TRUE(testsupport::tapWidget(view->getBackground()->getChildByTag(table::FinalSettlement::kExitTag)));
    advance(0.2);
    EXPECT_EQ(mj->m_Scene, nullptr) << "exit leaves the table";
}

} // namespace
} // namespace hslui
