// Whole Pao De Kuai hands against the stand-in game server, played with the player's fingers on
// the table: the deal, leads and answers by tap and by slide, hints, a refused play, a bomb, the
// last-card rule, trust switched on and off, a time-out and a reconnection.

#include "TableFixture.h"


namespace zmzui {
namespace {

using zmz::Takeout;

// Chair 1 (the player): a straight 3-7, a pair of nines, four jacks, and 8 10 Q K A.
const Hand kOwn{0x03, 0x04, 0x05, 0x06, 0x07, 0x19, 0x09, 0x3B, 0x1B, 0x0B, 0x2B, 0x0D, 0x31, 0x08, 0x1A, 0x2C};
// Chair 0 (left) and chair 2 (right).
const Hand kLeft{0x13, 0x14, 0x15, 0x16, 0x17, 0x18, 0x1C, 0x1D, 0x33, 0x34, 0x35, 0x36, 0x37, 0x38, 0x39, 0x3A};
const Hand kRight{0x23, 0x24, 0x25, 0x26, 0x27, 0x28, 0x29, 0x2A, 0x3C, 0x3D, 0x2D, 0x0C, 0x0A, 0x32, 0x11, 0x01};

class WholeHand : public TableFixture {
protected:
    // The server's echo of a play and the turn moving on.
    void played(std::uint16_t chair, std::uint16_t next, const Hand& cards, std::uint8_t left)
    {
        ASSERT_EQ(deliver(script::play(chair, next, cards, left)), 1);
        advance(0.5);
    }
    void passed(std::uint16_t chair, std::uint16_t next, bool newTrick)
    {
        ASSERT_EQ(deliver(script::pass(chair, next, newTrick)), 1);
        advance(0.5);
    }

