// A private Pao De Kuai table as its players meet it: the last hand ending in the final
// settlement and the way back to the lobby, the winner rule, the dismissal vote answered by
// taps, by the others and by the clock, and the invitation before the first hand.

#include "TableFixture.h"

#include "zmz/ui/GameEnd.h"
#include "zmz/ui/Result.h"

#include "table/DismissDialogs.h"

#include "core/HallRecords.h"
#include "core/PromptLayer.h"
#include "core/UserInfo.h"

#include "engine/scene/NotificationCenter.h"
#include "engine/scene/Sprite.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"

#include <memory>

namespace zmzui {
namespace {

using zmz::GameEnd;
using zmz::LordScene;

// The users in chairs 0 and 2; the player himself sits between them in chair 1. Ids of the form
// 2000 + chair are built from this further down.
constexpr std::uint32_t kLeftUser = 2000;
constexpr std::uint32_t kRightUser = 2002;

// Gives a text that no label is expected to hold when the parent is null, the tag is missing or
// the child is not a text. A comparison then fails with a readable message instead of crashing,
// and a missing label differs from an empty one.
std::string textOf(const engine::Node* parent, int tag)
{
    const auto* label = parent != nullptr ? dynamic_cast<const engine::ui::Text*>(parent->getChildByTag(tag)) : nullptr;
    return label != nullptr ? label->getString() : "<none>";
}

class PrivateTable : public TableFixture {
protected:
    // UserInfo is one object shared by the tests, and the dismissal test sets this flag to 1. It
    // is cleared after the base set-up so that each test starts from 0.
    void SetUp() override
    {
        TableFixture::SetUp();
        UserInfo::instance()->m_cbReconnect = 0;
    }

    // Seats the player at a private table of 8 hands. With currentGame 0 the invitation is
    // offered; from 1 on it is not. A failed ASSERT in here ends only this helper, not the test
    // that called it.
    void sitAtPrivateTable(std::uint16_t currentGame)
    {
        sitDown(USER_STATUS_READY, ENTER_GAME_CREATE_TABLE);
        ASSERT_EQ(deliver(steps::tableInfo(654321, zmztest::kOwnUserID, 8, currentGame)), 1);
    }

