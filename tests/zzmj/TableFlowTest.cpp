// A whole private table of Hua Shui mahjong against the scripted game server: joining, the deal,
// draws, discards, offers and the player's and the others' choices, a self-drawn win, the next
// round won on a discard, a drawn-out round, the final settlement, a dismissal vote and a
// reconnection in the middle of a deal.

#include "ZzmjFixture.h"

#include "zzmj/SendGameMsg.h"

#include "engine/platform/Audio.h"
#include "engine/platform/UserDefault.h"

#include <algorithm>

namespace {

using namespace zzmjtest;
namespace mj = testsupport::mahjong;
using mj::tile;
using zzmj::CMD_WeaveItem;

constexpr std::uint16_t kOwnChair = 2;
constexpr RoomCommand kOperateRequest{ROOM_MAIN_GAME, zzmj::MJ_OPERATE_REQUEST};
constexpr RoomCommand kOutCardRequest{ROOM_MAIN_GAME, zzmj::MJ_OUT_CARD_REQUEST};

using TableFlowTest = ZzmjFixture;

TEST_F(TableFlowTest, JoiningSeatsEveryoneAndBuildsTheTableOnce)
{
    enterPrivateTable();
    EXPECT_EQ(UserInfo::instance()->m_wChairID, kOwnChair);
    EXPECT_EQ(UserInfo::instance()->m_wTableID, kTableID);
    EXPECT_EQ(data->m_cbSelfStatus, USER_STATUS_SEATED);
    ASSERT_EQ(server.requests(ROOM_INSERT_TABLE).size(), 1u);
    EXPECT_EQ(engine::UserDefault::getInstance()->getIntegerForKey(UserInfo::kEnterTypeKey), ENTER_GAME_JOIN_TABLE);
    for (int chair = 0; chair < 4; ++chair) {
        ASSERT_NE(seatRecord(chair), nullptr) << chair;
    }
    EXPECT_EQ(seatRecord(3)->m_strNickName, "东家");
    EXPECT_EQ(callCount("showReady(true)"), 1u);
    // The three others came in ready.
    EXPECT_NE(callCount("showReadyIcon(chair=0,true)"), 0u);
    EXPECT_NE(callCount("showReadyIcon(chair=3,true)"), 0u);
    EXPECT_TRUE(controller->isInRoomPlaying());
    EXPECT_EQ(requestsOf(ROOM_GAME_RULE).size(), 1u);
}

std::vector<zzmj::Tile> hiddenTiles(std::size_t n)
{
    return std::vector<zzmj::Tile>(n, 0);
}

TEST_F(TableFlowTest, APrivateTableIsPlayedRoundAfterRoundToItsFinalSettlement)
{
    enterPrivateTable();
    ASSERT_TRUE(pushReply(TableScript::newTableInfo(123456, kSelf, 3, 0, 1, 0)));

    // ---- round 1: the own player deals, pengs a discard and wins on the own draw ----
    const std::vector<zzmj::Tile> ownDeal = {0x29, 0x01, 0x01, 0x02, 0x03, 0x04, 0x11,
                                             0x12, 0x13, 0x21, 0x22, 0x23, 0x25, 0x24};
    ASSERT_TRUE(pushReply(mj::gameStart(kOwnChair, kOwnChair, 0, ownDeal)));
    EXPECT_EQ(engine::UserDefault::getInstance()->getIntegerForKey("GAME_IS_PLAYING"), 1);
    EXPECT_EQ(data->getCurrentGameCount(), 1u);
    EXPECT_EQ(data->m_wBankerUser, kOwnChair);
    EXPECT_EQ(data->m_wCurUserSeatId, kOwnChair);
    EXPECT_NE(+controller->m_lastGameStart.wSiceCount, 0);
    EXPECT_EQ(controller->m_Scene->m_nLeftCardCount, 55);
    std::vector<zzmj::Tile> sorted = ownDeal;
    std::sort(sorted.begin(), sorted.end());
    EXPECT_EQ(seatRecord(kOwnChair)->m_handCards, sorted);
    for (int chair : {0, 1, 3}) {
        EXPECT_EQ(seatRecord(chair)->m_handCards, hiddenTiles(13)) << chair;
    }
    EXPECT_EQ(callCount("reconnectedReset()"), 1u);
    EXPECT_EQ(callCount("setBanker(chair=2,true)"), 2u);
    EXPECT_EQ(engine::AudioEngine::getInstance()->currentBackgroundMusic(), "zzmj/music/bgMusic-0.mp3");

    // The own discard; the next chair draws.
    ASSERT_TRUE(request(kOutCardRequest, {mj::outCard(kOwnChair, 0x29), mj::sendCard(3, 0)},
                        [] { zzmj::SendGameMsg::sendOutCard(1, 0x29); }));
    EXPECT_EQ(callCount("setOutCard(chair=2,0x29)"), 1u);
    EXPECT_EQ(callCount("setSendCard(chair=3,0x00)"), 1u);
    EXPECT_EQ(data->m_wCurUserSeatId, 3);
    EXPECT_EQ(controller->m_Scene->m_nLeftCardCount, 54);

    // Chair 3 lets a 0x01 go, which the own player may peng.
    ASSERT_TRUE(pushReply(mj::outCard(3, 0x01)));
    ASSERT_TRUE(pushReply(mj::operateNotify(zzmj::WIK_PENG, 0x01)));
    EXPECT_EQ(callCount("showPlayerOperate(chair=2,0x01,mask=8)"), 1u);
    EXPECT_EQ(data->m_cbActionMask, zzmj::WIK_PENG);
    ASSERT_TRUE(request(kOperateRequest, {mj::operateResult(kOwnChair, 3, zzmj::WIK_PENG, 0x01)},
                        [] { zzmj::SendGameMsg::sendOperateCard(1, zzmj::WIK_PENG, 0x01); }));
    EXPECT_EQ(callCount("showPlayeroperateResault(operate=2,provide=3,code=8,0x01,false)"), 1u);
    // Every other seat's clock stops: chairs 3, 0 and 1 sit at views 0, 3 and 2.
    EXPECT_EQ(callCount("hideClock(view=0)") + callCount("hideClock(view=2)") + callCount("hideClock(view=3)"), 3u);
    EXPECT_EQ(callCount("hideClock(view=1)"), 0u);
    EXPECT_EQ(data->m_wCurUserSeatId, kOwnChair);

    // The others' choices: chair 0 takes chair 1's discard for a gang.
    ASSERT_TRUE(pushReply(mj::outCard(1, 0x33)));
    ASSERT_TRUE(pushReply(mj::operateResult(0, 1, zzmj::WIK_GANG, 0x33)));
    EXPECT_EQ(data->m_wCurUserSeatId, 0);
    EXPECT_EQ(data->m_cbActionMask, zzmj::WIK_GANG);

    // The own draw completes the hand.
    ASSERT_TRUE(pushReply(mj::sendCard(kOwnChair, 0x26, zzmj::WIK_CHI_HU)));
    EXPECT_EQ(callCount("showLouHu(false,0)"), 1u);
    EXPECT_EQ(callCount("showPlayerOperate(chair=2,0x26,mask=64)"), 1u);
    mj::RoundEnd selfDrawn;
    selfDrawn.provider = kOwnChair;
    selfDrawn.winTile = 0x26;
    selfDrawn.winKind = {0, 0, 1, 0};
    selfDrawn.hands = {std::vector<zzmj::Tile>{0x31, 0x32}, std::vector<zzmj::Tile>{0x05, 0x06, 0x07},
                       std::vector<zzmj::Tile>{0x26, 0x21, 0x22, 0x23, 0x24, 0x25}, std::vector<zzmj::Tile>{0x15}};
    ASSERT_TRUE(request(kOperateRequest,
                        {mj::operateResult(kOwnChair, kOwnChair, zzmj::WIK_CHI_HU, 0x26), mj::gameEnd(selfDrawn)},
                        [] { zzmj::SendGameMsg::sendOperateCard(1, zzmj::WIK_CHI_HU, 0x26); }));
    EXPECT_TRUE(data->getIsShowGameEnd());
    EXPECT_EQ(seatRecord(kOwnChair)->m_handCards, (std::vector<zzmj::Tile>{0x21, 0x22, 0x23, 0x24, 0x25}));
    EXPECT_EQ(seatRecord(1)->m_handCards, (std::vector<zzmj::Tile>{0x05, 0x06, 0x07}));
    EXPECT_EQ(callCount("showPlayeroperateResault(operate=2,provide=2,code=64,0x26,true)"), 1u);
    EXPECT_EQ(+controller->m_lastGameStart.wSiceCount, 0);
    for (const TablePlayer& seat : seats) {
        ASSERT_TRUE(pushReply(TableScript::friendScore(seat.userID, seat.chair == kOwnChair ? 1030 : 990)));
    }
    EXPECT_EQ(data->getPlayerInfo(kSelf)->getUserNewScore(), 1030);
    EXPECT_EQ(UserInfo::instance()->getFriendScore(), 1030);

    // ---- round 2: the next round (with the winds) is won on chair 3's discard ----
    ASSERT_TRUE(pushReply(TableScript::newTableInfo(123456, kSelf, 3, 1, 1, 1)));
    EXPECT_EQ(callCount("autoUserReadyReq()"), 1u);
    mj::Wall wall(7, true);
    const std::vector<zzmj::Tile> ownHand = wall.take(13);
    ASSERT_TRUE(pushReply(mj::gameStart(3, 3, 0, ownHand)));
    EXPECT_FALSE(data->getIsShowGameEnd());
    EXPECT_EQ(data->getCurrentGameCount(), 2u);
    EXPECT_EQ(controller->m_Scene->m_nLeftCardCount, 83);
    EXPECT_EQ(seatRecord(3)->m_handCards, hiddenTiles(14));
    EXPECT_EQ(seatRecord(kOwnChair)->m_handCards.size(), 13u);
    // The running scores of the table outlive the deal.
    EXPECT_EQ(data->getPlayerInfo(kSelf)->getUserNewScore(), 1030);
    // The previous chair's discard may be taken into a run two ways; the own player takes it as
    // the middle tile, then discards.
    ASSERT_TRUE(pushReply(mj::outCard(1, 0x13)));
    ASSERT_TRUE(pushReply(mj::operateNotify(zzmj::WIK_LEFT | zzmj::WIK_CENTER, 0x13)));
    EXPECT_EQ(callCount("showPlayerOperate(chair=2,0x13,mask=3)"), 1u);
    const std::vector<testsupport::PeerFrame> chi = sentBy([&] {
        ASSERT_TRUE(request(kOperateRequest, {mj::operateResult(kOwnChair, 1, zzmj::WIK_CENTER, 0x13)},
                            [] { zzmj::SendGameMsg::sendOperateCard(1, zzmj::WIK_CENTER, 0x13); }));
    });
    ASSERT_EQ(chi.size(), 1u);
    EXPECT_EQ(chi[0].payload, (std::vector<std::uint8_t>{zzmj::WIK_CENTER, 0x13}));
    EXPECT_EQ(callCount("showPlayeroperateResault(operate=2,provide=1,code=2,0x13,false)"), 1u);
    EXPECT_EQ(data->m_wCurUserSeatId, kOwnChair);
    ASSERT_TRUE(request(kOutCardRequest, {mj::outCard(kOwnChair, ownHand.front()), mj::sendCard(3, 0)},
                        [&] { zzmj::SendGameMsg::sendOutCard(1, ownHand.front()); }));
    ASSERT_TRUE(pushReply(mj::outCard(3, 0x07)));
    ASSERT_TRUE(pushReply(mj::operateNotify(zzmj::WIK_CHI_HU, 0x07)));
    mj::RoundEnd onDiscard;
    onDiscard.provider = 3;
    onDiscard.winTile = 0x07;
    onDiscard.winKind = {0, 0, 2, 0};
    onDiscard.hands[kOwnChair] = {0x07, 0x07, 0x07, 0x08, 0x08};
    ASSERT_TRUE(request(kOperateRequest, {mj::operateResult(kOwnChair, 3, zzmj::WIK_CHI_HU, 0x07), mj::gameEnd(onDiscard)},
                        [] { zzmj::SendGameMsg::sendOperateCard(1, zzmj::WIK_CHI_HU, 0x07); }));
    EXPECT_EQ(seatRecord(kOwnChair)->m_handCards, (std::vector<zzmj::Tile>{0x07, 0x07, 0x08, 0x08}));
    EXPECT_EQ(callCount("showPlayeroperateResault(operate=2,provide=3,code=64,0x07,true)"), 1u);

    // ---- round 3: nobody wins ----
    ASSERT_TRUE(pushReply(mj::gameStart(0, 0, 0, wall.take(13))));
    EXPECT_EQ(data->getCurrentGameCount(), 3u);
    ASSERT_TRUE(pushReply(mj::gameEnd(mj::RoundEnd{})));
    EXPECT_EQ(callCount("showPlayeroperateResault(operate=65535,provide=65535,code=0,0x00,true)"), 1u);

    // ---- the final settlement: the others' lines first, then the own one opens the view ----
    ASSERT_TRUE(pushReply(TableScript::mahjongFinalRecord(7002, {1, 2, 3, 4, 5}, -40)));
    EXPECT_EQ(+data->m_finalRecords[3].dwUserID, 7002u);
    EXPECT_EQ(+data->m_finalRecords[3].dianpao, 5u);
    EXPECT_EQ(+data->m_finalRecords[3].lTotalScore, -40);
    EXPECT_FALSE(data->getIsGameEnd());
    ASSERT_TRUE(pushReply(TableScript::mahjongFinalRecord(kSelf, {0, 1, 1, 1, 0}, 60)));
    EXPECT_TRUE(data->getIsGameEnd());
    EXPECT_EQ(+data->m_finalRecords[kOwnChair].zimo, 1u);
    EXPECT_EQ(callCount("showDismissTip(false)"), 1u);
    EXPECT_EQ(callCount("showGameEndInfo()"), 0u);
    advance(1.0);
    EXPECT_EQ(callCount("showGameEndInfo()"), 1u);

    // The server lets everybody go; the seat is kept until the final view is left.
    ASSERT_TRUE(push(ROOM_USER_STATUS, GameServerStandIn::status(kSelf, INVALID_TABLE, INVALID_CHAIR, USER_STATUS_IDLE)));
    EXPECT_NE(controller->m_Scene, nullptr);
    EXPECT_NE(data->getPlayerInfo(kSelf), nullptr);
    controller->clearMainScene(false);
    EXPECT_EQ(controller->m_Scene, nullptr);
    EXPECT_FALSE(controller->isInRoomPlaying());
    EXPECT_EQ(engine::UserDefault::getInstance()->getIntegerForKey("GAME_IS_PLAYING"), 0);
    EXPECT_EQ(UserInfo::instance()->m_wTableID, INVALID_TABLE);
    EXPECT_EQ(UserInfo::instance()->m_wLastChairID, kOwnChair);
    EXPECT_TRUE(data->getPlayers().empty());
}

TEST_F(TableFlowTest, ADismissalVoteGoesToTheTable)
{
    enterPrivateTable();
    ASSERT_TRUE(pushReply(TableScript::dismissAsk(7003)));
    EXPECT_EQ(data->getDismissUser(), 7003u);
    EXPECT_EQ(callCount("showDismissTip(true)"), 1u);
    ASSERT_TRUE(pushReply(TableScript::dismissVote(3, 1)));
    ASSERT_TRUE(pushReply(TableScript::dismissVote(1, 0)));
    EXPECT_EQ(callCount("updateUserDismissInfo(chair=3,answer=1)"), 1u);
    EXPECT_EQ(callCount("showNoDismissInfo(chair=1)"), 1u);
    // A vote from no chair of the table is refused.
    EXPECT_EQ(controller->handleMessage(ROOM_MAIN_USER, ROOM_DISMISS_ASK_RESPOND.subId,
                                        std::vector<std::uint8_t>{9, 0, 1}.data(), 3),
              0);
}

TEST_F(TableFlowTest, AReconnectionInTheMiddleOfADealRestoresTheTable)
{
    // The client comes back seated and playing: the login finish takes the reconnect path.
    UserInfo::instance()->setEnterGameType(ENTER_GAME_JOIN_TABLE);
    table.enterWithStatuses(GameServerStandIn::config(1, ROOM_RULE_HOLD_TABLE), seats, USER_STATUS_PLAYING);
    enter();
    EXPECT_TRUE(logs.contains("断线重连"));
    ASSERT_NE(controller->m_Scene, nullptr);
    EXPECT_EQ(requestsOf(ROOM_GAME_RULE).size(), 1u);

    mj::TableInPlay play;
    play.banker = 0;
    play.current = 0xFFFF;
    play.lastDiscarder = 1;
    play.lastDiscard = 0x17;
    play.tilesLeft = 40;
    play.actionMask = zzmj::WIK_PENG | zzmj::WIK_GANG;
    play.actionTile = 0x17;
    play.ownHand = {0x17, 0x17, 0x17, 0x02, 0x03, 0x04, 0x05, 0x06, 0x07, 0x08};
    play.discards[1] = {0x31, 0x17};
    play.discards[3] = {0x09};
    play.melds[3] = {CMD_WeaveItem{zzmj::WIK_PENG, 0x22, 1, 0, 0}, CMD_WeaveItem{zzmj::WIK_PENG, 0, 1, 0, 1}};
    play.melds[kOwnChair] = {CMD_WeaveItem{zzmj::WIK_LEFT, 0x11, 1, 0, 1}};
    play.listen[0] = 1;
    play.trustee[1] = 1;
    const std::size_t seatQueries = requestsOf(ROOM_SEAT_USER_INFO_QUERY).size();
    ASSERT_TRUE(pushScene(zzmj::MJ_STATUS_PLAY, mj::playScene(mj::playSceneRecord(play))));

    EXPECT_TRUE(logs.contains("游戏进行中处理"));
    EXPECT_EQ(controller->m_Scene->m_nLeftCardCount, 40);
    // Nobody is to act: the compass points at the last discarder.
    EXPECT_EQ(callCount("updateDirectionMark(chair=1)"), 1u);
    EXPECT_EQ(data->m_wOutCardUser, 1);
    EXPECT_EQ(data->m_cbOutCardData, 0x17);
    EXPECT_EQ(seatRecord(kOwnChair)->m_handCards.size(), 10u);
    // A slot with no centre tile is no meld.
    EXPECT_EQ(seatRecord(3)->m_cbWeaveCount, 1);
    EXPECT_EQ(seatRecord(3)->m_handCards, hiddenTiles(10));
    EXPECT_EQ(seatRecord(0)->m_handCards, hiddenTiles(13));
    EXPECT_EQ(callCount("setAllWeaveItemCard(chair=3,false)"), 1u);
    EXPECT_EQ(callCount("showPlayerOperate(chair=2,0x17,mask=24)"), 1u);
    EXPECT_EQ(data->m_cbActionMask, 24);
    // Chair 1 sits at view 2.
    EXPECT_EQ(callCount("showOutCard(view=2,0x17)"), 1u);
    EXPECT_EQ(callCount("setListenCard(chair=0)"), 1u);
    EXPECT_TRUE(seatRecord(0)->m_bListen);
    EXPECT_TRUE(seatRecord(1)->m_bTrustee);
    EXPECT_EQ(callCount("setAllOutCards(chair=1,count=2)"), 1u);
    EXPECT_EQ(callCount("setBanker(chair=0,true)"), 1u);
    EXPECT_EQ(requestsOf(ROOM_SEAT_USER_INFO_QUERY).size(), seatQueries + 1);

    // The deal goes on from where it was.
    ASSERT_TRUE(request(kOperateRequest, {mj::operateResult(kOwnChair, 1, zzmj::WIK_GANG, 0x17)},
                        [] { zzmj::SendGameMsg::sendOperateCard(1, zzmj::WIK_GANG, 0x17); }));
    EXPECT_EQ(data->m_wCurUserSeatId, kOwnChair);
}

} // namespace
