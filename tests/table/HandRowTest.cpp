// The kit's own hand through a small game of its own (cards 1-40 by their byte, highest first,
// and rule answers the test sets): the layout by the visible width, tap and slide picking
// through the real touch dispatch, raised cards, and the locked hand.

#include "table/HandRow.h"

#include "support/ScreenFixture.h"
#include "support/TouchDriver.h"
#include "support/UiHelpers.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace {

using table::HandRow;
using CardList = HandRow::CardList;

const table::CardPictures& pictures()
{
    // Built on the first call and kept until the program ends, so the address put into each hand's
    // look stays valid from test to test.
    static const table::CardPictures art(table::CardArt{
        [](int color, int value) { return "ddz/poker/" + std::to_string(color * 16 + value) + ".png"; }, "ddz/poker/back.png", {}});
    return art;
}

void highestFirst(CardList& cards)
{
    std::sort(cards.begin(), cards.end(), std::greater<>());
}

// The game's hand: its rule answers are what the test sets.
class FakeHand : public HandRow {
public:
    static FakeHand* create()
    {
        auto* hand = new FakeHand();
        Look look;
        look.pictures = &pictures();
        look.sort = &highestFirst;
        look.selectedMark = "ddz/poker/selected.png";
        look.cancelTrustNormal = "ddz/lord/cancel_trust.png";
        look.cancelTrustPressed = "ddz/lord/cancel_trust.png";
        look.lordFlag = "ddz/lord/flag.png";
        hand->initWithLook(look);
        hand->autorelease();
        return hand;
    }
    using HandRow::longestOf;

    // Combinations the game would play, each matched whole and in order. Cards 12, 11, 10 swiped
    // with 2 raised are found only as {12, 11, 10, 2}.
    std::vector<CardList> playable;
    bool kickers = false;
    std::optional<CardList> chain;
    int cancelled = 0;

protected:
    bool sweptOverRaised(const CardList& raised, const CardList& swiped) const override
    {
        // One shared value is enough. With 11, 10 and 3 raised, a swipe over 12, 11, 10 meets 11
        // and answers true.
        return std::any_of(swiped.begin(), swiped.end(), [&](Card c) { return std::find(raised.begin(), raised.end(), c) != raised.end(); });
    }
    bool isPlayable(const CardList& cards) const override
    {
        return std::find(playable.begin(), playable.end(), cards) != playable.end();
    }
    bool takesKickers(const CardList& /*raised*/) const override { return kickers; }
    std::optional<CardList> longestChainIn(const CardList& /*swiped*/) const override { return chain; }
    void onCancelTrust() override { ++cancelled; }
};

CardList run(int from, int to) // highest first
{
    CardList cards;
    // Index i holds card to - i, which is how the tests turn a place into a value: in run(1, 10)
    // index 2 is card 8. With from above to, the list is empty.
    for (int c = to; c >= from; --c) {
        cards.push_back(static_cast<HandRow::Card>(c));
    }
    return cards;
}

class HandRowTest : public testsupport::ScreenFixture {
protected:
    void SetUp() override
    {
        ScreenFixture::SetUp();
        hand = FakeHand::create();
        show(hand);
    }
    engine::Vec2 cardPoint(int index) const
    {
        // Aims at the middle of the strip that the next card leaves uncovered, not at the middle
        // of the card. With 17 cards the start is 182 and the margin 50, so index 2 is touched at
        // x 307. Both values are read from the hand at the time of the call, so setCards must come
        // first.
        return {hand->getStartX() + static_cast<float>(index) * hand->getMargin() + hand->getMargin() / 2, hand->getCardY() + 120};
    }
    void slide(int from, int to)
    {
        testsupport::TouchDriver finger;
        ASSERT_TRUE(finger.began(cardPoint(from)));
        // Just three points are visited, so the hand has to fill in the cards between: from 2 to 5
        // the finger stops at 2, 3 and 5, and the tests still expect index 4 to be taken.
        finger.moved(cardPoint((from + to) / 2));
        finger.moved(cardPoint(to));
        finger.ended(cardPoint(to));
    }
    void tap(int index) { testsupport::TouchDriver().tap(cardPoint(index)); }
    CardList raised() const
    {
        CardList cards = hand->getUpperCards();
        highestFirst(cards);
        return cards;
    }

    FakeHand* hand = nullptr;
};

