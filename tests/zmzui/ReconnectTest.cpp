// A table re-entered in the middle of a hand: the scene record redraws the hand, the counters and
// the play to beat, and the player answers with his fingers; restored trust plays by itself; and
// a valid answer the hint does not find can still be played.

#include "TableFixture.h"

#include "zmz/LordUtil.h"

namespace zmzui {
namespace {

using zmz::Takeout;

class Reconnect : public TableFixture {
protected:
    // Back at the table: the left (chair 0) played `last`, and it is the player's turn.
    void backInPlay(const Hand& own, const Hand& last, bool trust)
    {
        sitDown(USER_STATUS_PLAYING);
        Hands hands{Hand{0x33, 0x34, 0x35, 0x36, 0x37, 0x38}, own, Hand{0x23, 0x24, 0x25, 0x26, 0x27}};
        ASSERT_EQ(deliver(steps::gameStatus(zmz::LordData::kStatusPlay)), 1);
        ASSERT_EQ(deliver(script::scenePlay(1, 0, kOwnChair, hands, last, trust ? kOwnChair : 255, false)), 1);
        testsupport::runFrames(1, 0.0f);
    }
};

TEST_F(Reconnect, RedrawsTheHandAndTakesAnAnswer)
{
    backInPlay({0x0D, 0x1C, 0x0B, 0x1A, 0x09, 0x08, 0x17, 0x05}, {0x14, 0x04}, false);
    EXPECT_EQ(hand()->getLeftHandCards().size(), 8u);
    EXPECT_EQ(hand()->getCardsLayout()->getChildrenCount(), 8u);
    EXPECT_EQ(table()->getCardsCountWidget(0)->getCount(), 6);
    EXPECT_EQ(table()->getCardsCountWidget(2)->getCount(), 5);
    EXPECT_EQ(table()->getTakeoutCardsWidget(0)->cardCount(), 2);
    ASSERT_NE(table()->getLastCardsInfo(), nullptr);
    ASSERT_TRUE(bar()->isVisible());
    // No pair beats the fours: "cannot beat" only.
    EXPECT_TRUE(bar()->button(Takeout::kNotBigTag)->isVisible());

    // A slide over 7 to K (no combination of its own) picks the straight in it.
    slide(0x0D, 0x17);
    EXPECT_EQ(sorted(hand()->getUpperCards()), sorted({0x0D, 0x1C, 0x0B, 0x1A, 0x09, 0x08, 0x17}));
    // Sliding back over the raised cards lowers them.
    slide(0x09, 0x17);
    EXPECT_EQ(sorted(hand()->getUpperCards()), sorted({0x0D, 0x1C, 0x0B, 0x1A}));
}

TEST_F(Reconnect, RestoredTrustPlaysTheTurnItself)
{
    backInPlay({0x0D, 0x1C, 0x0B, 0x05}, {0x14}, true);
    EXPECT_FALSE(bar()->isVisible());
    const auto sent = gameRequests([&] { advance(1.2); });
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0].subId, zmz::SUB_C_OUT_CARD);
    ASSERT_EQ(sent[0].payload.size(), 2u);
    EXPECT_EQ(sent[0].payload[1], 0x05) << "the lowest single above the four";
}

// The hint keeps back the two jokers against a four, but they beat it: "play" is offered.
TEST_F(Reconnect, AValidAnswerTheHintMissesCanBePlayed)
{
    backInPlay({0x4F, 0x4E, 0x0D, 0x05}, {0x03, 0x13, 0x23, 0x33}, false);
    bool canPass = true;
    const zmz::FoundCards hint = zmz::LordUtil::prompt(data->getHandCards(), table()->getLastCardsInfo(), {}, canPass, 5);
    EXPECT_TRUE(!hint || hint->empty()) << "the hint as written finds nothing";
    ASSERT_TRUE(bar()->isVisible());
    ASSERT_TRUE(bar()->button(Takeout::kPlayTag)->isVisible());
    EXPECT_TRUE(bar()->button(Takeout::kPlayTag)->isEnabled());
    pick({0x4F, 0x4E});
    const auto sent = gameRequests([&] { EXPECT_TRUE(tap(bar()->button(Takeout::kPlayTag))); });
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0].payload, playPayload({0x4F, 0x4E}));
}

} // namespace
} // namespace zmzui
