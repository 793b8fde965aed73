// The Pao De Kuai table's widgets on their own: the hand's layout and its automatic lead, the
// slide's test for raised cards, the turn bar's masks and the card counter's warning.

#include "support/FrameDriver.h"
#include "support/UiHelpers.h"

#include "zmz/ui/CardsCount.h"
#include "zmz/ui/Clock.h"
#include "zmz/ui/HandCards.h"
#include "zmz/ui/PlayerInfo.h"
#include "zmz/ui/Takeout.h"
#include "zmz/ui/TakeoutCards.h"
#include "engine/ui/Button.h"

#include "core/VisibleRect.h"

#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"

#include <gtest/gtest.h>

namespace zmzui {
namespace {

using zmz::CardList;
using zmz::HandCards;
using zmz::Takeout;

// Puts each widget under test into a bare scene with no table behind it; the widgets that take an
// owner are created with a null one. What a test reads back is therefore the result of its own
// calls.
class Widgets : public ::testing::Test {
protected:
    void SetUp() override
    {
        testsupport::openDesignScreen();
        engine::Director::getInstance()->runWithScene(engine::Scene::create());
    }
    // Hangs the widget on the running scene and steps one frame before handing the same pointer
    // back, so a create call can be wrapped in place.
    template <typename W> W* shown(W* widget)
    {
        engine::Director::getInstance()->getRunningScene()->addChild(widget);
        testsupport::runFrames(1);
        return widget;
    }
};

// Sixteen cards make fifteen gaps and one full card width: 15 * 50 + 116 = 866. Centred on 1280
// that leaves (1280 - 866) / 2 = 207 on the left. On 854 the row would not fit, so the gap drops
// to 738 / 15 = 49 in whole pixels.
TEST_F(Widgets, TheHandIsCentredAndNarrowsOnASmallScreen)
{
    HandCards* hand = shown(HandCards::create(nullptr));
    const CardList sixteen{0x03, 0x04, 0x05, 0x06, 0x07, 0x19, 0x09, 0x3B, 0x1B, 0x0B, 0x2B, 0x0D, 0x31, 0x08, 0x1A, 0x2C};
    hand->setCards(sixteen);
    EXPECT_EQ(hand->getMargin(), 50);
    EXPECT_EQ(hand->getStartX(), 207);
    VisibleRect::lazyInit();
    hand->remagin();
    EXPECT_EQ(hand->getMargin(), (854 - 116) / 15);
    EXPECT_GE(hand->getStartX(), 0);
    // VisibleRect is shared by all the tests in the process, so the wide measure has to be put
    // back here or later tests would lay out for the small screen.
    VisibleRect::lazyInit_1280();
}

TEST_F(Widgets, TheAutomaticLeadTakesTheLowestGroupShapedByTheNextCount)
{
    // One hand, the number of cards the next player holds, and the lead expected; the low four
    // bits of a card are its rank, so 0x05 and 0x15 pair up.
    struct Case {
        CardList hand;
        int nextCount;
        CardList lead;
    } cases[] = {
        {{0x0D, 0x09, 0x05, 0x15}, 5, {0x05, 0x15}},          // a pair
        {{0x0D, 0x09, 0x05, 0x15}, 2, {0x15}},                // one of it before two cards
        {{0x0D, 0x09, 0x05}, 1, {0x0D}},                      // the highest single before one card
        {{0x0D, 0x09, 0x05, 0x15, 0x25}, 5, {0x05, 0x15, 0x25, 0x09}}, // a triple takes a kicker
        {{0x07, 0x17, 0x27, 0x37, 0x0D}, 5, {0x07, 0x17, 0x27, 0x37}}, // a four goes as a bomb
    };
    HandCards* hand = shown(HandCards::create(nullptr));
    for (const Case& c : cases) {
        hand->setCards(c.hand);
        unsigned char buf[16] = {};
        // The cards go into the caller's buffer and the count comes back. Both lists are sorted
        // afterwards because the order of the cards within a lead is not being tested.
        const int n = hand->getLastestCard(buf, c.nextCount);
        CardList lead(buf, buf + n);
        CardList expected = c.lead;
        zmz::sortCards(lead);
        zmz::sortCards(expected);
        EXPECT_EQ(lead, expected) << "next count " << c.nextCount;
    }
    hand->setCards({});
    // A fresh zeroed buffer, so that a first byte still at 0 shows nothing was written.
    unsigned char buf[16] = {};
    EXPECT_EQ(hand->getLastestCard(buf, 5), 1) << "an empty hand leaves the buffer alone";
    EXPECT_EQ(buf[0], 0);
}

// The first list holds the raised cards, the second those the finger passed. The two mixed slides
// differ in their last card, raised in one and not in the other, so a test of the end card alone
// would fail here. An empty slide counts as false, and a null raised list as true.
TEST_F(Widgets, ASlideCountsAsOverRaisedCardsOnlyWhenAllOfThemAre)
{
    const CardList raised{0x05, 0x06, 0x07};
    const CardList inside{0x06, 0x05};
    const CardList across{0x08, 0x07, 0x06, 0x03}; // its last card is not raised, others are
    const CardList endsOnRaised{0x0A, 0x09, 0x07};
    EXPECT_TRUE(HandCards::containsAll(&raised, &inside));
    EXPECT_FALSE(HandCards::containsAll(&raised, &across));
    EXPECT_FALSE(HandCards::containsAll(&raised, &endsOnRaised));
    const CardList none;
    EXPECT_FALSE(HandCards::containsAll(&raised, &none));
    EXPECT_TRUE(HandCards::containsAll(nullptr, &inside));
}

TEST_F(Widgets, TheTurnBarShowsWhatTheMaskOffers)
{
    Takeout* bar = shown(Takeout::create(nullptr));
    // 14 is 8 + 4 + 2: bit 1 is missing and "pass" is greyed out, though the bar itself shows. 16
    // stands apart and swaps the four usual buttons for the single "cannot beat" one.
    bar->setTakeout(14, false);
    EXPECT_TRUE(bar->isVisible());
    EXPECT_FALSE(bar->button(Takeout::kPassTag)->isEnabled());
    EXPECT_TRUE(bar->button(Takeout::kPlayTag)->isEnabled());
    EXPECT_FALSE(bar->button(Takeout::kNotBigTag)->isVisible());
    bar->setTakeout(16, false);
    EXPECT_TRUE(bar->button(Takeout::kNotBigTag)->isVisible());
    for (int tag : {Takeout::kPassTag, Takeout::kReselectTag, Takeout::kHintTag, Takeout::kPlayTag}) {
        EXPECT_FALSE(bar->button(tag)->isVisible()) << tag;
    }
    // Hidden by hand first, so the check proves that the call with the replay flag does not bring
    // the bar back, even with all four low bits set.
    bar->setVisible(false);
    bar->setTakeout(15, true);
    EXPECT_FALSE(bar->isVisible()) << "a replay keeps the bar hidden";
}

// The alert and its pulse are separate: at two cards both are on, at three both are off, and at
// zero the alert shows without the pulse. Passing through three also checks that the running
// action is really stopped, not just hidden.
TEST_F(Widgets, TheCounterWarnsFromTwoCardsAndStopsAgain)
{
    zmz::CardsCount* counter = shown(zmz::CardsCount::create(2));
    auto* alert = counter->getChildByTag(zmz::CardsCount::kAlertTag);
    counter->setCount(2);
    EXPECT_TRUE(alert->isVisible());
    EXPECT_EQ(alert->getNumberOfRunningActions(), 1u);
    counter->setCount(3);
    EXPECT_FALSE(alert->isVisible());
    EXPECT_EQ(alert->getNumberOfRunningActions(), 0u);
    counter->setCount(0);
    EXPECT_TRUE(alert->isVisible());
    EXPECT_EQ(alert->getNumberOfRunningActions(), 0u) << "none left: no pulse";
}

} // namespace
} // namespace zmzui
