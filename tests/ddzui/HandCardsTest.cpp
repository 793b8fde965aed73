// The own hand: layout by count, picking by tap and by slide through the real touch dispatch,
// trusteeship locking it, and the lowest group the client plays for the player.

#include "TableFixture.h"

#include "ddz/LordUtil.h"

#include <algorithm>

namespace ddzui {
namespace {

using ddz::CardList;
using ddz::HandCards;

class RecordingListener : public ddz::HandCardsListener {
public:
    void onHandCards(int event) override { events.push_back(event); }
    std::vector<int> events;
};

class Hand : public ScreenFixture {
protected:
    HandCards* makeHand(const std::string& text)
    {
        hand = HandCards::create(&listener);
        show(hand);
        hand->setCards(cards(text));
        return hand;
    }

    CardList raisedSorted() const
    {
        CardList raised = hand->getUpperCards();
        ddz::sortCards(raised);
        return raised;
    }

    static CardList sorted(const std::string& text)
    {
        CardList list = cards(text);
        ddz::sortCards(list);
        return list;
    }

    // Index in the hand of the first card of this rank (the hand is sorted highest first).
    int indexOf(const std::string& text) const
    {
        const ddz::Card card = cards(text).front();
        const CardList& list = hand->getLeftHandCards();
        return static_cast<int>(std::find(list.begin(), list.end(), card) - list.begin());
    }

    // Index of the last card of this rank.
    int lastIndexOf(const std::string& rank) const
    {
        const CardList& list = hand->getLeftHandCards();
        const int value = ddz::getCardValue(cards(rank).front());
        int last = -1;
        for (int i = 0; i < static_cast<int>(list.size()); ++i) {
            if (ddz::getCardValue(list[static_cast<std::size_t>(i)]) == value) {
                last = i;
            }
        }
        return last;
    }

    void swipe(int from, int to) { testsupport::TouchDriver().drag(cardPoint(hand, from), cardPoint(hand, to), 6); }