TEST_F(HandRowTest, TheHandIsCentredAndCloserWhenItWouldNotFitTheVisibleWidth)
{
    // The row is 116 + (count - 1) * margin wide and is centred in the rest. 17 cards take 916,
    // which leaves 182 on each side. 25 cards would need 1316 at margin 50, so the margin falls to
    // 1164 / 24 rounded down, 48; the row is then 1268 wide and starts at 6.
    struct Case {
        int count;
        float margin;
        float startX;
    };
    // 1280 wide, cards 116 wide, 50 apart while they fit.
    for (const Case& c : {Case{1, 50, 582}, Case{17, 50, 182}, Case{24, 50, 7}, Case{25, 48, 6}, Case{30, 40, 2}}) {
        hand->setCards(run(1, c.count));
        EXPECT_EQ(hand->getMargin(), c.margin) << c.count << " cards";
        EXPECT_EQ(hand->getStartX(), c.startX) << c.count << " cards";
        ASSERT_NE(hand->cardAt(c.count - 1), nullptr);
        const float right = hand->cardAt(c.count - 1)->getPositionX() + 116;
        EXPECT_LE(right, 1280) << "the last card stays on the screen";
        EXPECT_EQ(hand->getTouchRect().size.width, right - hand->getStartX());
    }
    hand->setCards({3, 9, 5});
    EXPECT_EQ(hand->getLeftHandCards(), (CardList{9, 5, 3})) << "the game's order";
    EXPECT_EQ(hand->cardAt(0)->getTag(), 9);
}

TEST_F(HandRowTest, ATapRaisesOrLowersOneCardAndTwoAtATimeGoTogether)
{
    hand->setCards(run(1, 10)); // 10 .. 1
    int sounds = 0;
    hand->setTouchSound([&] { ++sounds; });
    tap(2);
    EXPECT_EQ(raised(), (CardList{8}));
    EXPECT_EQ(sounds, 1);
    tap(2);
    EXPECT_TRUE(raised().empty());

    tap(4);
    {
        testsupport::TouchDriver finger;
        finger.began(cardPoint(4));
        finger.moved(cardPoint(5));
        EXPECT_EQ(hand->getSelectedCards(), (CardList{6, 5})) << "the touched cards are marked while touching";
        finger.ended(cardPoint(5));
    }
    // Card 6 was up before this slide and stays up, though sweptOverRaised would answer true for
    // it. Two cards follow a rule of their own: they go down if both are up, otherwise both go up.
    EXPECT_EQ(raised(), (CardList{6, 5})) << "two cards, not both raised: both go up";
    EXPECT_TRUE(hand->getSelectedCards().empty()) << "the marks go with the finger";
    testsupport::TouchDriver().drag(cardPoint(5), cardPoint(4), 2);
    EXPECT_TRUE(raised().empty()) << "both raised: both come down, whichever way the finger went";
}

TEST_F(HandRowTest, ATouchBesideTheCardsOrOnAnEmptyHandIsNotTaken)
{
    hand->setCards(run(1, 5));
    testsupport::TouchDriver finger;
    EXPECT_FALSE(finger.began({hand->getStartX() - 20, hand->getCardY() + 100}));
    // Five cards run from 482 to 798, so x 640 is over them and the height alone refuses this
    // touch. The same x is used below, where the hand is empty.
    EXPECT_FALSE(finger.began({640, hand->getCardY() + 200})) << "above the touch area";
    hand->setCards({});
    EXPECT_FALSE(finger.began({640, hand->getCardY() + 100}));
}

struct SlideCase {
    const char* what;
    CardList before; // raised before the slide
    std::vector<CardList> playable;
    bool kickers;
    std::optional<CardList> chain;
    int from;
    int to;
    CardList after;
};

// GoogleTest finds this by its argument type and prints the description of a case in place of its
// raw bytes.
void PrintTo(const SlideCase& c, std::ostream* os)
{
    *os << c.what;
}

class HandRowSlides : public HandRowTest, public ::testing::WithParamInterface<SlideCase> {};

TEST_P(HandRowSlides, ASlideRaisesWhatTheGamesRulesMakeOfIt)
{
    const SlideCase& c = GetParam();
    hand->setCards(run(1, 12)); // index i holds card 12 - i
    // Raises cards of the hand just dealt, so it has to follow setCards.
    hand->setUpperCards(c.before);
    hand->playable = c.playable;
    hand->kickers = c.kickers;
    hand->chain = c.chain;
    slide(c.from, c.to);
    EXPECT_EQ(raised(), c.after);
}

