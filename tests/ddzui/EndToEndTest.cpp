// Whole hands against the stand-in game server: its messages reach the controller over the real
// transport, the controller drives the table, and the player's bids, plays and passes are taps
// on the table's widgets. Every request the script awaits must arrive with its exact bytes.

#include "EndToEndFixture.h"

namespace ddzui {
namespace {

TEST_F(EndToEnd, TheLandlordPlaysASpringWithTaps)
{
    seatedAtTable(0);
    LordScript lord(server, ddztest::kTable, 0);
    const LordScript::Deal deal = LordScript::springDeal(0);
    play(lord, lord.springHand(deal, 0));
    EXPECT_GT(actions, 5);
    advance(0.5);
    LordScene* scene = table();
    EXPECT_TRUE(scene->getHandCardsWidget()->getLeftHandCards().empty());
    EXPECT_TRUE(scene->getPlayerPanel(1)->getRoleMark()->isVisible());
    EXPECT_EQ(scene->getTopMenu()->getHolder()->getChildrenCount(), 3u) << "the bottom cards were shown";
}

TEST_F(EndToEnd, AFarmerBidsAndPlaysWithTaps)
{
    seatedAtTable(0);
    LordScript lord(server, ddztest::kTable, 0);
    // The player bids first (1); the deal must let him (no two jokers, no four twos).
    const LordScript::Deal deal = LordScript::shuffledDeal(7);
    play(lord, lord.ordinaryHand(deal, 0));
    EXPECT_EQ(actions, 2) << "a bid and a play";
    LordScene* scene = table();
    EXPECT_TRUE(scene->getHandCardsWidget()->getLeftHandCards().empty()) << "the end of the hand takes the hand";
    EXPECT_FALSE(scene->getTakeoutWidget()->isVisible());
    // The others' cards are laid open on their rows.
    EXPECT_EQ(scene->getTakeoutRow(2)->cardCount(), 17);
    EXPECT_EQ(scene->getTakeoutRow(0)->cardCount(), 19);
}

TEST_F(EndToEnd, TheOwnBidTimesOutToADecline)
{
    seatedAtTable(0);
    const LordScript::Deal deal = LordScript::shuffledDeal(7);
    deliver(LordScript::gameStart(0, deal.hands[0]));
    advance(1.0);
    ASSERT_TRUE(table()->getCallScoreWidget()->isVisible());
    const auto sent = sentBy([&] { advance(21.5); });
    std::vector<std::vector<std::uint8_t>> bids;
    for (const testsupport::PeerFrame& frame : sent) {
        if (frame.mainId == ddz::SUB_C_CALL_SCORE.mainId && frame.subId == ddz::SUB_C_CALL_SCORE.subId) {
            bids.push_back(frame.payload);
        }
    }
    EXPECT_EQ(bids, std::vector<std::vector<std::uint8_t>>{{0}});
    EXPECT_FALSE(table()->getCallScoreWidget()->isVisible());
}

// Bids handled while the deal was still on screen: the after-deal step offers only what the
// bidding as it stands allows, or nothing once the landlord is chosen.
TEST_F(EndToEnd, TheAfterDealStepShowsTheBiddingAsItStandsNow)
{
    struct Case {
        const char* name;
        std::vector<testsupport::StandInReply> later; // after the deal, before its step ran
        bool panel;
        std::vector<bool> usable; // bids 1, 2, 3
    };
    const LordScript::Deal deal = LordScript::shuffledDeal(7);
    const std::vector<Case> cases = {
        {"two bids came round to the player", {LordScript::callScore(2, 1, 1, 1), LordScript::callScore(0, 2, 2, 2)}, true,
         {false, false, true}},
        {"the player is the landlord already",
         {LordScript::callScore(2, 1, 0, 0xFF), LordScript::callScore(0, 2, 0, 0xFF), LordScript::callScore(0xFFFF, 0, 3, 3),
          LordScript::landlord(0, 0, 3, deal.bottom)},
         false, {}},
    };
    seatedAtTable(0);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<testsupport::StandInReply> messages = {LordScript::gameStart(1, deal.hands[0])};
        messages.insert(messages.end(), c.later.begin(), c.later.end());
        deliver(messages);
        advance(0.5);
        ddz::CallScore* bid = table()->getCallScoreWidget();
        EXPECT_EQ(bid->isVisible(), c.panel);
        for (std::size_t i = 0; i < c.usable.size(); ++i) {
            EXPECT_EQ(bid->button(static_cast<int>(i) + 1)->isEnabled(), c.usable[i]) << "bid " << i + 1;
        }
        const int landlordCards = ddz::LordData::instance()->m_wLandlord == 0 ? 20 : 17;
        EXPECT_EQ(table()->getHandCardsWidget()->getLeftHandCards().size(), static_cast<std::size_t>(landlordCards));
        EXPECT_EQ(table()->getCardsCount(2)->getCount(), 17);
        table()->resetView();
        bid->setVisible(false);
    }
}

// A reconnection into a running hand redraws it: the hand, the landlord's marks, the bottom
// cards, the card counters and the play to beat, and the player can answer with a tap.
TEST_F(EndToEnd, AReconnectionRedrawsTheRunningHand)
{
    UserInfo::instance()->m_wTableID = INVALID_TABLE;
    LordScript lord(server, ddztest::kTable, 1);
    const LordScript::PlayScene scene{.landlord = 2,
                                      .current = 1,
                                      .callScore = 3,
                                      .lastChair = 2,
                                      .last = LordScript::cards("9"),
                                      .bottom = LordScript::cards("x 2 A"),
                                      .hand = LordScript::cards("3 4 5 6 7 8 9 T J Q"),
                                      .counts = {4, 10, 6}};
    lord.reconnectMidHand(testsupport::GameServerStandIn::config(1, 0), players(1), scene);
    SendMsg::sendRoomLoginReq(ddztest::kSelf);
    ASSERT_TRUE(server.waitForRequests(ROOM_LOGIN_REQUEST, 1));
    ASSERT_TRUE(lord.settle(pump()));
    advance(1.2);

    LordScene* table = this->table();
    ASSERT_NE(table, nullptr);
    EXPECT_EQ(table->getHandCardsWidget()->getLeftHandCards().size(), 10u);
    EXPECT_TRUE(table->getPlayerPanel(2)->getCrown()->isVisible()) << "chair 2 is the next seat and the landlord";
    EXPECT_EQ(table->getTopMenu()->getHolder()->getChildrenCount(), 3u);
    ASSERT_NE(table->getLastCardsInfo(), nullptr);
    ASSERT_TRUE(table->getTakeoutWidget()->isVisible());
    ASSERT_TRUE(table->getTakeoutWidget()->button(Takeout::kPlayTag)->isVisible());

    // The player answers the 9 with his queen.
    const auto sent = sentBy([&] {
        pick(table->getHandCardsWidget(), LordScript::cards("Q"));
        ASSERT_TRUE(testsupport::tapWidget(table->getTakeoutWidget()->button(Takeout::kPlayTag)));
    });
    ASSERT_FALSE(sent.empty());
    EXPECT_EQ(sent.back().subId, ddz::SUB_C_OUT_CARD.subId);
    EXPECT_EQ(sent.back().payload, (std::vector<std::uint8_t>{1, LordScript::cards("Q").front()}));
}

} // namespace
} // namespace ddzui
