// An own hand tile under the finger, through the engine's touch dispatch: taps, a drag away, the
// wild red dragon, and a touch out of turn.
#include "MjFixture.h"

#include "support/TouchDriver.h"

#include "hslzmj/ui/SparrowCard.h"

using hslzmj::SparrowCard;
using mjtest::kOwnChair;
using mjtest::MjFixture;
using mjtest::RecordingScene;

namespace {

// Taps and drags are aimed at a hand tile placed in the recording scene, and the outcome is read
// from the tile's state and position and from the discards that reach the server. A tile answers
// only while the current seat is the own chair and the own player is not in trustee, so each test
// sets the turn before it touches.
constexpr RoomCommand kOutCard{ROOM_MAIN_GAME, hslzmj::SUB_C_OUT_CARD};

class MjHandTile : public MjFixture {
protected:
    // Position and old point are set alike, so a tile that goes home is found at the same place
    // again. The scene holds the tile; a test that reads it after its discard must retain it.
    SparrowCard* tile(RecordingScene* scene, std::uint8_t value, const engine::Vec2& at)
    {
        SparrowCard* card = SparrowCard::create();
        card->setValue(value);
        card->setViewSeat(1);
        card->setIsTouchEnabled(true);
        card->creatSparrow("zzmj/sparrow/hand_card-1.png");
        card->setPosition(at);
        card->setOldPoint(at);
        scene->addChild(card);
        return card;
    }
};

TEST_F(MjHandTile, ATapRaisesTheTileAndASecondOneDiscardsIt)
{
    connectRouted();
    seatEveryone();
    RecordingScene* scene = recordScene();
    data->m_wCurUserSeatId = kOwnChair;
    const engine::Vec2 at(400, 100);
    SparrowCard* card = tile(scene, 0x17, at);
    card->retain();
    testsupport::TouchDriver finger;
    ASSERT_TRUE(finger.tap(at));
    advance(0.2);
    EXPECT_EQ(card->getState(), hslzmj::HandTileTouch::kRaised);
    // Raising moves the tile up by 30, from 100 to 130, and the 0.2 seconds let that finish; the
    // second tap therefore aims at the tile's new position.
    EXPECT_FLOAT_EQ(card->getPosition().y, 130.0f);
    ASSERT_TRUE(finger.tap(card->getPosition()));
    ASSERT_TRUE(server.waitForRequests(kOutCard, 1));
    EXPECT_EQ(server.requests(kOutCard)[0].payload, (std::vector<std::uint8_t>{0x17}));
    // The turn is given up together with the discard, so another tap cannot send a second tile.
    EXPECT_EQ(data->m_wCurUserSeatId, 0xFFFF);
    EXPECT_EQ(card->getParent(), nullptr);
    card->release();
}

TEST_F(MjHandTile, TheRedDragonDraggedAwayGoesHome)
{
    connectRouted();
    seatEveryone();
    RecordingScene* scene = recordScene();
    data->m_wCurUserSeatId = kOwnChair;
    const engine::Vec2 at(400, 100);
    SparrowCard* card = tile(scene, hslzmj::kWildTile, at);
    testsupport::TouchDriver finger;
    ASSERT_TRUE(finger.drag(at, engine::Vec2(400, 400)));
    EXPECT_EQ(card->getParent(), scene);
    EXPECT_EQ(card->getPosition(), at);
    EXPECT_EQ(card->getState(), hslzmj::HandTileTouch::kResting);
    // Any other tile dragged away is discarded at once.
    SparrowCard* other = tile(scene, 0x21, engine::Vec2(600, 100));
    (void)other;
    ASSERT_TRUE(finger.drag(engine::Vec2(600, 100), engine::Vec2(600, 400)));
    ASSERT_TRUE(server.waitForRequests(kOutCard, 1));
    // The first discard on record is 0x21, which also proves that the wild tile sent none before
    // it.
    EXPECT_EQ(server.requests(kOutCard)[0].payload, (std::vector<std::uint8_t>{0x21}));
}

TEST_F(MjHandTile, NoTileAnswersOutOfTurnOrInTrustee)
{
    connectRouted();
    seatEveryone();
    RecordingScene* scene = recordScene();
    const engine::Vec2 place(400, 100);
    SparrowCard* card = tile(scene, 0x17, place);
    testsupport::TouchDriver finger;
    // The table under the tile takes the refused touches.
    data->m_wCurUserSeatId = 0;
    finger.tap(place);
    EXPECT_EQ(card->getState(), hslzmj::HandTileTouch::kResting);
    data->m_wCurUserSeatId = kOwnChair;
    // The turn is right this time, so only trustee can be the reason for the refusal.
    at(kOwnChair)->m_bTrustee = 1;
    finger.tap(place);
    EXPECT_EQ(card->getState(), hslzmj::HandTileTouch::kResting);
    EXPECT_TRUE(server.requests(kOutCard).empty());
}

} // namespace
