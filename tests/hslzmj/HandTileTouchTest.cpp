// Touches on a tile of the own hand: taps, drags, a touch elsewhere, and the wild red dragon.
#include "hslzmj/HandTileTouch.h"

#include <gtest/gtest.h>

using hslzmj::HandTileTouch;
using Action = hslzmj::HandTileTouch::Action;

namespace {

Action tap(HandTileTouch& touch, std::uint8_t tile)
{
    Action a = Action::None;
    EXPECT_TRUE(touch.began(true, true, a));
    touch.moved(3.0f);
    return touch.ended(true, tile, 0);
}

TEST(HslzmjHandTile, ATapRaisesASecondTapDiscardsAndATapElsewhereLowers)
{
    HandTileTouch touch;
    EXPECT_EQ(tap(touch, 0x12), Action::Raise);
    EXPECT_EQ(touch.state(), HandTileTouch::kRaised);
    Action a = Action::None;
    EXPECT_FALSE(touch.began(true, false, a));
    EXPECT_EQ(a, Action::Lower);
    EXPECT_EQ(touch.state(), HandTileTouch::kResting);
    EXPECT_EQ(tap(touch, 0x12), Action::Raise);
    EXPECT_EQ(tap(touch, 0x12), Action::Discard);
}

TEST(HslzmjHandTile, NothingHappensWhileThePlayerMayNotAct)
{
    HandTileTouch touch;
    EXPECT_EQ(tap(touch, 0x12), Action::Raise);
    Action a = Action::None;
    EXPECT_FALSE(touch.began(false, true, a));
    EXPECT_FALSE(touch.began(false, false, a));
    EXPECT_EQ(a, Action::None);
    // A raised tile stays raised until a touch elsewhere lowers it.
    EXPECT_EQ(touch.state(), HandTileTouch::kRaised);
}

TEST(HslzmjHandTile, ADragAwayDiscardsAtOnceAndAShortOneIsATap)
{
    HandTileTouch dragged;
    Action a = Action::None;
    ASSERT_TRUE(dragged.began(true, true, a));
    dragged.moved(40.0f);
    EXPECT_EQ(dragged.ended(false, 0x27, 0), Action::Discard);

    HandTileTouch shortDrag;
    ASSERT_TRUE(shortDrag.began(true, true, a));
    shortDrag.moved(9.5f);
    EXPECT_EQ(shortDrag.ended(true, 0x27, 0), Action::Raise);

    // Dragged out and brought back onto its place: no tap counted.
    HandTileTouch back;
    ASSERT_TRUE(back.began(true, true, a));
    back.moved(25.0f);
    EXPECT_EQ(back.ended(true, 0x27, 0), Action::GoHome);
    EXPECT_EQ(back.state(), HandTileTouch::kResting);
    EXPECT_FALSE(back.isMoved());
}

TEST(HslzmjHandTile, TheWildRedDragonGoesHomeAndCountsFromNoTapAgain)
{
    HandTileTouch touch;
    Action a = Action::None;
    ASSERT_TRUE(touch.began(true, true, a));
    touch.moved(60.0f);
    EXPECT_EQ(touch.ended(false, 0x35, 0), Action::GoHome);
    EXPECT_EQ(touch.state(), HandTileTouch::kResting);
    EXPECT_FALSE(touch.isMoved());
    // The next tap raises it again instead of discarding it.
    EXPECT_EQ(tap(touch, 0x35), Action::Raise);
    EXPECT_EQ(tap(touch, 0x35), Action::GoHome);
    // The table's replacement wild is kept the same way.
    HandTileTouch other;
    EXPECT_EQ(tap(other, 0x21), Action::Raise);
    EXPECT_EQ(tap(other, 0x21), Action::Discard);
    HandTileTouch replaced;
    EXPECT_EQ(tap(replaced, 0x21), Action::Raise);
    ASSERT_TRUE(replaced.began(true, true, a));
    EXPECT_EQ(replaced.ended(true, 0x21, 0x21), Action::GoHome);
}

} // namespace