// In the chain case 2 to 8 sweeps cards 10 down to 4; the chain raises 9 to 5, and 10 and 4 stay
// down. Two cases set a chain that must be ignored: {9, 8} because the four swiped cards play as
// they are, and {11} because three cards are too few to ask for one.
INSTANTIATE_TEST_SUITE_P(
    Rules, HandRowSlides,
    ::testing::Values(
        SlideCase{"three swiped cards of no combination stay as swiped", {}, {}, false, std::nullopt, 0, 2, {12, 11, 10}},
        SlideCase{"a slide over raised cards lowers them", {11, 10, 3}, {}, false, std::nullopt, 0, 2, {3}},
        SlideCase{"swiped and raised that play together", {2}, {{12, 11, 10, 2}}, false, std::nullopt, 0, 2, {12, 11, 10, 2}},
        SlideCase{"raised cards waiting for kickers take the swiped", {2, 1}, {}, true, std::nullopt, 0, 2, {12, 11, 10, 2, 1}},
        SlideCase{"four or more of no combination: the game's chain", {}, {}, false, CardList{9, 8, 7, 6, 5}, 2, 8, {9, 8, 7, 6, 5}},
        SlideCase{"four or more that play stay as swiped", {}, {{10, 9, 8, 7}}, false, CardList{9, 8}, 2, 5, {10, 9, 8, 7}},
        SlideCase{"three cards ask for no chain", {}, {}, false, CardList{11}, 0, 2, {12, 11, 10}},
        SlideCase{"no chain among them leaves the swiped", {}, {}, false, std::nullopt, 3, 9, {9, 8, 7, 6, 5, 4, 3}}));

TEST(HandRowChains, TheLongestOfStraightPairsAndTriplesWithTheirLeastLengths)
{
    using Finder = std::optional<CardList> (*)(const CardList&);
    const Finder none = [](const CardList&) -> std::optional<CardList> { return std::nullopt; };
    const Finder four = [](const CardList&) -> std::optional<CardList> { return CardList{1, 2, 3, 4}; };
    const Finder five = [](const CardList&) -> std::optional<CardList> { return CardList{1, 2, 3, 4, 5}; };
    const Finder six = [](const CardList&) -> std::optional<CardList> { return CardList{1, 1, 2, 2, 3, 3}; };
    struct Case {
        Finder straight, pairs, triples;
        std::optional<CardList> chain;
    };
    // Five cards are enough for a straight, while pairs and triples need six. A straight of five
    // is taken even when the other two offer six cards. A straight of four gives way to the pairs,
    // five cards of pairs give way to the triples, and answers of four, five and five give
    // nothing.
    for (const Case& c : {Case{five, six, six, CardList{1, 2, 3, 4, 5}}, Case{four, six, none, CardList{1, 1, 2, 2, 3, 3}},
                          Case{none, five, six, CardList{1, 1, 2, 2, 3, 3}}, Case{four, five, five, std::nullopt},
                          Case{none, none, none, std::nullopt}}) {
        EXPECT_EQ(FakeHand::longestOf({1, 2, 3}, c.straight, c.pairs, c.triples), c.chain);
    }
}

TEST_F(HandRowTest, RaisedCardsAreSetByListOnePerEntry)
{
    hand->setCards({7, 7, 5, 3});
    hand->setUpperCards({7, 3, 9});
    EXPECT_EQ(raised(), (CardList{7, 3})) << "one entry raises one card; a card not held raises none";
    EXPECT_TRUE(hand->isRaised(0));
    EXPECT_FALSE(hand->isRaised(1));
    hand->setUpperCards({7, 7});
    EXPECT_EQ(raised(), (CardList{7, 7}));
    hand->resetUpperCards();
    EXPECT_TRUE(raised().empty());
    // Takes out one card per entry: one 7 goes and the other stays, and the layout is left with
    // one node for each remaining card.
    hand->takeoutCards({7, 3});
    EXPECT_EQ(hand->getLeftHandCards(), (CardList{7, 5}));
    EXPECT_EQ(hand->getCardsLayout()->getChildrenCount(), 2u);
}

TEST_F(HandRowTest, ALockedHandTakesNoTouchUntilItsCancelButton)
{
    hand->setCards(run(1, 6));
    hand->setTrust(true);
    EXPECT_TRUE(hand->getCancelTrustButton()->isVisible());
    EXPECT_EQ(hand->getSelectedCards().size(), 6u) << "the locked hand is shaded whole";
    tap(1);
    EXPECT_TRUE(raised().empty());

    hand->setCards(run(1, 8));
    EXPECT_EQ(hand->getSelectedCards().size(), 8u) << "new cards come shaded while locked";
    // Stops the test if the button can't be tapped, because the checks below need the lock to be
    // gone.
    ASSERT_TRUE(testsupport::tapWidget(hand->getCancelTrustButton()));
    EXPECT_FALSE(hand->isTrust());
    EXPECT_EQ(hand->cancelled, 1);
    EXPECT_FALSE(hand->getCancelTrustButton()->isVisible());
    EXPECT_TRUE(hand->getSelectedCards().empty());
    tap(1);
    EXPECT_EQ(raised(), (CardList{7}));
}

TEST_F(HandRowTest, TheBankersFlagSitsOnTheLastCardOnly)
{
    hand->setLord(true);
    hand->setCards(run(1, 4));
    for (int i = 0; i < 4; ++i) {
        // A card without the flag has one child node and the flag adds a second, so the count
        // shows where the flag sits.
        EXPECT_EQ(hand->cardAt(i)->getChildrenCount(), i == 3 ? 2u : 1u) << "card " << i;
    }
}

} // namespace
