// The own hand at every size it can have, in the window the table is drawn into and in other
// windows: every card lies inside the visible area, lowered and raised, with room for its corner
// index, and the whole hand can be seen in a picture.

#include "TableFixture.h"

namespace zmzui {
namespace {

// Sixteen distinct cards, highest first once sorted; a hand of n cards is the first n.
const Hand kSixteen{0x01, 0x0D, 0x1D, 0x0C, 0x1C, 0x0B, 0x1B, 0x0A, 0x1A, 0x09, 0x19, 0x08, 0x18, 0x07, 0x06, 0x05};

// The part of a card a player needs to read its value and suit: its upper-left corner index.
constexpr float kIndexWidth = 30;

struct Frame {
    float width;
    float height;
};

class HandFit : public TableFixture {
protected:
    // Card i's box in the table's (design) coordinates.
    engine::Rect cardBox(int index) const
    {
        engine::ui::ImageView* card = hand()->cardAt(index);
        if (card == nullptr) {
            return {};
        }
        const engine::Size size = card->getContentSize();
        const engine::Vec2 a = card->convertToWorldSpace({0, 0});
        const engine::Vec2 b = card->convertToWorldSpace({size.width, size.height});
        return engine::Rect(a.x, a.y, b.x - a.x, b.y - a.y);
    }

    void expectEveryCardInside(int count, const Frame& frame)
    {
        const engine::Rect visible = VisibleRect::getVisibleRect();
        ASSERT_EQ(static_cast<int>(hand()->getCardsLayout()->getChildrenCount()), count);
        for (int i = 0; i < count; ++i) {
            const engine::Rect box = cardBox(i);
            SCOPED_TRACE(testing::Message() << count << " cards in " << frame.width << " x " << frame.height
                                            << ", card " << i << " at (" << box.origin.x << ", " << box.origin.y
                                            << ") " << box.size.width << " x " << box.size.height);
            EXPECT_GE(box.origin.x, visible.origin.x);
            EXPECT_LE(box.origin.x + box.size.width, visible.origin.x + visible.size.width);
            // a card touching the screen's edge loses its border and corners to it: it looks cut
            EXPECT_GT(box.origin.y, visible.origin.y);
            EXPECT_LE(box.origin.y + box.size.height + zmz::HandCards::kRaisedY, visible.origin.y + visible.size.height);
            if (i + 1 < count) {
                EXPECT_GE(cardBox(i + 1).origin.x - box.origin.x, kIndexWidth) << "the next card covers the index";
            }
        }
    }
};



TEST_F(HandFit, EveryCountLiesInsideTheVisibleAreaInEveryWindow)
{
    sitDown();
    const Frame frames[] = {{1280, 800}, {1920, 1080}, {1024, 768}, {800, 480}, {2340, 1080}, {854, 480}};
    for (const Frame& frame : frames) {
        engine::GLView* view = engine::Director::getInstance()->getOpenGLView();
        view->setFrameSize(frame.width, frame.height);
        VisibleRect::lazyInit();
        for (int count = 16; count >= 1; --count) {
            hand()->setCards(Hand(kSixteen.begin(), kSixteen.begin() + count));
            expectEveryCardInside(count, frame);
        }
        // the face-down hand of the deal stands where the real one will
        hand()->setCards({});
        for (int i = 0; i < 16; ++i) {
            hand()->displayOneBackCard();
        }
        expectEveryCardInside(16, frame);
    }
}

TEST_F(HandFit, SixteenCardsPictured)
{
    sitDown();
    hand()->setCards(kSixteen);
    hand()->setUpperCards({0x0A, 0x1A});
    testsupport::runFrames(1, 0.0f);
    shoot("zmz-hand-16.png");
    hand()->setCards({0x05});
    testsupport::runFrames(1, 0.0f);
    shoot("zmz-hand-1.png");
}

} // namespace
} // namespace zmzui
