// Whole Zha Jin Hua hands against the scripted game server: its messages reach the controller
// over the real transport, the controller drives the table scene, and the player's looks,
// follows, compares and the ready are taps on the table's widgets.

#include "TableFixture.h"

namespace zjhui {
namespace {

using wrzjh::Operate;

zjh::Start fiveAtTheTable()
{
    zjh::Start s;
    s.playing = {1, 1, 1, 1, 1};
    s.limits = {100, 200, 300, 400, 500};
    return s;
}

TEST_F(Table, AWholeHandWithLookFollowCompareAndTheResult)
{
    atPrivateTable();
    dealt(fiveAtTheTable());
    // Antes of 10 from five seats, every seat with three backs, chair 1 to act.
    EXPECT_EQ(scene->getTableChips().size(), 5u) << "one chip of 10 per seat";
    for (int chair = 0; chair < 5; ++chair) {
        for (int i = 0; i < 3; ++i) {
            ASSERT_NE(seatAt(chair)->getCard(i), nullptr);
            EXPECT_TRUE(seatAt(chair)->getCard(i)->isVisible()) << "chair " << chair << " card " << i;
        }
    }
    EXPECT_TRUE(seatAt(1)->ringRunning());
    EXPECT_EQ(bar()->getState(), Operate::kActed);
    EXPECT_EQ(seatAt(2)->getNickname(), "我自己");
    EXPECT_EQ(scene->getPotLabel()->getString(), "50");
    ASSERT_FALSE(testsupport::shootScreen("wrzjh-deal.png").empty());

    // Chair 1 follows; the own turn comes with the clock.
    ASSERT_EQ(feedOne(zjh::addScore(2, 1, 10, 1)), 1);
    EXPECT_EQ(bar()->getState(), Operate::kOwnTurn);
    EXPECT_TRUE(scene->getClock()->isVisible());

    // Look: the request goes, the server answers with the cards, which show face up.
    auto sent = tapped(bar()->lookButton());
    EXPECT_EQ(only(sent, wrzjh::SUB_C_LOOK_CARD).size(), 1u);
    ASSERT_EQ(feedOne(zjh::lookCard(2, hand("Ah Kh Qh"))), 1);
    EXPECT_EQ(seatAt(2)->getState(), 6);
    EXPECT_EQ(bar()->getState(), Operate::kOwnTurn);

    // Follow after looking costs twice the stake.
    sent = tapped(bar()->followButton());
    auto bets = only(sent, wrzjh::SUB_C_ADD_SCORE);
    ASSERT_EQ(bets.size(), 1u);
    EXPECT_EQ(amountOf(bets[0]), 20);
    EXPECT_EQ(bar()->getState(), Operate::kActed);
    ASSERT_EQ(feedOne(zjh::addScore(3, 2, 20, 1)), 1);
    advance(0.6);
    ASSERT_FALSE(testsupport::shootScreen("wrzjh-bet.png").empty());

    // The others: chair 3 gives up, chairs 4, 0 and 1 follow into round 2.
    ASSERT_EQ(feedOne(zjh::giveUp(3)), 1);
    EXPECT_EQ(seatAt(3)->getState(), 5);
    ASSERT_EQ(feedOne(zjh::addScore(0, 4, 10, 1, 0, 1)), 1);
    ASSERT_EQ(feedOne(zjh::addScore(1, 0, 10, 1, 0, 2)), 1);
    ASSERT_EQ(feedOne(zjh::addScore(2, 1, 10, 1, 0, 2)), 1);
    ASSERT_EQ(bar()->getState(), Operate::kOwnTurn);

    // Raise opens the panel of multiples; those at or below the stake multiple are off.
    tapped(bar()->addButton());
    EXPECT_TRUE(bar()->addPanel()->isVisible());
    EXPECT_FALSE(bar()->timesButton(0)->isEnabled());
    EXPECT_TRUE(bar()->timesButton(1)->isEnabled());
    // A touch beside the panel closes it.
    ASSERT_TRUE(testsupport::tapAt({640, 760}));
    EXPECT_FALSE(bar()->addPanel()->isVisible());

    // Compare with four still playing: the stake, the wait request, then arrows over the others.
    sent = tapped(bar()->compareButton());
    bets = only(sent, wrzjh::SUB_C_ADD_SCORE);
    ASSERT_EQ(bets.size(), 1u);
    EXPECT_EQ(amountOf(bets[0]), 40);
    EXPECT_EQ(only(sent, wrzjh::SUB_C_WAIT_COMPARE).size(), 1u);
    ASSERT_EQ(feedOne(zjh::addScore(2, 2, 40, 1, 1, 2)), 1);
    ASSERT_EQ(feedOne(zjh::waitCompare(2)), 1);
    EXPECT_TRUE(seatAt(4)->arrowsShown());
    EXPECT_TRUE(seatAt(0)->arrowsShown());
    EXPECT_FALSE(seatAt(3)->arrowsShown()) << "a player who gave up is no target";
    EXPECT_FALSE(seatAt(2)->arrowsShown());
    // A tap on the player who gave up does nothing; on chair 4 it names the target.
    EXPECT_TRUE(only(tapped(seatAt(3)->getFigure()), wrzjh::SUB_C_COMPARE_CARD).empty());
    sent = tapped(seatAt(4)->getFigure());
    auto compares = only(sent, wrzjh::SUB_C_COMPARE_CARD);
    ASSERT_EQ(compares.size(), 1u);
    EXPECT_EQ(testsupport::readLE(compares[0].payload, 0, 2), 4u);
    EXPECT_FALSE(seatAt(0)->arrowsShown());
    EXPECT_FALSE(scene->isSelectingCompare());
    ASSERT_EQ(feedOne(zjh::compareCard(0, 2, 4, 4)), 1);
    advance(1.2);
    EXPECT_TRUE(scene->getCompareAnim()->isVisible());
    ASSERT_FALSE(testsupport::shootScreen("wrzjh-compare.png").empty());
    advance(1.2);
    EXPECT_EQ(seatAt(4)->getState(), 7) << "the loser's cards turn to the lost backs";
    advance(4.0);
    EXPECT_FALSE(scene->getCompareAnim()->isVisible());

    // Chair 0 goes all in, chair 1 gives up, and the hand ends with the own player winning.
    ASSERT_EQ(feedOne(zjh::allIn(1, 0, 200, 1)), 1);
    ASSERT_EQ(feedOne(zjh::giveUp(1)), 1);
    const std::array<zjh::Cards, 5> hands{hand("9d 9c 4s"), hand("Kd Jc 9s"), hand("Ah Kh Qh"), hand("2d 3c 7s"), hand("5d 5c 3h")};
    ASSERT_EQ(feedOne(zjh::sendCard(hands)), 1);
    zjh::End end;
    end.results = {-230, -20, 310, -10, -50};
    end.cards = hands;
    end.out = {0, 1, 0, 1, 1};
    end.users = {1004, 1005, zjhtest::kOwnID, 1002, 1003};
    ASSERT_EQ(feedOne(zjh::gameEnd(end)), 1);
    advance(1.0);
    EXPECT_TRUE(seatAt(2)->getCard(0)->isVisible());
    advance(1.5);
    ASSERT_TRUE(scene->isShowResult());
    auto* result = static_cast<wrzjh::Result*>(scene->getBg()->getChildByTag(wrzjh::GameScene::kResultTag));
    EXPECT_TRUE(result->ownWon());
    EXPECT_EQ(result->getRows()->getItems().size(), 5u);
    ASSERT_FALSE(testsupport::shootScreen("wrzjh-result.png").empty());

    // Continue: the table clears and the ready request goes.
    engine::Node* cont = continueButton();
    ASSERT_NE(cont, nullptr);
    sent = tapped(cont);
    EXPECT_FALSE(scene->isShowResult());
    EXPECT_EQ(server.requests(ROOM_USER_READY).size(), 1u);
    EXPECT_TRUE(scene->getTableChips().empty());
    EXPECT_EQ(seatAt(2)->getCard(0), nullptr);

    // The next hand deals again.
    dealt(fiveAtTheTable());
    EXPECT_NE(seatAt(2)->getCard(2), nullptr);
}

TEST_F(Table, GivingUpAndATimeOutLeaveTheBarWaiting)
{
    atPrivateTable();
    zjh::Start start = fiveAtTheTable();
    start.current = 2;
    dealt(start);
    ASSERT_EQ(bar()->getState(), Operate::kOwnTurn);
    // The clock runs out: the client sends nothing, the server gives up for the player.
    const auto silent = sentBy([&] { advance(16.5); });
    EXPECT_TRUE(only(silent, wrzjh::SUB_C_GIVE_UP).empty());
    ASSERT_EQ(feedOne(zjh::giveUp(2)), 1);
    EXPECT_EQ(seatAt(2)->getState(), 5);
    EXPECT_EQ(bar()->getState(), Operate::kActed);
    EXPECT_FALSE(bar()->lookButton()->isTouchEnabled()) << "no look once out of the hand";

    // Next hand: the player gives up with a tap.
    ASSERT_EQ(feedOne(zjh::gameEnd({})), 1);
    advance(3);
    ASSERT_NE(continueButton(), nullptr);
    tapped(continueButton());
    dealt(start);
    const auto sent = tapped(bar()->giveUpButton());
    EXPECT_EQ(only(sent, wrzjh::SUB_C_GIVE_UP).size(), 1u);
    EXPECT_EQ(bar()->getState(), Operate::kActed);
    // Buttons of a bar that has acted take no touch.
    EXPECT_TRUE(only(sentBy([&] { testsupport::tapWidget(bar()->followButton()); }), wrzjh::SUB_C_ADD_SCORE).empty());
}

TEST_F(Table, AReconnectionRedrawsTheHandInPlay)
{
    openTable();
    seatEveryone(USER_STATUS_PLAYING);
    ASSERT_EQ(feedOne(TableScript::gameStatus(wrzjh::GameData::kStatusPlaying)), 1);
    wrzjh::MSG_S_StatusPlay play = midHand(10);
    play.wMaxRounds = 20;
    ASSERT_EQ(feedOne(zjh::scenePlay(play)), 1);
    testsupport::runFrames(2, 0.0f);

    EXPECT_FALSE(scene->getTableChips().empty()) << "the bets lie on the table again";
    EXPECT_EQ(scene->getPotLabel()->getString(), "170");
    EXPECT_EQ(scene->getRoundLabel()->getString(), "轮数：3/20");
    ASSERT_NE(seatAt(2)->getCard(0), nullptr);
    EXPECT_TRUE(seatAt(2)->getCard(0)->isVisible());
    EXPECT_EQ(seatAt(3)->getState(), 6);
    EXPECT_EQ(bar()->getState(), Operate::kOwnTurn);
    // The player answers at once: a looked follow at multiple 2.
    const auto bets2 = only(tapped(bar()->followButton()), wrzjh::SUB_C_ADD_SCORE);
    ASSERT_EQ(bets2.size(), 1u);
    EXPECT_EQ(amountOf(bets2[0]), 40);
}

TEST_F(Table, BadMessagesLeaveTheTableUsable)
{
    atPrivateTable();
    dealt(fiveAtTheTable());
    // A bet cut short, a compare naming no seat, a look for a chair out of range.
    StandInReply cut = zjh::addScore(2, 1, 10, 1);
    cut.payload.resize(3);
    feedOne(cut);
    feedOne(zjh::compareCard(2, 7, 9, 9));
    feedOne(zjh::lookCard(11, hand("Ah Kh Qh")));
    testsupport::runFrames(2, 0.0f);
    // The table still plays: chair 1 follows and the own follow goes out.
    ASSERT_EQ(feedOne(zjh::addScore(2, 1, 10, 1)), 1);
    ASSERT_EQ(bar()->getState(), Operate::kOwnTurn);
    const auto bets = only(tapped(bar()->followButton()), wrzjh::SUB_C_ADD_SCORE);
    ASSERT_EQ(bets.size(), 1u);
    EXPECT_EQ(amountOf(bets[0]), 10);
}

} // namespace
} // namespace zjhui