    RecordingListener listener;
    HandCards* hand = nullptr;
};

TEST_F(Hand, LaysOutByCount)
{
    struct Case {
        int count;
        float margin;
        float start;
    };
    for (const Case& c : {Case{17, 70, 12}, Case{20, 60, 2}, Case{1, 70, 572}}) {
        hand = HandCards::create(&listener);
        show(hand);
        CardList list;
        for (int i = 0; i < c.count; ++i) {
            list.push_back(static_cast<ddz::Card>((i % 4) * 16 + 1 + i % 13));
        }
        hand->setCards(list);
        SCOPED_TRACE(c.count);
        EXPECT_EQ(hand->getMargin(), c.margin);
        EXPECT_FLOAT_EQ(hand->getStartX(), c.start);
        ASSERT_EQ(hand->getCardsLayout()->getChildrenCount(), static_cast<std::size_t>(c.count));
        EXPECT_FLOAT_EQ(hand->cardAt(c.count - 1)->getPositionX(), c.start + static_cast<float>(c.count - 1) * c.margin);
        EXPECT_EQ(hand->cardAt(0)->getTextureFile().rfind("ddz/lord/card/", 0), 0u);
    }
}

// Every card of a hand of 1 to 20, and the landlord's mark on the last, lie inside the visible
// area, whatever the window's size.
TEST_F(Hand, TheWholeHandAndTheLandlordMarkAreOnScreenAtEveryCount)
{
    const auto inside = [](const engine::Node* node, const engine::Rect& visible) {
        const engine::Size size = node->getContentSize();
        const engine::Vec2 low = node->convertToWorldSpace({0, 0});
        const engine::Vec2 high = node->convertToWorldSpace({size.width, size.height});
        return low.x >= visible.getMinX() - 0.5f && high.x <= visible.getMaxX() + 0.5f && low.y >= visible.getMinY() - 0.5f &&
               high.y <= visible.getMaxY() + 0.5f;
    };
    for (const engine::Size frame : {engine::Size{1280, 800}, engine::Size{1920, 1080}, engine::Size{1024, 768},
                                     engine::Size{2340, 1080}}) {
        engine::Director::getInstance()->getOpenGLView()->setFrameSize(frame.width, frame.height);
        VisibleRect::lazyInit_1280();
        const engine::Rect visible = VisibleRect::getVisibleRect();
        for (int count = 1; count <= 20; ++count) {
            SCOPED_TRACE(testing::Message() << frame.width << "x" << frame.height << ", " << count << " cards");
            hand = HandCards::create(&listener);
            hand->setPosition(VisibleRect::left().x, VisibleRect::bottom().y);
            show(hand);
            CardList list;
            for (int i = 0; i < count; ++i) {
                list.push_back(static_cast<ddz::Card>((i % 4) * 16 + 1 + i % 13));
            }
            hand->setLord(true);
            hand->setCards(list);
            for (int i = 0; i < count; ++i) {
                EXPECT_TRUE(inside(hand->cardAt(i), visible)) << "card " << i;
            }
            engine::Node* last = hand->cardAt(count - 1);
            engine::Node* mark = nullptr;
            for (engine::Node* child : last->getChildren()) {
                auto* image = dynamic_cast<engine::ui::ImageView*>(child);
                if (image != nullptr && image->getTextureFile() == "ddz/lord/card/card_lord_flag.png") {
                    mark = child;
                }
            }
            ASSERT_NE(mark, nullptr);
            EXPECT_TRUE(inside(mark, visible));
        }
    }
}

TEST_F(Hand, TapRaisesAndLowersAndTwoNeighboursFollowTheirState)
{
    makeHand("3 4 5 6 7 8 9");
    testsupport::TouchDriver finger;
    ASSERT_TRUE(finger.tap(cardPoint(hand, 2)));
    EXPECT_EQ(hand->getUpperCards(), CardList{hand->getLeftHandCards()[2]});
    ASSERT_TRUE(finger.tap(cardPoint(hand, 2)));
    EXPECT_TRUE(hand->getUpperCards().empty());

    // One of two raised: touching both raises both.
    finger.tap(cardPoint(hand, 4));
    swipe(4, 5);
    EXPECT_EQ(hand->getUpperCards(), (CardList{hand->getLeftHandCards()[4], hand->getLeftHandCards()[5]}));
    // Both raised: touching both lowers both.
    swipe(5, 4);
    EXPECT_TRUE(hand->getUpperCards().empty());
    EXPECT_TRUE(hand->getSelectedCards().empty()) << "the touched marks go when the finger lifts";
}

TEST_F(Hand, ATouchOutsideTheCardsIsNotTaken)
{
    makeHand("3 4 5");
    EXPECT_FALSE(testsupport::TouchDriver().tap({5, HandCards::kCardY + 50}));
    EXPECT_FALSE(testsupport::TouchDriver().tap({640, 20}));
}

TEST_F(Hand, SlidePicksTheUsefulCombination)
{
    struct Case {
        const char* hand;
        const char* from;   // the swipe runs from the first card of this rank
        const char* to;     // to the last card of this one
        const char* raised;
    };
    const Case table[] = {
        // four or more cards that form no pattern: the longest straight of five or more
        {"3 4 5 6 7 9 9 K", "K", "3", "3 4 5 6 7"},
        // no straight: the longest pair chain of three pairs or more
        {"3 3 4 4 5 5 8 K", "K", "3", "3 3 4 4 5 5"},
        // neither: the longest plane
        {"5 5 5 6 6 6 9 K A", "A", "5", "5 5 5 6 6 6"},
        // none of them: exactly the swiped cards
        {"3 5 8 J K", "K", "3", "3 5 8 J K"},
        // three cards that form no pattern: exactly them
        {"3 5 8 J K", "J", "5", "5 8 J"},
        // swiped cards that form a pattern are raised as they are
        {"9 9 9 4 4 K", "9", "4", "9 9 9 4 4"},
    };
    for (const Case& c : table) {
        SCOPED_TRACE(c.hand);
        makeHand(c.hand);
        swipe(indexOf(c.from), lastIndexOf(c.to));
        EXPECT_EQ(raisedSorted(), sorted(c.raised));
    }
}

TEST_F(Hand, SlideOverRaisedCardsLowersThem)
{
    makeHand("3 4 5 6 7 9 K");
    hand->setUpperCards(cards("3 4 5 6 7"));
    // The swipe ends on the 3, which is raised: the swiped cards come down.
    swipe(indexOf("5"), lastIndexOf("3"));
    EXPECT_EQ(raisedSorted(), sorted("6 7"));
}

TEST_F(Hand, SlideAddsKickersToARaisedTriple)
{
    makeHand("8 8 8 4 5 9 K");
    hand->setUpperCards(cards("8 8 8"));
    // 5 4 with the triple is no pattern, but a raised triple takes what the swipe adds.
    swipe(indexOf("K"), indexOf("9"));
    EXPECT_EQ(raisedSorted(), sorted("8 8 8 K 9"));
}

TEST_F(Hand, TrustLocksTheHandUntilCancelled)
{
    makeHand("3 4 5 6");
    hand->setTrust(true);
    EXPECT_EQ(hand->getSelectedCards().size(), 4u) << "every card looks touched";
    EXPECT_TRUE(hand->getCancelTrustButton()->isVisible());
    testsupport::TouchDriver finger;
    EXPECT_FALSE(finger.began(cardPoint(hand, 1)));
    finger.ended(cardPoint(hand, 1));
    EXPECT_TRUE(hand->getUpperCards().empty());

    ASSERT_TRUE(testsupport::tapWidget(hand->getCancelTrustButton()));
    EXPECT_FALSE(hand->isTrust());
    EXPECT_TRUE(hand->getSelectedCards().empty());
    EXPECT_EQ(listener.events, std::vector<int>{1});
    EXPECT_TRUE(finger.tap(cardPoint(hand, 1)));
    EXPECT_EQ(hand->getUpperCards().size(), 1u);
}

TEST_F(Hand, LowestGroup)
{
    struct Case {
        const char* hand;
        const char* group;
    };
    const Case table[] = {{"K 5 5 5 4", "4"}, {"K 9 7 5 5 5", "5 5 5 7"}, {"K 7 5 5 5 5", "5 5 5 5"}, {"3 3", "3 3"}, {"", ""}};
    for (const Case& c : table) {
        SCOPED_TRACE(c.hand);
        makeHand(c.hand);
        CardList group = hand->getLastestCard();
        ddz::sortCards(group);
        EXPECT_EQ(group, sorted(c.group));
    }
}

TEST_F(Hand, TakingCardsOutKeepsTheRestAndTheLandlordMark)
{
    makeHand("3 4 5 6 7");
    hand->setLord(true);
    hand->addCards(cards("K"), true);
    EXPECT_EQ(hand->getLeftHandCards().front(), cards("K").front());
    hand->takeoutCards(cards("4 9 K"));
    EXPECT_EQ(hand->getLeftHandCards(), sorted("3 5 6 7")) << "a card not in the hand changes nothing";
    testsupport::runSeconds(0.3);
    ASSERT_EQ(hand->getCardsLayout()->getChildrenCount(), 4u);
    EXPECT_EQ(hand->cardAt(3)->getChildrenCount(), 2u) << "the lowest card carries the landlord mark";
}

} // namespace
} // namespace ddzui
