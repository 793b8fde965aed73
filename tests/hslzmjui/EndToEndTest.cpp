// Red-dragon-wild rounds on the real table against the scripted game server: its messages reach
// the controller over the real transport, the controller drives the table, and the player's
// discards, pengs, kongs (with the chooser when two are possible), passes and wins are taps on
// the table. Every request must arrive with its exact bytes.
#include "TableFixture.h"

#include "hslzmj/PokerData.h"
#include "hslzmj/TileImages.h"

#include "engine/ui/Text.h"

#include <algorithm>

namespace hslui {
namespace {

using hslzmj::PlayerInfo;
using hslzmj::WIK_CHI_HU;
using hslzmj::WIK_GANG;
using hslzmj::WIK_PENG;
using Bytes = std::vector<std::uint8_t>;

// The own deal as banker: four 5s, a pair of 0x14, three 0x27, the wild red dragon.
const mj::Tiles kOwnDeal = {0x01, 0x02, 0x03, 0x05, 0x05, 0x05, 0x05, 0x09, 0x14, 0x14, 0x27, 0x27, 0x27, 0x35};

using EndToEnd = TableFixture;

// One round, in which each server message depends on the request before it. The own hand goes from
// 14 tiles to 13 by a discard, 11 by the peng, 10 by a discard, 7 by the kong on chair 3's tile,
// then 8 and 7 by a draw and the added kong, 8 and 4 by a draw and the concealed kong, and 5 by
// the last draw.
TEST_F(EndToEnd, ARoundWithAPengEveryKindOfKongAndASelfDrawnWinOnTheRedDragon)
{
    openTable(ENTER_GAME_JOIN_TABLE);
    // Feeding one message returns how many were handled, so a 1 also proves that the controller
    // accepted it.
    ASSERT_EQ(feedOne(mj::gameStart(kOwnChair, kOwnChair, kOwnDeal)), 1);
    advance(0.5);
    ASSERT_EQ(seat(1)->handCards().size(), 14u);
    // View 1 is the own seat. Chair 3 sits at view 0, chair 1 at view 2 and chair 0 at view 3.
    // Only the banker starts with a fourteenth tile.
    for (int view : {0, 2, 3}) {
        EXPECT_EQ(seat(view)->handCards().size(), 13u) << view;
        EXPECT_TRUE(seat(view)->isVisible()) << view;
    }
    EXPECT_TRUE(seat(1)->isBanker());
    EXPECT_EQ(scene()->getLeftCardLabel()->getString(), "剩余55张");
    EXPECT_TRUE(scene()->getClock()->isVisible());
    EXPECT_TRUE(scene()->getDirection(kOwnChair)->isVisible());
    EXPECT_FLOAT_EQ(scene()->getClock()->getRotation(), 0) << "own chair 2: no turn";
    // The count opens at 11 and drops once a second, so half a second after the deal it has not
    // moved yet.
    EXPECT_EQ(scene()->getClockNumber()->getString(), "11");
    // The fourteenth own tile stands apart; the wild dragon carries its mark.
    const auto& hand = seat(1)->handCards();
    // The ordinary distance between two neighbours is measured first, so the gap of 30 is checked
    // without fixing the tile width here.
    const float step = hand[1]->getPositionX() - hand[0]->getPositionX();
    EXPECT_FLOAT_EQ(hand[13]->getPositionX() - hand[12]->getPositionX(), step + 30);
    EXPECT_EQ(hand[13]->getValue(), hslzmj::kWildTile);
    shoot("hslzmj-deal.png");

    discard(0x09);
    // The server first echoes the own discard, then lets chair 3 draw and discard. Chair 3's draw
    // carries 0, as another player's tile is not told. The offer comes last, since it refers to
    // the 0x14 just discarded.
    ASSERT_EQ(feed({mj::outCard(kOwnChair, 0x09), mj::sendCard(3, 0), mj::outCard(3, 0x14), mj::operateNotify(WIK_PENG, 0x14)}),
              (std::vector<int>{1, 1, 1, 1}));
    EXPECT_FALSE(offerButton(PlayerInfo::kGangTag)->isEnabled()) << "only the peng is offered";
    // A request holds the action followed by the tile it is for.
    EXPECT_EQ(press(offerButton(PlayerInfo::kPengTag)), (Bytes{WIK_PENG, 0x14}));
    ASSERT_EQ(feedOne(mj::operateResult(kOwnChair, 3, WIK_PENG, 0x14)), 1);
    EXPECT_TRUE(seat(0)->outCards().empty()) << "the penged tile left chair 3's discards";
    EXPECT_EQ(seat(1)->weaveCards().size(), 3u);
    // A peng brings no draw, so the player discards straight from the 11 tiles left.
    discard(0x01);

    // A kong on chair 3's 0x27.
    ASSERT_EQ(feed({mj::outCard(kOwnChair, 0x01), mj::sendCard(3, 0), mj::outCard(3, 0x27),
                    mj::operateNotify(WIK_PENG | WIK_GANG, 0x27)}),
              (std::vector<int>{1, 1, 1, 1}));
    // The notice carries both flags, since three 0x27 in hand allow a peng as well as a kong. The
    // button pressed decides which one is sent.
    EXPECT_EQ(press(offerButton(PlayerInfo::kGangTag)), (Bytes{WIK_GANG, 0x27}));
    // A kong is followed by a replacement draw. Its third argument carries the next offer along
    // with the tile, so no separate notice is needed.
    ASSERT_EQ(feed({mj::operateResult(kOwnChair, 3, WIK_GANG, 0x27), mj::sendCard(kOwnChair, 0x14, WIK_GANG)}),
              (std::vector<int>{1, 1}));
    advance(1.1);
    // Three tiles of the peng and four of the kong.
    EXPECT_EQ(seat(1)->weaveCards().size(), 7u);

    // The draw completes the peng, and the four 5s are still concealed: two kongs, the chooser.
    press(offerButton(PlayerInfo::kGangTag), false);
    ASSERT_EQ(seat(1)->getOperateCount(), 2);
    // Candidates come from two sources, the four concealed 0x05 and the drawn 0x14 that joins the
    // peng, and are listed in ascending order.
    EXPECT_EQ(seat(1)->getGangCards(), (Bytes{0x05, 0x14}));
    // Each candidate has its own chooser row, tagged kChooserTag plus its place in the list: 0x05
    // first, 0x14 second.
    engine::Node* first = seat(1)->getChildByTag(PlayerInfo::kChooserTag);
    engine::Node* second = seat(1)->getChildByTag(PlayerInfo::kChooserTag + 1);
    ASSERT_TRUE(first != nullptr && second != nullptr);
    EXPECT_FLOAT_EQ(first->getPositionY(), 120);
    // Rows stack upwards and overlap by 10, so the step is the row's height less 10.
    EXPECT_FLOAT_EQ(second->getPositionY() - first->getPositionY(), first->getContentSize().height - 10);
    shoot("hslzmj-kong.png");
    auto* addedKong = dynamic_cast<engine::ui::Button*>(second->getChildByTag(PlayerInfo::kChooserItemTag + 5));
    // The tile sent must belong to the tapped row; always taking the first candidate would send
    // 0x05.
    EXPECT_EQ(press(addedKong), (Bytes{WIK_GANG, 0x14}));
    // The choice closes the chooser at once, without any time passing.
    EXPECT_EQ(seat(1)->getChildByTag(PlayerInfo::kChooserTag), nullptr);

    // The provider is the own chair here, because the fourth tile came from the own draw and not
    // from another player's discard.
    ASSERT_EQ(feed({mj::operateResult(kOwnChair, kOwnChair, WIK_GANG, 0x14), mj::sendCard(kOwnChair, 0x08, WIK_GANG)}),
              (std::vector<int>{1, 1}));
    // The record is fetched once and read again after later messages, so the controller must
    // update it in place and not replace it.
    hslzmj::PokerPlayerInfoPtr own = at(kOwnChair);
    // Still two melds: the added kong must not append a third beside its peng.
    ASSERT_EQ(own->m_cbWeaveCount, 2);
    EXPECT_EQ(own->m_WeaveItems[0].cbWeaveKind, WIK_GANG) << "the peng became a kong in place";
    // One candidate left: the kong goes at once.
    EXPECT_EQ(press(offerButton(PlayerInfo::kGangTag)), (Bytes{WIK_GANG, 0x05}));
    ASSERT_EQ(feed({mj::operateResult(kOwnChair, kOwnChair, WIK_GANG, 0x05), mj::sendCard(kOwnChair, 0x35, WIK_CHI_HU)}),
              (std::vector<int>{1, 1}));
    EXPECT_EQ(own->m_WeaveItems[2].cbPublicCard, 0) << "a concealed kong";
    // What is left after three kongs: 0x02 and 0x03 from the deal, the drawn 0x08, and the dealt
    // and the drawn red dragon.
    EXPECT_EQ(own->m_vecHandCards, (Bytes{0x02, 0x03, 0x08, 0x35, 0x35}));
    // Three kongs of four tiles each; the concealed one is laid out in full as well.
    EXPECT_EQ(seat(1)->weaveCards().size(), 12u);
    // Five draws since the deal, two by chair 3 and three by the own seat: 55 - 5 = 50. Pengs and
    // discards take nothing from the wall.
    EXPECT_EQ(scene()->getLeftCardLabel()->getString(), "剩余50张");
    EXPECT_TRUE(offerButton(PlayerInfo::kHuTag)->isEnabled());
    shoot("hslzmj-play.png");

    EXPECT_EQ(press(offerButton(PlayerInfo::kHuTag)), (Bytes{WIK_CHI_HU, 0x35}));
    mj::End won;
    // Provider and winner are the same chair, which is what makes the win self-drawn.
    won.provider = kOwnChair;
    won.huTile = 0x35;
    won.huKind[kOwnChair] = WIK_CHI_HU;
    won.scores[kOwnChair] = 30;
    won.scores[3] = -30;
    won.hands[kOwnChair] = {0x02, 0x03, 0x08, 0x35, 0x35};
    won.hands[3] = {0x11, 0x12, 0x13, 0x15, 0x16, 0x17, 0x21, 0x22, 0x23, 0x31, 0x31, 0x32, 0x33};
    ASSERT_EQ(feed({mj::operateResult(kOwnChair, kOwnChair, WIK_CHI_HU, 0x35), mj::gameEnd(won)}), (std::vector<int>{1, 1}));
    advance(0.3);
    EXPECT_TRUE(scene()->getEffect(5)->isVisible()) << "the self-drawn win";
    EXPECT_FALSE(scene()->getClock()->isVisible());
    // The panel already exists at the round's end and is only hidden, so its presence and its
    // visibility are checked apart.
    ASSERT_NE(account(), nullptr);
    EXPECT_FALSE(account()->isVisible()) << "the settlement waits 2 s";
    advance(2.0);
    ASSERT_TRUE(account()->isVisible());
    EXPECT_EQ(account()->getResultPicture(), "win");
    EXPECT_EQ(account()->getOwnWin(), 30);
    EXPECT_TRUE(account()->getShareButton()->isVisible()) << "a private table shares";
    advance(1.0);
    shoot("hslzmj-settlement.png");

    // Continue: the ready request and the seats asked for again; the table is reset.
    const std::size_t ready = server.requests(ROOM_USER_READY).size();
    const std::size_t seats = server.requests(ROOM_SEAT_USER_INFO_QUERY).size();
    ASSERT_TRUE(testsupport::tapWidget(account()->getContinueButton()));
    advance(0.1);
    EXPECT_TRUE(server.waitForRequests(ROOM_USER_READY, ready + 1));
    EXPECT_TRUE(server.waitForRequests(ROOM_SEAT_USER_INFO_QUERY, seats + 1));
    advance(0.3);
    EXPECT_EQ(account(), nullptr);
    EXPECT_TRUE(seat(1)->handCards().empty());
    EXPECT_TRUE(scene()->getWaitTip()->isVisible());
}

// Chair 3 is banker and discards 0x01 while the own hand holds a pair of it, so a peng and a win
// are offered together and the kong is not.
TEST_F(EndToEnd, OffersOnADiscardShowEveryButtonAndCancelPassesAndArmsTheMissedWin)
{
    openTable(ENTER_GAME_JOIN_TABLE);
    ASSERT_EQ(feed({mj::gameStart(3, 3, mj::Tiles{0x01, 0x01, 0x02, 0x03, 0x11, 0x12, 0x13, 0x21, 0x22, 0x23, 0x31, 0x31, 0x09}),
                    mj::outCard(3, 0x01), mj::operateNotify(WIK_PENG | WIK_CHI_HU, 0x01)}),
              (std::vector<int>{1, 1, 1}));
    engine::ui::Button* peng = offerButton(PlayerInfo::kPengTag);
    engine::ui::Button* kong = offerButton(PlayerInfo::kGangTag);
    engine::ui::Button* hu = offerButton(PlayerInfo::kHuTag);
    engine::ui::Button* cancel = offerButton(PlayerInfo::kCancelTag);
    ASSERT_TRUE(peng && kong && hu && cancel);
    // Every button in its place; the kong in its disabled look.
    for (engine::ui::Button* b : {peng, kong, hu, cancel}) {
        EXPECT_TRUE(b->isVisible());
    }
    EXPECT_TRUE(peng->isEnabled());
    EXPECT_TRUE(hu->isEnabled());
    EXPECT_FALSE(kong->isEnabled());
    EXPECT_EQ(kong->getShownFile(), "zzmj/sparrow/btn_gang_disabled.png");
    // Buttons stand 200 apart and keep their places whether enabled or not, so the disabled kong
    // leaves no hole in the row.
    EXPECT_FLOAT_EQ(kong->getPositionX() - peng->getPositionX(), 200);
    EXPECT_FLOAT_EQ(hu->getPositionX() - kong->getPositionX(), 200);
    EXPECT_FLOAT_EQ(cancel->getPositionX() - hu->getPositionX(), 200);
    const engine::Vec2 middle = testsupport::worldCentre(kong);
    EXPECT_FLOAT_EQ(middle.x, 640) << "the bar is centred on the screen";
    // A tap on the disabled kong must neither send a request nor use up the offer; the cancel
    // below still needs it.
    press(kong, false);

    // Passing on another player's discard has to be told to the server, as action 0 with tile 0.
    EXPECT_EQ(press(cancel), (Bytes{0, 0}));
    // The refused offer included a win, so the pass also shows the missed-win label and counts 1.
    EXPECT_TRUE(scene()->getLouHuLabel()->isVisible());
    EXPECT_EQ(scene()->getLouHuCount(), 1);
    // The bar goes a moment after the press, not within it.
    advance(0.2);
    EXPECT_EQ(seat(1)->getOperationBar(), nullptr);
    // The label stays until the own next draw.
    ASSERT_EQ(feedOne(mj::sendCard(kOwnChair, 0x24)), 1);
    EXPECT_FALSE(scene()->getLouHuLabel()->isVisible());
}

// On the own draw there is nobody to pass to: cancelling sends no request, and the player still
// owes a discard within the same turn.
TEST_F(EndToEnd, AWinOfferedOnTheOwnDrawAndCancelledSendsNothingAndTheClockRunsOn)
{
    openTable(ENTER_GAME_JOIN_TABLE);
    ASSERT_EQ(feed({mj::gameStart(3, 3, mj::Tiles(13, 0x11)), mj::outCard(3, 0x29),
                    mj::sendCard(kOwnChair, 0x35, WIK_CHI_HU)}),
              (std::vector<int>{1, 1, 1}));
    advance(2.0);
    press(offerButton(PlayerInfo::kCancelTag), false);
    // A win given up on the own draw counts 2, where one given up on a discard counts 1.
    EXPECT_EQ(scene()->getLouHuCount(), 2);
    EXPECT_TRUE(seat(1)->isClockRunning());
    // The count opened at 11 at the draw, and cancelling must not restart it: 11 - 2 = 9.
    EXPECT_EQ(scene()->getClockNumber()->getString(), "9");
}

// One case of a seat left alone after its draw: where it sits, how long it may think, and the
// exact discard expected, if any.
struct TimeOut {
    const char* name;
    enterGameType room;
    bool trustee;           // the seat is in trustee mode
    double wait;            // seconds after the draw
    std::vector<std::uint8_t> discard; // empty: nothing goes
    mj::Tiles deal;
};

// The hand's last tile is the red dragon: it stays, the tile before it goes.
const mj::Tiles kDealEndingOnTheDragon = {0x01, 0x02, 0x03, 0x11, 0x12, 0x13, 0x21, 0x22, 0x23, 0x31, 0x31, 0x32, 0x35};
// Red dragons but for the first tile, which goes too when nothing else is left.
const mj::Tiles kDealOfDragons = {0x01, 0x35, 0x35, 0x35, 0x35, 0x35, 0x35, 0x35, 0x35, 0x35, 0x35, 0x35, 0x35};

class ClockRunsOut : public TableFixture, public ::testing::WithParamInterface<TimeOut> {};

TEST_P(ClockRunsOut, TheSeatActsOnlyWhereAndWhenItShould)
{
    const TimeOut& c = GetParam();
    openTable(c.room);
    ASSERT_EQ(feed({mj::gameStart(3, 3, c.deal), mj::outCard(3, 0x29)}), (std::vector<int>{1, 1}));
    if (c.trustee) {
        ASSERT_EQ(feedOne(mj::trustee(kOwnChair, true)), 1);
    }
    // Taken after the trustee message and before the draw, so only a request caused by the timeout
    // counts as new.
    const std::size_t trustees = server.requests(kTrustee).size();
    // The drawn tile is a red dragon too, so simply throwing the last or the drawn tile would give
    // away a wild one.
    ASSERT_EQ(feedOne(mj::sendCard(kOwnChair, 0x35)), 1);
    advance(c.wait - 1.2);
    EXPECT_TRUE(server.requests(kOutCard).empty()) << "not before its time";
    // Ends 0.1 s past the case's wait: for 12 s, silence is checked at 10.8 s and the discard at
    // 12.1 s.
    advance(1.3);
    // At a private table the clock stays at 0 and the turn stays with the player, even five
    // seconds later.
    if (c.discard.empty()) {
        advance(5.0);
        EXPECT_TRUE(server.requests(kOutCard).empty());
        EXPECT_EQ(scene()->getClockNumber()->getString(), "0");
        return;
    }
    EXPECT_EQ(nextRequest(kOutCard, 0), c.discard);
    // Only a timeout in an ordinary room hands the seat over. A seat already in trustee mode has
    // nothing to switch on.
    if (c.room == ENTER_GAME_TABLE_LIST && !c.trustee) {
        EXPECT_EQ(nextRequest(kTrustee, trustees), (Bytes{1})) << "trustee switched on";
    }
}

// With the drawn 0x35 the first deal ends in 0x32, 0x35, 0x35, so the search from the back skips
// two dragons and finds 0x32. In the last deal it passes every dragon down to the first tile,
// 0x01. The case names become part of the test names, so they must be unique and hold no spaces.
INSTANTIATE_TEST_SUITE_P(
    Rooms, ClockRunsOut,
    ::testing::Values(TimeOut{"OrdinaryRoom", ENTER_GAME_TABLE_LIST, false, 12.0, {0x32}, kDealEndingOnTheDragon},
                      TimeOut{"PrivateTable", ENTER_GAME_JOIN_TABLE, false, 12.0, {}, kDealEndingOnTheDragon},
                      TimeOut{"Trustee", ENTER_GAME_JOIN_TABLE, true, 1.0, {0x32}, kDealEndingOnTheDragon},
                      TimeOut{"OnlyTheFirstTileIsNoDragon", ENTER_GAME_TABLE_LIST, false, 12.0, {0x01}, kDealOfDragons}),
    [](const ::testing::TestParamInfo<TimeOut>& info) { return std::string(info.param.name); });

// With a score of 0 in an ordinary room, continuing must not ready the seat. The player sees a
// toast, then stands up and leaves.
TEST_F(EndToEnd, ShortOfCoinsInAnOrdinaryRoomTheSettlementLeavesTheTable)
{
    openTable(ENTER_GAME_TABLE_LIST);
    user->m_lScore = 0;
    ASSERT_EQ(feed({mj::gameStart(3, 3, mj::Tiles(13, 0x11)), mj::gameEnd(mj::End{})}), (std::vector<int>{1, 1}));
    advance(2.1);
    ASSERT_NE(account(), nullptr);
    // The default end names no winner, which the panel shows as a drawn round.
    EXPECT_EQ(account()->getResultPicture(), "huangzhuang");
    EXPECT_FALSE(account()->getShareButton()->isVisible());
    const float middle = account()->getContinueButton()->getParent()->getContentSize().width / 2;
    // With the share button hidden, the continue button moves to the middle of its parent.
    EXPECT_FLOAT_EQ(account()->getContinueButton()->getPositionX(), middle);
    ASSERT_TRUE(testsupport::tapWidget(account()->getContinueButton()));
    // 3.0 s is still within the toast, and the further 0.5 s passes its 3.2 s.
    advance(3.0);
    EXPECT_NE(scene(), nullptr) << "the toast gives the player 3.2 s";
    advance(0.5);
    EXPECT_EQ(scene(), nullptr);
    EXPECT_EQ(server.requests(ROOM_USER_READY).size(), 0u);
    EXPECT_TRUE(server.waitForRequests(ROOM_STAND_UP, 1));
}

TEST_F(EndToEnd, TheSettlementCountsDownAndReadiesTheSeatByItself)
{
    openTable(ENTER_GAME_JOIN_TABLE);
    // A table score of 0 would look like being out of coins if the ordinary room's rule were
    // applied here.
    user->setFriendScore(0);
    ASSERT_EQ(feed({mj::gameStart(3, 3, mj::Tiles(13, 0x11)), mj::gameEnd(mj::End{})}), (std::vector<int>{1, 1}));
    advance(2.1);
    ASSERT_NE(account(), nullptr);
    // The count runs from the round end, while the panel still waits to be shown.
    advance(30.0);
    // The count starts from 60 and 32.1 s have passed since the round ended, so 60 - 32 = 28.
    // Counted from the moment the panel appeared, it would read 30.
    EXPECT_EQ(account()->getRemaining(), 28);
    EXPECT_EQ(account()->getCountdownLabel()->getString(), "28");
    EXPECT_EQ(server.requests(ROOM_USER_READY).size(), 0u);
    // Brings the total to 61.6 s, past the end of the count, with nothing tapped.
    advance(29.5);
    // A private table readies even a player whose table score is 0.
    EXPECT_TRUE(server.waitForRequests(ROOM_USER_READY, 1));
}

// The whole table is rebuilt from a single status message, in the middle of the own turn. Braces
// zero the structure, so every seat not filled in below has no discards and no melds.
TEST_F(EndToEnd, AReconnectionLaysTheRoundOutAgain)
{
    openTable(ENTER_GAME_JOIN_TABLE);
    hslzmj::CMD_S_StatusPlay back{};
    back.wBankerUser = 0;
    back.wCurrentUser = kOwnChair;
    back.cbLeftCardCount = 30;
    back.wOutCardUser = 1;
    back.cbOutCardData = 0x16;
    back.cbDiscardCount[1] = 12;
    for (int i = 0; i < 12; ++i) {
        // Runs 0x11 to 0x19 and starts over, keeping twelve discards within valid tile values.
        back.cbDiscardCard[1][i] = static_cast<std::uint8_t>(0x11 + i % 9);
    }
    // Eleven and not fourteen: the meld stands for three tiles of a hand whose turn it is,
    // although a kong shows four.
    back.cbCardCount = 11;
    for (int i = 0; i < 11; ++i) {
        back.cbCardData[i] = static_cast<std::uint8_t>(0x21 + i % 9);
    }
    back.cbWeaveCount[kOwnChair] = 1;
    back.WeaveItemArray[kOwnChair][0] = hslzmj::CMD_WeaveItem{WIK_GANG, 0x33, 1, 0, 1};
    back.cbWeaveCount[3] = 1;
    back.WeaveItemArray[3][0] = hslzmj::CMD_WeaveItem{WIK_PENG, 0x07, 1, 0, 2};
    ASSERT_EQ(feed({testsupport::TableScript::gameStatus(hslzmj::GS_MJ_PLAY), mj::scenePlay(back)}), (std::vector<int>{1, 1}));
    advance(0.5);
    EXPECT_EQ(scene()->getLeftCardLabel()->getString(), "剩余30张");
    EXPECT_EQ(seat(1)->handCards().size(), 11u);
    EXPECT_EQ(seat(1)->weaveCards().size(), 4u);
    EXPECT_EQ(seat(0)->weaveCards().size(), 3u);
    // Chair 1 sits at view 2; its twelfth discard opens a second row.
    ASSERT_EQ(seat(2)->outCards().size(), 12u);
    const auto& out = seat(2)->outCards();
    // Eleven discards fill a row at this view, and the row runs along y. The twelfth therefore
    // returns to the first one's y and shifts in x.
    EXPECT_FLOAT_EQ(out[11]->getPositionY(), out[0]->getPositionY());
    EXPECT_LT(out[11]->getPositionX(), out[0]->getPositionX());
    EXPECT_TRUE(scene()->getDirection(kOwnChair)->isVisible());
    // The first hand tile sits centred by the count: eleven tiles, one meld.
    EXPECT_TRUE(seat(1)->isClockRunning());
    // Discarding proves that the restored turn is live and not just drawn. 0x29 is in the hand, as
    // the values run from 0x21 to 0x29 before they repeat.
    discard(0x29);
}

// The own seat comes back with three discards already lying and the turn still open. They must not
// be taken for this turn's discard, or the timeout would never act.
TEST_F(EndToEnd, AfterAReconnectionWithOwnDiscardsTheTurnStillTimesOut)
{
    openTable(ENTER_GAME_TABLE_LIST);
    hslzmj::CMD_S_StatusPlay back{};
    back.wBankerUser = 0;
    back.wCurrentUser = kOwnChair;
    back.cbLeftCardCount = 30;
    back.wOutCardUser = 1;
    back.cbOutCardData = 0x16;
    back.cbDiscardCount[kOwnChair] = 3;
    back.cbDiscardCard[kOwnChair][0] = 0x19;
    back.cbDiscardCard[kOwnChair][1] = 0x29;
    back.cbDiscardCard[kOwnChair][2] = 0x31;
    // Fourteen tiles without a meld is a full hand after the draw, so a discard is due.
    back.cbCardCount = 14;
    const mj::Tiles hand = {0x01, 0x02, 0x03, 0x11, 0x12, 0x13, 0x21, 0x22, 0x23, 0x31, 0x31, 0x32, 0x33, 0x35};
    std::copy(hand.begin(), hand.end(), back.cbCardData);
    ASSERT_EQ(feed({testsupport::TableScript::gameStatus(hslzmj::GS_MJ_PLAY), mj::scenePlay(back)}), (std::vector<int>{1, 1}));
    advance(0.5);
    ASSERT_EQ(seat(1)->outCards().size(), 3u);
    EXPECT_TRUE(seat(1)->isClockRunning());
    advance(12.0);
    // The hand ends in 0x33, 0x35; the dragon is skipped and 0x33 goes.
    EXPECT_EQ(nextRequest(kOutCard, 0), (Bytes{0x33})) << "the last tile that is no red dragon";
    EXPECT_EQ(nextRequest(kTrustee, 0), (Bytes{1}));
}

} // namespace
} // namespace hslui