    // These lookups give null when the dialog is not there or is of another type, so the tests use
    // them both to reach a dialog and to see that it has gone.
    GameEnd* settlement() const { return dynamic_cast<GameEnd*>(table()->getDialog(LordScene::kTagGameEnd)); }
    table::DismissVote* vote() const { return dynamic_cast<table::DismissVote*>(table()->getDialog(LordScene::kTagDismissTip)); }
    table::DismissRefusal* refusal() const
    {
        return dynamic_cast<table::DismissRefusal*>(table()->getDialog(LordScene::kTagNoDismissTip));
    }
    // Goes through vote() without a check, so a test must first assert that the vote is open.
    engine::Node* voteButton(int tag) const { return vote()->getPanel()->getChildByTag(tag); }
};

TEST_F(PrivateTable, TheLastHandEndsInTheSettlementAndItsExitGoesBackToTheLobby)
{
    sitAtPrivateTable(7);
    EXPECT_FALSE(table()->getInviteButton()->isVisible()) << "hands were played";
    playHandTo({-14, -2, 16});
    // The right player leaves before the table ends: the settlement still names him.
    ASSERT_EQ(deliver(steps::status(kRightUser, INVALID_TABLE, INVALID_CHAIR, USER_STATUS_NONE)), 1);
    // The live player data no longer knows him, so the name expected in column 2 below has to come
    // from a copy kept by the table.
    EXPECT_EQ(data->getPlayerInfo(kRightUser), nullptr);
    // One record arrives for each user, here in the order left, right, own, while the columns
    // follow the chairs. The right player's 2, 4 and 45 come back below as bombs, wins and total
    // in column 2.
    ASSERT_EQ(deliver(steps::settlement(kLeftUser, 1, 3, -30)), 1);
    ASSERT_EQ(deliver(steps::settlement(kRightUser, 2, 4, 45)), 1);
    ASSERT_EQ(deliver(steps::settlement(zmztest::kOwnUserID, 0, 1, -15)), 1);
    advance(2.1);
    // The round result is up: the settlement waits under it, hidden.
    auto* result = dynamic_cast<zmz::Result*>(table()->getDialog(LordScene::kTagResult));
    ASSERT_NE(result, nullptr);
    ASSERT_NE(settlement(), nullptr);
    EXPECT_FALSE(settlement()->isVisible());

    // Counted before the tap, because continuing after an ordinary hand would ask for the next one
    // by reporting ready.
    const std::size_t readies = server.requests(ROOM_USER_READY).size();
    ASSERT_TRUE(tap(result->getChildByTag(zmz::Result::kContinueTag)));
    ASSERT_TRUE(settlement()->isVisible());
    EXPECT_EQ(server.requests(ROOM_USER_READY).size(), readies) << "no ready after the last hand";
    testsupport::runFrames(1, 0.0f);
    shoot("zmz-final.png");

    EXPECT_EQ(textOf(settlement()->getColumn(0), GameEnd::kNicknameTag), "上家小美");
    EXPECT_EQ(textOf(settlement()->getColumn(2), GameEnd::kNicknameTag), "下家老王");
    EXPECT_EQ(textOf(settlement()->getColumn(2), GameEnd::kTotalTag), "45");
    EXPECT_EQ(textOf(settlement()->getColumn(2), GameEnd::kCounterTag), "2") << "bombs first";
    // The counters have consecutive tags, so the one three after the first is the wins.
    EXPECT_EQ(textOf(settlement()->getColumn(2), GameEnd::kCounterTag + 3), "4") << "wins last";
    EXPECT_NE(settlement()->getColumn(2)->getChildByTag(GameEnd::kWinnerTag), nullptr);
    EXPECT_EQ(settlement()->getColumn(0)->getChildByTag(GameEnd::kWinnerTag), nullptr);
    EXPECT_EQ(settlement()->getMyScore(), -15);

    // Sharing: one capture, the button resting for 5 s.
    engine::ui::Button* share = settlement()->getShareButton();
    ASSERT_TRUE(share->isVisible());
    ASSERT_TRUE(tap(share));
    // The result of this second tap is left unchecked on purpose: what counts is that the capture
    // is logged once only.
    tap(share);
    testsupport::runFrames(2, 0.0f);
    EXPECT_EQ(logs.count("afterCapture, path="), 1u);
    EXPECT_FALSE(share->isEnabled());
    // Just past the 5 seconds of rest, after which the button must work again.
    advance(5.1);
    EXPECT_TRUE(share->isEnabled());

    const std::size_t standUps = server.requests(ROOM_STAND_UP).size();
    ASSERT_TRUE(tap(settlement()->getBackground()->getChildByTag(table::FinalSettlement::kExitTag)));
    // The exit needs a short while before it acts, and the frames after it let the scene change
    // before the table is looked for.
    advance(0.2);
    testsupport::runFrames(2, 0.0f);
    EXPECT_EQ(requestsAfter(ROOM_STAND_UP, standUps).size(), 1u);
    EXPECT_EQ(table(), nullptr);
    EXPECT_EQ(engine::Director::getInstance()->getRunningScene(), running);
    EXPECT_FLOAT_EQ(VisibleRect::getVisibleRect().size.width, 1280.0f);
}

// The winner holds the highest total above 0; on a tie the lower chair; none when no total is
// above 0. A user without a seat shares the total of the chair he held last.
TEST_F(PrivateTable, TheWinnerRuleAndTheSharedScore)
{
    sitAtPrivateTable(8);
    // Totals stand in chair order, and -1 matches no chair, so no column may be marked. In the
    // first case the highest total is 0, which is not above 0; in the second chairs 0 and 1 tie at
    // 5 and chair 0 wins; in the third chair 2 wins with 9.
    const struct {
        std::array<std::int64_t, 3> totals;
        int winner;
    } cases[] = {{{0, -1, -2}, -1}, {{5, 5, 1}, 0}, {{-3, 2, 9}, 2}};
    // Takes the player's seat away and leaves only the last chair, so the shared score has to be
    // found through that one.
    UserInfo::instance()->m_wChairID = 0xFFFF;
    UserInfo::instance()->m_wLastChairID = kOwnChair;
    for (const auto& c : cases) {
        for (int chair = 0; chair < 3; ++chair) {
            // The whole record is reset first, so nothing from the case before or from the table's
            // own messages is left in the fields not set here.
            data->m_TableOffInfo[static_cast<std::size_t>(chair)] = RoomNewTableOffRecord{};
            data->m_TableOffInfo[static_cast<std::size_t>(chair)].dwUserID = chair == 1 ? zmztest::kOwnUserID : 2000u + chair;
            data->m_TableOffInfo[static_cast<std::size_t>(chair)].lTotalScore = c.totals[static_cast<std::size_t>(chair)];
        }
        table()->showGameEndInfo();
        ASSERT_NE(settlement(), nullptr);
        for (int chair = 0; chair < 3; ++chair) {
            const bool marked = settlement()->getColumn(chair)->getChildByTag(GameEnd::kWinnerTag) != nullptr;
            EXPECT_EQ(marked, chair == c.winner) << "winner " << c.winner << ", chair " << chair;
        }
        // Chair 1 is the player's, so this is his own total and not the winner's: 2 in the last
        // case, where the winner has 9.
        EXPECT_EQ(settlement()->getMyScore(), c.totals[1]);
        // Taken away so that the next case is judged on a settlement built from its own totals.
        settlement()->removeFromParent();
    }
}

// A face that is no picture falls back to the figure, stretched over the head frame.
TEST_F(PrivateTable, AnUndecodableFaceFallsBackToTheFigure)
{
    sitAtPrivateTable(8);
    for (int chair = 0; chair < 3; ++chair) {
        data->m_TableOffInfo[static_cast<std::size_t>(chair)] = RoomNewTableOffRecord{};
        data->m_TableOffInfo[static_cast<std::size_t>(chair)].dwUserID = chair == 1 ? zmztest::kOwnUserID : 2000u + chair;
    }
    table()->showGameEndInfo();
    ASSERT_NE(settlement(), nullptr);
    auto* frame = dynamic_cast<engine::Sprite*>(settlement()->getColumn(0)->getChildByTag(GameEnd::kHeadFrameTag));
    ASSERT_NE(frame, nullptr);
    // The notification is handed a bare pointer; the test keeps the record and posts it a second
    // time below with another user id.
    auto record = std::make_unique<HallFaceImageRecord>();
    record->dwUserID = kLeftUser;
    std::fill(std::begin(record->cbImage), std::end(record->cbImage), 0x5A);
    engine::NotificationCenter::getInstance()->postNotification("LOGON_CUSTOM_FACE_RESULT", record.get());
    // The head is looked up after the notification, so that it is the one the fallback left in
    // place.
    const engine::Node* head = frame->getChildByTag(GameEnd::kHeadTag);
    ASSERT_NE(head, nullptr);
    // Size times scale is the width as drawn, and it must match the frame to within half a unit.
    // Width and height are checked apart because the figure is stretched, not scaled evenly.
    EXPECT_NEAR(head->getScaleX() * head->getContentSize().width, frame->getContentSize().width, 0.5f);
    EXPECT_NEAR(head->getScaleY() * head->getContentSize().height, frame->getContentSize().height, 0.5f);

    // A face of somebody else changes nothing.
    record->dwUserID = 4242;
    engine::NotificationCenter::getInstance()->postNotification("LOGON_CUSTOM_FACE_RESULT", record.get());
    // The same node as before, not just an equal one: a foreign face must not even rebuild the
    // head.
    EXPECT_EQ(frame->getChildByTag(GameEnd::kHeadTag), head);
}

TEST_F(PrivateTable, ADismissalIsAnsweredByTapsAndByTheOthers)
{
    sitAtPrivateTable(2);
    // Set to 1 so that the check after the vote can see the player's answer clear it.
    UserInfo::instance()->m_cbReconnect = 1;
    ASSERT_EQ(deliver(steps::dismissAsk(kLeftUser)), 1);
    testsupport::runFrames(1, 0.0f);
    ASSERT_NE(vote(), nullptr);
    // The applicant on top, then the chairs after him.
    EXPECT_EQ(vote()->chairInRow(0), 0);
    // With the applicant in chair 0, row and chair numbers are the same. The test with the player
    // as applicant tells them apart, as chair 1 is then in row 0.
    EXPECT_EQ(vote()->getName(0)->getString(), "玩家[上家小美]");
    EXPECT_EQ(vote()->getStatus(0)->getString(), "申请解散房间，是否同意?");
    EXPECT_EQ(vote()->getStatus(kOwnChair)->getString(), "等待同意");
    EXPECT_TRUE(voteButton(table::DismissVote::kAgreeTag)->isVisible());
    // Chair 2 agrees: the first number is the voter's chair and the second is 1 for yes, 0 for no.
    ASSERT_EQ(deliver(steps::dismissVote(2, 1)), 1);
    EXPECT_EQ(vote()->getStatus(2)->getString(), "同意");
    shoot("zmz-dismiss.png");

    const std::size_t before = server.requests(ROOM_DISMISS_OK).size();
    ASSERT_TRUE(tap(voteButton(table::DismissVote::kAgreeTag)));
    const auto votes = requestsAfter(ROOM_DISMISS_OK, before);
    ASSERT_EQ(votes.size(), 1u);
    // Byte 0 names whose request is being answered, here chair 0, and not the voter. Byte 2
    // carries the answer, 1 for agreeing.
    EXPECT_EQ(votes[0].payload[0], 0) << "the applicant's chair";
    EXPECT_EQ(votes[0].payload[2], 1);
    EXPECT_EQ(UserInfo::instance()->m_cbReconnect, 0);
    advance(0.2);
    EXPECT_EQ(vote(), nullptr);

    // Another request, refused by the left and then by the player's own chair: one notice,
    // naming the last refuser, and the vote gone.
    ASSERT_EQ(deliver(steps::dismissAsk(kRightUser)), 1);
    testsupport::runFrames(1, 0.0f);
    ASSERT_NE(vote(), nullptr);
    // One refusal is enough: the vote closes and the notice takes its place without waiting for
    // the other chairs.
    ASSERT_EQ(deliver(steps::dismissVote(0, 0)), 1);
    testsupport::runFrames(1, 0.0f);
    ASSERT_NE(refusal(), nullptr);
    EXPECT_EQ(refusal()->getName()->getString(), "上家小美");
    EXPECT_EQ(vote(), nullptr);
    // The notice is already open, so the second refusal changes the name in it.
    ASSERT_EQ(deliver(steps::dismissVote(kOwnChair, 0)), 1);
    EXPECT_EQ(refusal()->getName()->getString(), "我自己");
    ASSERT_TRUE(tap(refusal()->getPanel()->getChildByTag(table::DismissRefusal::kConfirmTag)));
    advance(0.2);
    EXPECT_EQ(refusal(), nullptr);
}

// The applicant's own client: no buttons, his row on top, and the clock's agreeing vote one
// second after it shows 0.
TEST_F(PrivateTable, TheApplicantsVoteGoesWhenTheClockRunsOut)
{
    sitAtPrivateTable(2);
    ASSERT_EQ(deliver(steps::dismissAsk(zmztest::kOwnUserID)), 1);
    testsupport::runFrames(1, 0.0f);
    ASSERT_NE(vote(), nullptr);
    EXPECT_EQ(vote()->chairInRow(0), kOwnChair);
    EXPECT_FALSE(voteButton(table::DismissVote::kAgreeTag)->isVisible());
    EXPECT_FALSE(voteButton(table::DismissVote::kRefuseTag)->isVisible());
    const std::size_t before = server.requests(ROOM_DISMISS_OK).size();
    // After the full 180 seconds the clock shows 0, but nothing has been sent yet. The vote goes
    // out with the next second, which is why the two waits are kept apart.
    advance(180.0);
    EXPECT_EQ(vote()->getRemaining(), 0);
    EXPECT_EQ(server.requests(ROOM_DISMISS_OK).size(), before);
    advance(1.0);
    const auto votes = requestsAfter(ROOM_DISMISS_OK, before);
    ASSERT_EQ(votes.size(), 1u);
    // The player is the applicant here, so the chair in byte 0 is his own.
    EXPECT_EQ(votes[0].payload[0], kOwnChair);
    EXPECT_EQ(votes[0].payload[2], 1);
    advance(0.2);
    EXPECT_EQ(vote(), nullptr);
}

TEST_F(PrivateTable, TheInvitationIsOfferedBeforeTheFirstHandOnly)
{
    sitAtPrivateTable(0);
    engine::ui::Button* invite = table()->getInviteButton();
    ASSERT_TRUE(invite->isVisible());
    ASSERT_TRUE(tap(invite));
    // Comes within the rest of 5 seconds, so its result is not checked; the single log entry below
    // is the proof.
    tap(invite);
    testsupport::runFrames(2, 0.0f);
    EXPECT_EQ(logs.count("invite, screenshot="), 1u) << "a second press within 5 s does nothing";
    advance(5.1);
    EXPECT_TRUE(invite->isTouchEnabled());

    // A failed capture invites nobody.
    table()->afterCapture(false, "");
    ASSERT_NE(PromptLayer::getCurrent(), nullptr);
    EXPECT_EQ(PromptLayer::getCurrent()->getText(), "截屏失败，请重试");
    // Still the one entry from the successful press, so the failed capture added none.
    EXPECT_EQ(logs.count("invite, screenshot="), 1u);
    PromptLayer::hideModal();

    // The same table reports its first hand, 1 instead of 0, and that alone takes the button away.
    ASSERT_EQ(deliver(steps::tableInfo(654321, zmztest::kOwnUserID, 8, 1)), 1);
    EXPECT_FALSE(invite->isVisible());
}

TEST_F(PrivateTable, ATableFromTheListNeverOffersTheInvitation)
{
    // Sits down the ordinary way. The message that follows reports 0 hands played, with which a
    // private table would offer the invitation, so only the way of entering makes the difference.
    sitDown();
    ASSERT_EQ(deliver(steps::tableInfo(654321, zmztest::kOwnUserID, 8, 0)), 1);
    EXPECT_FALSE(table()->getInviteButton()->isVisible());
}

} // namespace
} // namespace zmzui