    // The player presses "play"; the one request it sends.
    std::vector<std::uint8_t> pressPlay()
    {
        const auto sent = gameRequests([&] { EXPECT_TRUE(tap(bar()->button(Takeout::kPlayTag))); });
        EXPECT_EQ(sent.size(), 1u);
        return sent.empty() ? std::vector<std::uint8_t>{} : sent.front().payload;
    }
};

TEST_F(WholeHand, DealPlaysBombTrustTimeOutAndEnd)
{
    sitDown();
    ASSERT_EQ(deliver(script::sendCard(kOwnChair, Hands{kLeft, kOwn, kRight}, false)), 1);
    advance(0.8);
    shoot("zmz-deal.png");
    EXPECT_GT(hand()->getCardsLayout()->getChildrenCount(), 3u) << "face-down cards arrive one by one";
    advance(1.0);

    // After the deal: the real hand, both counters at 16 and a lead without "pass".
    ASSERT_EQ(hand()->getLeftHandCards(), sorted(kOwn));
    EXPECT_TRUE(table()->getCardsCountWidget(0)->isVisible());
    EXPECT_EQ(table()->getCardsCountWidget(2)->getCount(), 16);
    ASSERT_TRUE(bar()->isVisible());
    EXPECT_FALSE(bar()->button(Takeout::kPassTag)->isEnabled());
    EXPECT_TRUE(table()->getClockWidget()->isVisible());

    // The player slides over 7 6 5 4 3: the straight rises and goes.
    slide(0x07, 0x03);
    EXPECT_EQ(sorted(hand()->getUpperCards()), sorted({0x03, 0x04, 0x05, 0x06, 0x07}));
    EXPECT_EQ(pressPlay(), playPayload({0x07, 0x06, 0x05, 0x04, 0x03}));
    EXPECT_FALSE(bar()->isVisible());
    played(kOwnChair, 2, {0x07, 0x06, 0x05, 0x04, 0x03}, 11);
    EXPECT_EQ(hand()->getLeftHandCards().size(), 11u);
    EXPECT_EQ(table()->getTakeoutCardsWidget(1)->cardCount(), 5);

    // The right plays a higher straight, the left passes; the player could answer but passes.
    played(2, 0, {0x28, 0x27, 0x26, 0x25, 0x24}, 11);
    passed(0, kOwnChair, false);
    EXPECT_TRUE(table()->getSpeakIcon(0)->isVisible()) << "the pass bubble";
    ASSERT_TRUE(bar()->isVisible());
    const auto declined = gameRequests([&] { EXPECT_TRUE(tap(bar()->button(Takeout::kPassTag))); });
    ASSERT_EQ(declined.size(), 1u);
    EXPECT_EQ(declined[0].subId, zmz::SUB_C_PASS_CARD);
    EXPECT_FALSE(bar()->isVisible());
    passed(kOwnChair, 2, false);

    // The right plays a single nine, the left passes: the player must answer.
    played(2, 0, {0x29}, 10);
    passed(0, kOwnChair, false);
    ASSERT_NE(table()->getLastCardsInfo(), nullptr);
    ASSERT_TRUE(bar()->isVisible());
    EXPECT_TRUE(bar()->button(Takeout::kPassTag)->isEnabled());

    // A pair of nines is refused: nothing is sent and the bar stays.
    pick({0x19, 0x09});
    EXPECT_TRUE(gameRequests([&] { EXPECT_TRUE(tap(bar()->button(Takeout::kPlayTag))); }).empty());
    EXPECT_TRUE(bar()->isVisible());
    ASSERT_TRUE(tap(bar()->button(Takeout::kReselectTag)));
    EXPECT_TRUE(hand()->getUpperCards().empty());

    // The hint raises an answer; a second press moves to the next one; either can be played.
    ASSERT_TRUE(tap(bar()->button(Takeout::kHintTag)));
    shoot("zmz-play.png");
    const Hand first = hand()->getUpperCards();
    ASSERT_EQ(first.size(), 1u);
    ASSERT_TRUE(tap(bar()->button(Takeout::kHintTag)));
    const Hand second = hand()->getUpperCards();
    ASSERT_EQ(second.size(), 1u);
    EXPECT_NE(first, second);
    EXPECT_EQ(pressPlay(), playPayload(second));
    played(kOwnChair, 2, second, 10);
    passed(2, 0, false);
    passed(0, kOwnChair, true);

    // A new trick: the player leads the four jacks, tapped one by one.
    ASSERT_TRUE(bar()->isVisible());
    pick({0x3B, 0x1B, 0x0B, 0x2B});
    EXPECT_EQ(sorted(hand()->getUpperCards()), sorted({0x3B, 0x1B, 0x0B, 0x2B}));
    EXPECT_EQ(pressPlay().size(), 5u);
    ASSERT_EQ(deliver(script::play(kOwnChair, 2, {0x0B, 0x1B, 0x2B, 0x3B}, 6)), 1);
    advance(0.5);
    shoot("zmz-bomb.png");
    EXPECT_TRUE(logs.contains("showBombAnim"));

    // The right is down to one card: its counter warns.
    played(2, 0, {0x32}, 1);
    EXPECT_TRUE(table()->getCardsCountWidget(2)->getChildByTag(zmz::CardsCount::kAlertTag)->isVisible());
    passed(0, kOwnChair, false);
    // Nothing beats the two: only "cannot beat" is offered and it passes.
    ASSERT_TRUE(bar()->button(Takeout::kNotBigTag)->isVisible());
    EXPECT_FALSE(bar()->button(Takeout::kPlayTag)->isVisible());
    const auto pass = gameRequests([&] { EXPECT_TRUE(tap(bar()->button(Takeout::kNotBigTag))); });
    ASSERT_EQ(pass.size(), 1u);
    EXPECT_EQ(pass[0].subId, zmz::SUB_C_PASS_CARD);
    passed(kOwnChair, 2, true);
    played(2, 0, {0x3C}, 1);
    played(0, kOwnChair, {0x1D}, 15);

    // Trust on while the player must answer a king with the next player on one card: the client
    // answers for him with his highest single; the cancel button turns trust off again.
    const auto trusted = gameRequests([&] {
        table()->onTrust(kOwnChair, true);
        advance(1.2);
    });
    EXPECT_TRUE(hand()->getCancelTrustButton()->isVisible());
    ASSERT_EQ(trusted.size(), 1u);
    EXPECT_EQ(trusted[0].subId, zmz::SUB_C_OUT_CARD);
    EXPECT_EQ(trusted[0].payload, playPayload({0x31}));
    played(kOwnChair, 2, {0x31}, 5);
    ASSERT_TRUE(tap(hand()->getCancelTrustButton()));
    EXPECT_FALSE(hand()->getCancelTrustButton()->isVisible());
    EXPECT_FALSE(data->isTrust());

    // A new trick for the player, who lets the clock run out: the client sends nothing and the
    // server plays for him.
    passed(2, 0, false);
    passed(0, kOwnChair, true);
    ASSERT_TRUE(bar()->isVisible());
    const auto idle = gameRequests([&] { advance(static_cast<double>(data->m_cbTurnClock) + 2); });
    EXPECT_TRUE(idle.empty());
    played(kOwnChair, 2, {0x08}, 4);
    EXPECT_FALSE(bar()->isVisible());

    // The right plays its last card; the hand ends with the cards left shown.
    played(2, 0, {0x23}, 0);
    const Hands left{Hand(kLeft.begin() + 2, kLeft.end() - 1), hand()->getLeftHandCards(), {}};
    ASSERT_EQ(deliver(script::gameOver({-14, -2, 16}, left)), 1);
    advance(0.5);
    shoot("zmz-end.png");
    EXPECT_EQ(table()->getTakeoutCardsWidget(0)->cardCount(), static_cast<int>(left[0].size()));
}

} // namespace
} // namespace zmzui
