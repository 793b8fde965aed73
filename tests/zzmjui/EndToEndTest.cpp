// Whole Hua Shui mahjong rounds on the real table against the stand-in game server: its messages
// reach the controller over the real transport, the controller drives the table, and the
// player's discards, pengs, gangs, passes and wins are taps and drags on the table. Every request
// the script awaits must arrive with its exact bytes.

#include "MahjongTableFixture.h"

#include "zzmj/PokerData.h"

#include <algorithm>

namespace zzmjui {
namespace {

using testsupport::TableScript;
using zzmj::WIK_CHI_HU;
using zzmj::WIK_GANG;
using zzmj::WIK_PENG;

// The own deal as banker: a pair of 0x01 to peng, 0x27 twice, and the odd honour to throw first.
const std::vector<Tile> kOwnDeal = {0x01, 0x01, 0x02, 0x03, 0x04, 0x11, 0x12, 0x13, 0x21, 0x22, 0x23, 0x27, 0x27, 0x35};

using EndToEnd = MahjongTable;

TEST_F(EndToEnd, ARoundIsPlayedWithTapsAndDragsAndWonOnADiscard)
{
    enterPrivateTable();
    play({push(mj::gameStart(kOwnChair, kOwnChair, 0, kOwnDeal), "the deal")});
    advance(2.5);
    EXPECT_EQ(panel(1)->handCards().size(), 14u);
    for (int view : {0, 2, 3}) {
        EXPECT_EQ(panel(view)->handCards().size(), 13u) << view;
        EXPECT_TRUE(panel(view)->isVisible()) << view;
    }
    EXPECT_TRUE(panel(1)->isBanker());
    EXPECT_EQ(scene()->getLeftCardLabel()->getString(), "剩余55张");
    EXPECT_TRUE(scene()->getCompass()->isVisible());
    EXPECT_TRUE(scene()->getDirectionLight(kOwnChair)->isVisible());
    EXPECT_FLOAT_EQ(scene()->getCompass()->getRotation(), 0) << "own chair 2: no turn";
    shoot("zzmj-deal.png");

    play({
        mj::awaitOutCard(0x35, "the player taps the red dragon's neighbour 0x35 away"),
        push(mj::outCard(kOwnChair, 0x35)),
        push(mj::sendCard(3, 0)),
        push(mj::outCard(3, 0x01)),
        push(mj::operateNotify(WIK_PENG, 0x01), "chair 3's 0x01 can be penged"),
        mj::awaitOperate(WIK_PENG, 0x01, "the player pengs"),
        push(mj::operateResult(kOwnChair, 3, WIK_PENG, 0x01)),
        mj::awaitOutCard(0x13, "the player drags 0x13 away"),
        push(mj::outCard(kOwnChair, 0x13)),
        push(mj::sendCard(3, 0)),
        push(mj::outCard(3, 0x27)),
        push(mj::operateNotify(WIK_PENG, 0x27), "chair 3's 0x27 can be penged too"),
        mj::awaitOperate(0, 0, "the player lets it go"),
        push(mj::sendCard(0, 0)),
        push(mj::outCard(0, 0x15)),
        push(mj::operateResult(1, 0, WIK_PENG, 0x15), "chair 1 pengs chair 0's discard"),
        push(mj::outCard(1, 0x16)),
        push(mj::sendCard(kOwnChair, 0x01, WIK_GANG), "the own draw completes the peng to a gang"),
        mj::awaitOperate(WIK_GANG, 0x01, "the player gangs"),
        push(mj::operateResult(kOwnChair, kOwnChair, WIK_GANG, 0x01)),
        push(mj::sendCard(kOwnChair, 0x24)),
        mj::awaitOutCard(0x11, "the player taps 0x11 away"),
        push(mj::outCard(kOwnChair, 0x11)),
        push(mj::sendCard(3, 0)),
        push(mj::outCard(3, 0x05)),
        push(mj::operateResult(0, 3, WIK_GANG, 0x05), "chair 0 gangs chair 3's discard"),
        push(mj::sendCard(0, 0)),
        push(mj::outCard(0, 0x27)),
    });
    EXPECT_EQ(actions, 6);
    // The gang took the peng's place: one meld of four on the own seat, a peng on chair 1's
    // (view 2) and a gang on chair 0's (view 3).
    zzmj::PokerPlayerInfoPtr own = seatRecord(kOwnChair);
    ASSERT_EQ(own->m_cbWeaveCount, 1);
    EXPECT_EQ(own->m_weaveItems[0].cbWeaveKind, WIK_GANG);
    EXPECT_EQ(panel(1)->weaveCards().size(), 4u);
    EXPECT_EQ(panel(2)->weaveCards().size(), 3u);
    EXPECT_EQ(panel(3)->weaveCards().size(), 4u);
    EXPECT_EQ(own->m_handCards, (std::vector<Tile>{0x02, 0x03, 0x04, 0x12, 0x21, 0x22, 0x23, 0x24, 0x27, 0x27}));
    EXPECT_EQ(panel(1)->handCards().size(), 10u);
    // Chair 3's 0x01 went into the peng, its 0x05 into chair 0's gang.
    EXPECT_EQ(seatRecord(3)->m_outCards, (std::vector<Tile>{0x27}));
    EXPECT_EQ(panel(0)->outCards().size(), 1u);
    EXPECT_EQ(panel(1)->outCards().size(), 3u);
    EXPECT_EQ(scene()->getLeftCardLabel()->getString(), "剩余48张");
    advance(2.1);
    shoot("zzmj-play.png");

    play({push(mj::operateNotify(WIK_PENG | WIK_CHI_HU, 0x27), "chair 0's 0x27 wins the hand")});
    advance(0.5);
    // Both offers on the bar, bit by bit: peng one place left of hu, cancel to the right.
    engine::ui::Button* peng = operationButton(zzmj::PlayerInfo::kPengTag);
    engine::ui::Button* hu = operationButton(zzmj::PlayerInfo::kHuTag);
    engine::ui::Button* cancel = operationButton(zzmj::PlayerInfo::kCancelTag);
    ASSERT_TRUE(peng != nullptr && hu != nullptr && cancel != nullptr);
    EXPECT_TRUE(peng->isVisible());
    EXPECT_TRUE(hu->isVisible());
    EXPECT_FALSE(operationButton(zzmj::PlayerInfo::kGangTag)->isVisible());
    EXPECT_FLOAT_EQ(hu->getPositionX() - peng->getPositionX(), 135);
    EXPECT_FLOAT_EQ(cancel->getPositionX() - hu->getPositionX(), 435);
    shoot("zzmj-offer.png");

    mj::RoundEnd end;
    end.provider = 0;
    end.winTile = 0x27;
    end.winKind = {0, 0, 1, 0};
    end.score = {-8, 0, 8, 0};
    end.hands = {std::vector<Tile>{0x31, 0x31, 0x32, 0x33, 0x06, 0x07, 0x08, 0x09, 0x19},
                 std::vector<Tile>{0x14, 0x17, 0x18, 0x25, 0x26, 0x28, 0x29, 0x34, 0x36, 0x37},
                 std::vector<Tile>{0x02, 0x03, 0x04, 0x12, 0x21, 0x22, 0x23, 0x24, 0x27, 0x27, 0x27},
                 std::vector<Tile>{0x01, 0x02, 0x03, 0x05, 0x06, 0x07, 0x15, 0x15, 0x16, 0x17, 0x18, 0x19, 0x29}};
    play({mj::awaitOperate(WIK_CHI_HU, 0x27, "the player wins on the discard"),
          push(mj::operateResult(kOwnChair, 0, WIK_CHI_HU, 0x27)), push(mj::gameEnd(end))});
    advance(0.3);
    EXPECT_TRUE(scene()->getEffect(4)->isVisible()) << "the win on a discard";
    EXPECT_TRUE(seatRecord(0)->m_outCards.empty()) << "the winning tile left chair 0's discards";
    EXPECT_TRUE(panel(3)->outCards().empty());
    for (int view = 0; view < 4; ++view) {
        EXPECT_FALSE(panel(view)->handCards().empty()) << "every hand is laid open: " << view;
    }
    EXPECT_FALSE(scene()->getCompass()->isVisible());
    shoot("zzmj-win.png");
    advance(2.5);
    engine::Node* account = scene()->getChildByTag(zzmj::SparrowScene::kAccountTag);
    ASSERT_NE(account, nullptr);
    EXPECT_TRUE(account->isVisible()) << "the round's settlement follows";
}

TEST_F(EndToEnd, TheOwnDrawIsWonByTappingHu)
{
    enterPrivateTable();
    mj::RoundEnd end;
    end.provider = kOwnChair;
    end.winTile = 0x27;
    end.winKind = {0, 0, 1, 0};
    end.hands[kOwnChair] = kOwnDeal;
    play({push(mj::gameStart(0, 0, 0, kOwnDeal)), push(mj::outCard(0, 0x31)), push(mj::sendCard(1, 0)),
          push(mj::outCard(1, 0x32)), push(mj::sendCard(kOwnChair, 0x27, WIK_CHI_HU | WIK_GANG), "the own draw wins"),
          mj::awaitOperate(WIK_CHI_HU, 0x27, "the player takes the self-drawn win"),
          push(mj::operateResult(kOwnChair, kOwnChair, WIK_CHI_HU, 0x27)), push(mj::gameEnd(end))});
    EXPECT_EQ(actions, 1);
    advance(0.3);
    EXPECT_TRUE(scene()->getEffect(5)->isVisible()) << "the self-drawn win";
    EXPECT_FALSE(scene()->getEffect(4)->isVisible());
}

TEST_F(EndToEnd, CancellingAWinOnADiscardPassesAndMarksTheMissedWin)
{
    enterPrivateTable();
    play({push(mj::gameStart(0, 0, 0, kOwnDeal)), push(mj::outCard(0, 0x31)), push(mj::sendCard(1, 0)),
          push(mj::outCard(1, 0x27)), push(mj::operateNotify(WIK_CHI_HU, 0x27)),
          mj::awaitOperate(0, 0, "the player lets the win go")});
    advance(0.3);
    EXPECT_TRUE(scene()->getLouHuLabel()->isVisible());
    EXPECT_EQ(panel(1)->getOperationBar(), nullptr);
    // The mark lasts until the own next draw.
    play({push(mj::sendCard(kOwnChair, 0x36))});
    EXPECT_FALSE(scene()->getLouHuLabel()->isVisible());
}

// In an ordinary room the clock runs out on the own turn: the player's last tile that is not the
// red dragon goes, and trustee mode is asked for.
TEST_F(EndToEnd, ATimeOutDiscardsForThePlayerAndAsksForTrustee)
{
    enterPrivateTable();
    UserInfo::instance()->setEnterGameType(ENTER_GAME_TABLE_LIST);
    play({push(mj::gameStart(0, 0, 0, kOwnDeal)), push(mj::outCard(0, 0x31)), push(mj::sendCard(1, 0)),
          push(mj::outCard(1, 0x32)), push(mj::sendCard(kOwnChair, 0x38))});
    ASSERT_TRUE(panel(1)->isClockRunning());
    EXPECT_EQ(scene()->getClockDigits()->getString(), "10");
    const auto sent = sentBy([&] {
        for (int second = 0; second < 12; ++second) {
            advance(1.0);
        }
    });
    std::vector<std::vector<std::uint8_t>> discards;
    std::vector<std::vector<std::uint8_t>> trustee;
    for (const testsupport::PeerFrame& frame : sent) {
        if (frame.mainId == ROOM_MAIN_GAME && frame.subId == zzmj::MJ_OUT_CARD_REQUEST) {
            discards.push_back(frame.payload);
        } else if (frame.mainId == ROOM_MAIN_GAME && frame.subId == zzmj::MJ_TRUSTEE_REQUEST) {
            trustee.push_back(frame.payload);
        }
    }
    // The drawn 0x38 is kept; the hand's last other tile goes.
    EXPECT_EQ(discards, (std::vector<std::vector<std::uint8_t>>{{0x27}}));
    EXPECT_EQ(trustee.size(), 1u);
    EXPECT_FALSE(panel(1)->isClockRunning());
}

// A tap on a raised tile while another chair is to play does nothing; the red dragon dragged
// away goes home and is not sent.
TEST_F(EndToEnd, TheHandAnswersOnlyOnTheOwnTurnAndKeepsTheRedDragon)
{
    enterPrivateTable();
    play({push(mj::gameStart(0, 0, 0, kOwnDeal))});
    testsupport::TouchDriver finger;
    zzmj::SparrowCard* card = handTile(0x27);
    ASSERT_NE(card, nullptr);
    const engine::Vec2 home = card->getPosition();
    auto sent = sentBy([&] {
        finger.tap(testsupport::worldCentre(card));
        advance(0.3);
    });
    EXPECT_EQ(card->getPosition(), home);
    EXPECT_EQ(card->getTapCount(), 0);
    EXPECT_TRUE(std::none_of(sent.begin(), sent.end(), [](const testsupport::PeerFrame& f) { return f.mainId == ROOM_MAIN_GAME; }));

    play({push(mj::outCard(0, 0x31)), push(mj::sendCard(1, 0)), push(mj::outCard(1, 0x32)),
          push(mj::sendCard(kOwnChair, 0x38))});
    zzmj::SparrowCard* dragon = handTile(0x38);
    ASSERT_NE(dragon, nullptr);
    const engine::Vec2 dragonHome = dragon->getOldPoint();
    sent = sentBy([&] {
        dragAway(dragon);
        advance(0.3);
    });
    EXPECT_TRUE(std::none_of(sent.begin(), sent.end(), [](const testsupport::PeerFrame& f) {
        return f.mainId == ROOM_MAIN_GAME && f.subId == zzmj::MJ_OUT_CARD_REQUEST;
    }));
    EXPECT_EQ(dragon->getPosition(), dragonHome);
    EXPECT_EQ(dragon->getTapCount(), 0);
    EXPECT_NE(dragon->getParent(), nullptr);
    // A drag that comes back home is no tap; the tile stays down.
    zzmj::SparrowCard* other = handTile(0x21);
    const engine::Vec2 at = testsupport::worldCentre(other);
    ASSERT_TRUE(finger.began(at));
    finger.moved({at.x, at.y + 40});
    finger.moved({at.x, at.y + 2});
    finger.ended({at.x, at.y + 2});
    EXPECT_EQ(other->getTapCount(), 0);
    EXPECT_EQ(other->getPosition(), other->getOldPoint());
}

// A reconnection in the middle of a round redraws it: hands, melds, discards, the offer, the
// listening seat; and the player answers the offer with a tap.
TEST_F(EndToEnd, AReconnectionRedrawsTheRound)
{
    UserInfo::instance()->setEnterGameType(ENTER_GAME_JOIN_TABLE);
    table.enterWithStatuses(testsupport::GameServerStandIn::config(1, ROOM_RULE_HOLD_TABLE), seats, USER_STATUS_PLAYING);
    enter();
    ASSERT_NE(controller->m_Scene, nullptr);
    mj::TableInPlay state;
    state.banker = 0;
    state.current = 0xFFFF;
    state.lastDiscarder = 1;
    state.lastDiscard = 0x17;
    state.tilesLeft = 40;
    state.actionMask = WIK_PENG | WIK_GANG;
    state.actionTile = 0x17;
    state.ownHand = {0x17, 0x17, 0x17, 0x02, 0x03, 0x04, 0x05, 0x06, 0x07, 0x08};
    state.discards[1] = {0x31, 0x17};
    state.discards[3] = {0x09};
    state.melds[3] = {zzmj::CMD_WeaveItem{WIK_PENG, 0x22, 1, 0, 0}};
    state.melds[kOwnChair] = {zzmj::CMD_WeaveItem{zzmj::WIK_LEFT, 0x11, 1, 0, 1}};
    state.listen[0] = 1;
    ASSERT_TRUE(pushScene(zzmj::MJ_STATUS_PLAY, mj::playScene(mj::playSceneRecord(state))));
    advance(0.3);
    EXPECT_EQ(panel(1)->handCards().size(), 10u);
    EXPECT_EQ(panel(1)->weaveCards().size(), 3u);
    EXPECT_EQ(panel(2)->outCards().size(), 2u) << "chair 1 sits at view 2";
    EXPECT_EQ(panel(0)->weaveCards().size(), 3u) << "chair 3 sits at view 0";
    EXPECT_EQ(panel(3)->handCards().size(), 13u) << "chair 0 listens face down";
    EXPECT_EQ(scene()->getLeftCardLabel()->getString(), "剩余40张");
    ASSERT_NE(operationButton(zzmj::PlayerInfo::kGangTag), nullptr);
    EXPECT_TRUE(operationButton(zzmj::PlayerInfo::kGangTag)->isVisible());
    EXPECT_TRUE(operationButton(zzmj::PlayerInfo::kPengTag)->isVisible());
    play({mj::awaitOperate(WIK_GANG, 0x17, "the player gangs the discard he came back to"),
          push(mj::operateResult(kOwnChair, 1, WIK_GANG, 0x17))});
    EXPECT_EQ(panel(1)->weaveCards().size(), 7u);
    EXPECT_EQ(panel(1)->handCards().size(), 7u);
    EXPECT_EQ(panel(2)->outCards().size(), 1u);
}

} // namespace
} // namespace zzmjui
