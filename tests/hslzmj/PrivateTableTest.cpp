// A private red-dragon-wild table played through the client's own requests: the scripted game
// server answers the room login, the table's creation, the game rule, the ready, each discard
// and operation as a server would (a peng, a kong on a discard, a concealed and an added kong, a
// self-drawn win on the wild red dragon, a drawn round), the client goes away and comes back in
// the middle of a round, and the table ends with its final settlement. The table scene is the one
// the controller opens itself.
#include "MjFixture.h"

#include "core/SendMsg.h"
#include "hslzmj/SendGameMsg.h"

#include "engine/platform/UserDefault.h"

using hslzmj::SendGameMsg;
using mjtest::kOwnChair;
using mjtest::kOwnID;
using mjtest::kTable;
using mjtest::MjFixture;
using testsupport::GameServerStandIn;
using testsupport::StandInReply;
namespace mj = testsupport::mj;
using room = testsupport::TableScript;

namespace {

constexpr RoomCommand kOutCard{ROOM_MAIN_GAME, hslzmj::SUB_C_OUT_CARD};
constexpr RoomCommand kOperate{ROOM_MAIN_GAME, hslzmj::SUB_C_OPERATE_CARD};

class MjPrivateTable : public MjFixture {
protected:
    bool until(const std::function<bool()>& done) { return testsupport::runFramesUntil(done, 5.0, 0.0f); }
    int wall() const { return mj->m_Scene != nullptr ? mj->m_Scene->m_nLeftCardCount : -1; }
};

TEST_F(MjPrivateTable, TwoRoundsFromTheCreationToTheFinalSettlementWithAReconnection)
{
    connectRouted();
    user->setEnterGameType(ENTER_GAME_CREATE_TABLE);
    user->setGameCount(2);
    server.on(ROOM_LOGIN_REQUEST, {GameServerStandIn::reply(ROOM_LOGIN_SUCCESS),
                                   GameServerStandIn::reply(ROOM_CONFIG_SERVER, GameServerStandIn::config(1, ROOM_RULE_HOLD_TABLE)),
                                   GameServerStandIn::reply(ROOM_LOGIN_FINISH)});
    std::vector<StandInReply> created = testsupport::TableScript(server, kTable).seatAll(seats, USER_STATUS_SEATED);
    for (const auto& seat : seats) {
        created.push_back(room::friendScore(seat.userID, 1000));
    }
    created.push_back(room::newTableInfo(424242, kOwnID, 2, 0));
    server.on(ROOM_CREATE_TABLE, created);
    server.on(ROOM_GAME_RULE, {room::gameStatus(hslzmj::GS_MJ_FREE), mj::sceneFree(1, 0)});

    SendMsg::sendRoomLoginReq(kOwnID);
    ASSERT_TRUE(until([&] { return mj->m_Scene != nullptr && data->players().size() == 4; }));
    ASSERT_TRUE(until([&] { return server.requests(ROOM_GAME_RULE).size() == 1 && user->getNewTableId() == 424242; }));
    ASSERT_TRUE(until([&] { return server.requests(ROOM_SEAT_USER_INFO_QUERY).size() == 1; }));
    EXPECT_EQ(user->m_wChairID, kOwnChair);
    EXPECT_EQ(data->getOpenUserID(), kOwnID);

    // Ready: the own chair is the banker with the wild red dragon among its fourteen tiles.
    const mj::Tiles own = {0x01, 0x02, 0x03, 0x05, 0x05, 0x05, 0x14, 0x14, 0x14, 0x27, 0x28, 0x31, 0x35, 0x09};
    server.on(ROOM_USER_READY, {room::userStatus(kOwnID, kTable, kOwnChair, USER_STATUS_READY),
                                mj::gameStart(kOwnChair, kOwnChair, own, hslzmj::WIK_GANG)});
    SendMsg::sendGetUserReadyReq(SendMsg::kGameSlot, kOwnID, kTable, kOwnChair, USER_STATUS_READY);
    ASSERT_TRUE(until([&] { return data->getCurrentGameCount() == 1 && at(kOwnChair)->m_vecHandCards.size() == 14; }));
    EXPECT_EQ(wall(), 55);
    EXPECT_EQ(data->m_wCurUserSeatId, kOwnChair);
    EXPECT_EQ(engine::UserDefault::getInstance()->getIntegerForKey("GAME_IS_PLAYING"), 1);

    // The own discard; chair 3 draws and lets go of a 5, which the own chair pengs.
    server.on(kOutCard, {mj::outCard(kOwnChair, 0x09), mj::sendCard(3, 0), mj::outCard(3, 0x14),
                         mj::operateNotify(hslzmj::WIK_GANG, 0x14)});
    SendGameMsg::sendOutCard(SendMsg::kGameSlot, 0x09);
    ASSERT_TRUE(until([&] { return delivered.size() > 0 && delivered.back().subId == hslzmj::SUB_S_OPERATE_NOTIFY; }));
    EXPECT_EQ(server.requests(kOutCard).back().payload, (std::vector<std::uint8_t>{0x09}));
    EXPECT_EQ(wall(), 54);

    // A kong on the discard, then the replacement draw offers a concealed kong.
    server.on(kOperate, {mj::operateResult(kOwnChair, 3, hslzmj::WIK_GANG, 0x14), mj::sendCard(kOwnChair, 0x05, hslzmj::WIK_GANG)});
    SendGameMsg::sendOperateCard(SendMsg::kGameSlot, hslzmj::WIK_GANG, 0x14);
    ASSERT_TRUE(until([&] { return wall() == 53; }));
    EXPECT_EQ(server.requests(kOperate).back().payload, (std::vector<std::uint8_t>{hslzmj::WIK_GANG, 0x14}));
    EXPECT_EQ(data->m_wCurUserSeatId, kOwnChair);

    // The concealed kong of fives, its draw, and the self-drawn win on the red dragon.
    server.on(kOperate, {mj::operateResult(kOwnChair, kOwnChair, hslzmj::WIK_GANG, 0x05),
                         mj::sendCard(kOwnChair, 0x35, hslzmj::WIK_CHI_HU)});
    SendGameMsg::sendOperateCard(SendMsg::kGameSlot, hslzmj::WIK_GANG, 0x05);
    ASSERT_TRUE(until([&] { return wall() == 52; }));
    mj::End won;
    won.provider = kOwnChair;
    won.huTile = 0x35;
    won.huKind[kOwnChair] = 64;
    won.scores[kOwnChair] = 30;
    won.hands[kOwnChair] = {0x01, 0x02, 0x03, 0x27, 0x28, 0x31, 0x35, 0x35};
    won.hands[0] = mj::Tiles(13, 0x22);
    server.on(kOperate, {mj::operateResult(kOwnChair, kOwnChair, hslzmj::WIK_CHI_HU, 0x35), mj::gameEnd(won)});
    SendGameMsg::sendOperateCard(SendMsg::kGameSlot, hslzmj::WIK_CHI_HU, 0x35);
    ASSERT_TRUE(until([&] { return data->getIsShowGameEnd(); }));
    EXPECT_EQ(at(kOwnChair)->m_vecHandCards, (std::vector<std::uint8_t>{0x01, 0x02, 0x03, 0x27, 0x28, 0x31, 0x35}));
    EXPECT_EQ(at(0)->m_vecHandCards, mj::Tiles(13, 0x22));
    EXPECT_EQ(mj->m_GameStart.wSiceCount, 0);

    // The second round: chair 0 deals; the client loses the connection in the middle and comes
    // back to the table's state.
    server.on(ROOM_USER_READY, {room::userStatus(kOwnID, kTable, kOwnChair, USER_STATUS_READY),
                                mj::gameStart(0, 0, mj::Tiles(13, 0x11))});
    SendMsg::sendGetUserReadyReq(SendMsg::kGameSlot, kOwnID, kTable, kOwnChair, USER_STATUS_READY);
    ASSERT_TRUE(until([&] { return data->getCurrentGameCount() == 2 && data->m_wCurUserSeatId == 0; }));

    hslzmj::CMD_S_StatusPlay back{};
    back.wBankerUser = 0;
    back.wCurrentUser = kOwnChair;
    back.cbLeftCardCount = 30;
    back.wOutCardUser = 1;
    back.cbOutCardData = 0x16;
    back.cbCardCount = 11;
    for (int i = 0; i < 11; ++i) {
        back.cbCardData[i] = static_cast<std::uint8_t>(0x21 + i % 9);
    }
    back.cbWeaveCount[kOwnChair] = 1;
    // A peng and then its added kong on the same tile: one meld, a kong.
    back.WeaveItemArray[kOwnChair][0] = hslzmj::CMD_WeaveItem{hslzmj::WIK_PENG, 0x33, 1, 0, 1};
    back.WeaveItemArray[kOwnChair][1] = hslzmj::CMD_WeaveItem{hslzmj::WIK_GANG, 0x33, 1, 0, 1};
    server.on(ROOM_GAME_RULE, {room::gameStatus(hslzmj::GS_MJ_PLAY), mj::scenePlay(back)});
    user->m_cbReconnect = 0;
    data->m_cbUserStatus = USER_STATUS_PLAYING;
    ASSERT_EQ(feedOne(GameServerStandIn::reply(ROOM_LOGIN_FINISH)), 1);
    // The reconnect mark is the connection's to set; logging in to a seat leaves it.
    EXPECT_EQ(user->m_cbReconnect, 0);
    ASSERT_TRUE(until([&] { return server.requests(ROOM_GAME_RULE).size() == 2 && wall() == 30; }));
    EXPECT_EQ(at(kOwnChair)->m_cbWeaveCount, 1);
    EXPECT_EQ(at(kOwnChair)->m_WeaveItems[0].cbWeaveKind, hslzmj::WIK_GANG);
    EXPECT_EQ(at(kOwnChair)->m_vecHandCards.size(), 11u);
    EXPECT_EQ(at(0)->m_vecHandCards.size(), 13u);
    EXPECT_EQ(data->m_wCurUserSeatId, kOwnChair);

    // The wall runs out: nobody wins. Then the table's final settlement.
    ASSERT_EQ(feedOne(mj::gameEnd(mj::End{})), 1);
    EXPECT_EQ(feed({room::mahjongFinalRecord(2003, {0, 0, 0, 0, 0}, -30), room::mahjongFinalRecord(kOwnID, {0, 0, 0, 0, 0}, 30)}), (std::vector<int>{1, 1}));
    EXPECT_TRUE(data->getIsGameEnd());
    EXPECT_EQ(static_cast<std::int64_t>(data->m_TableOffInfo[0].lTotalScore), -30);

    // Leaving: the table goes, the connection closes, "GAME_IS_PLAYING" is 0.
    mj->clearMainScene(false);
    EXPECT_EQ(mj->m_Scene, nullptr);
    EXPECT_TRUE(data->players().empty());
    EXPECT_EQ(engine::UserDefault::getInstance()->getIntegerForKey("GAME_IS_PLAYING"), 0);
    EXPECT_TRUE(until([&] { return !net->m_bConnected[1].load(); }));
}

} // namespace
