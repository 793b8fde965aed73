// A private Zha Jin Hua table of two games played through the client's own requests: the scripted
// game server answers the room login, the table's creation, the game rule, each ready, bet, look
// and compare as a server would, and the client's state follows every step to the final
// settlement. The table scene is the one the controller opens itself.
#include "ZjhFixture.h"

#include "CardText.h"

#include "core/SendMsg.h"
#include "wrzjh/SendGameMsg.h"

#include "engine/platform/UserDefault.h"

#include <algorithm>
#include <iterator>

using testsupport::GameServerStandIn;
using testsupport::StandInReply;
using wrzjh::SendGameMsg;
using wrzjhtest::hand;
using zjhtest::kOwnID;
using zjhtest::kTable;
using zjhtest::ZjhFixture;
using testsupport::TableScript;
namespace zjh = testsupport::zjh;

namespace {

constexpr RoomCommand kBet{ROOM_MAIN_GAME, wrzjh::SUB_C_ADD_SCORE};
constexpr RoomCommand kLook{ROOM_MAIN_GAME, wrzjh::SUB_C_LOOK_CARD};
constexpr RoomCommand kCompare{ROOM_MAIN_GAME, wrzjh::SUB_C_COMPARE_CARD};
// Who sits at each chair.
constexpr std::uint32_t kUsers[5] = {1004, 1005, kOwnID, 1002, 1003};

class ZjhPrivateTable : public ZjhFixture {
protected:
    bool until(const std::function<bool()>& done) { return testsupport::runFramesUntil(done, 5.0, 0.0f); }

    zjh::End endOf(std::array<std::int64_t, 5> results, std::array<std::uint8_t, 5> out) const
    {
        zjh::End end;
        end.results = results;
        end.out = out;
        end.cards = {hand("9d 9c 4s"), hand("Kd Jc 9s"), hand("Ah Kh Qh"), hand("2d 3c 7s"), hand("5d 5c 3h")};
        std::copy(std::begin(kUsers), std::end(kUsers), end.users.begin());
        return end;
    }
};

TEST_F(ZjhPrivateTable, TwoGamesFromTheCreationToTheFinalSettlement)
{
    connectRouted();
    user->setEnterGameType(ENTER_GAME_CREATE_TABLE);
    user->setGameCount(2);

    // Entering the room; creating the table seats everyone and tells the table's rules.
    server.on(ROOM_LOGIN_REQUEST, {GameServerStandIn::reply(ROOM_LOGIN_SUCCESS),
                                   GameServerStandIn::reply(ROOM_CONFIG_SERVER, GameServerStandIn::config(1, ROOM_RULE_HOLD_TABLE)),
                                   GameServerStandIn::reply(ROOM_LOGIN_FINISH)});
    std::vector<StandInReply> created = table.seatAll(seats, USER_STATUS_SEATED);
    for (const auto& seat : seats) {
        created.push_back(TableScript::friendScore(seat.userID, 1000));
    }
    created.push_back(TableScript::newTableInfo(zjhtest::kTableNumber, kOwnID, 2, 0));
    server.on(ROOM_CREATE_TABLE, created);
    server.on(ROOM_GAME_RULE, {TableScript::gameStatus(wrzjh::GameData::kStatusFree), zjh::sceneFree("私人房")});

    SendMsg::sendRoomLoginReq(kOwnID);
    ASSERT_TRUE(until([&] { return server.requests(ROOM_CREATE_TABLE).size() == 1; }));
    ASSERT_TRUE(until([&] { return zjh->m_Scene != nullptr && data->getPlayers().size() == 5; }));
    EXPECT_EQ(user->m_wChairID, 2);
    ASSERT_TRUE(until([&] { return server.requests(ROOM_GAME_RULE).size() == 1; }));
    ASSERT_TRUE(until([&] { return data->m_cbSelfStatus == USER_STATUS_SEATED && logs.contains("游戏空闲处理 结束"); }));
    ASSERT_TRUE(until([&] { return user->getNewTableId() == zjhtest::kTableNumber; }));

    // Ready: the server starts the first game, chair 1 leads and follows, the own turn comes.
    zjh::Start start = startAll();
    start.current = 1;
    server.on(ROOM_USER_READY, {TableScript::userStatus(kOwnID, kTable, 2, USER_STATUS_READY), zjh::gameStart(start),
                                zjh::addScore(2, 1, 10, 1)});
    zjh->m_Scene->autoUserReadyReq();
    ASSERT_TRUE(until([&] { return data->m_wCurrentUser == 2 && data->m_llPot == 60; }));
    EXPECT_EQ(data->getCurrentGameCount(), 1u);

    // The own look, then a raise; the others answer until the own turn comes back.
    server.on(kLook, {zjh::lookCard(2, hand("Ah Kh Qh"))});
    SendGameMsg::sendLookCardReq(1);
    ASSERT_TRUE(until([&] { return at(2)->m_cbLooked == 1; }));
    server.on(kBet, {zjh::addScore(3, 2, 40, 2), zjh::addScore(4, 3, 40, 2), zjh::giveUp(4), zjh::giveUp(0),
                     zjh::addScore(2, 1, 40, 2)});
    SendGameMsg::sendBetReq(1, 40, 0);
    ASSERT_TRUE(until([&] { return at(1)->m_llTotalBet == 60; }));
    EXPECT_EQ(data->m_llPot, 180);
    EXPECT_EQ(data->m_wTimes, 2);
    EXPECT_EQ(at(4)->m_cbOut, 1);
    EXPECT_EQ(at(0)->m_cbOut, 1);

    // The own player stakes a compare with chair 3 and wins it; chair 1 goes all-in and loses.
    server.on(kBet, {zjh::addScore(2, 2, 40, 2, 1)});
    server.on(kCompare, {zjh::compareCard(1, 2, 3, 3), zjh::allIn(0xFFFF, 1, 900, 2),
                         zjh::sendCard({hand("9d 9c 4s"), hand("Kd Jc 9s"), hand("Ah Kh Qh"), hand("2d 3c 7s"), hand("5d 5c 3h")}),
                         zjh::gameEnd(endOf({-10, -960, 1030, -50, -10}, {1, 0, 0, 1, 1}))});
    SendGameMsg::sendBetReq(1, 40, 1);
    SendGameMsg::sendCompareCardReq(1, 3);
    ASSERT_TRUE(until([&] { return data->m_bGameOver; }));
    EXPECT_EQ(at(3)->m_cbPlaying, 0);
    EXPECT_EQ(at(1)->m_llChip, 40);
    EXPECT_EQ(at(1)->m_llTotalBet, 960);
    EXPECT_EQ(data->m_vecWinners, std::vector<int>{2});
    EXPECT_EQ(data->getEndScoreIn(2), 1030);
    EXPECT_EQ(data->m_llPot, 1120);
    EXPECT_EQ(at(1)->m_handCards, std::vector<std::uint8_t>({0x0D, 0x1B, 0x39}));

    // The next game: ready again, the server settles the scores, the totals add up.
    std::vector<StandInReply> settle;
    const std::int64_t after[5] = {990, 40, 2030, 950, 990};
    for (int chair = 0; chair < 5; ++chair) {
        settle.push_back(TableScript::friendScore(kUsers[chair], after[chair]));
    }
    zjh::Start second = start;
    second.current = 2;
    settle.push_back(zjh::gameStart(second));
    server.on(ROOM_USER_READY, settle);
    zjh->m_Scene->autoUserReadyReq();
    ASSERT_TRUE(until([&] { return data->getCurrentGameCount() == 2u && !data->m_bGameOver; }));
    EXPECT_EQ(at(2)->m_llChip, 2020);
    EXPECT_EQ(at(1)->m_llChip, 30);
    EXPECT_EQ(data->getEndScoreIn(2), 1030) << "the second game does not clear the table's totals";

    // Everyone gives up to the own player: the end of the table and its settlement.
    std::vector<StandInReply> last = {zjh::giveUp(1), zjh::giveUp(3), zjh::giveUp(4), zjh::giveUp(0),
                                      zjh::gameEnd(endOf({-10, -10, 40, -10, -10}, {1, 1, 0, 1, 1}))};
    for (int chair = 0; chair < 5; ++chair) {
        last.push_back(zjhtest::finalRecord(kUsers[chair], chair == 2 ? 2 : 0, 1030, chair == 2 ? 1070 : -1070 / 4));
    }
    server.on(kBet, last);
    SendGameMsg::sendBetReq(1, 10, 0);
    ASSERT_TRUE(until([&] { return data->getIsGameEnd(); }));
    EXPECT_EQ(data->getEndScoreIn(2), 1070);
    EXPECT_EQ(+data->m_bigSettlement[2].lTotalScore, 1070);
    EXPECT_EQ(+data->m_bigSettlement[2].dwWinCount, 2u);
    EXPECT_EQ(engine::UserDefault::getInstance()->getIntegerForKey("GAME_IS_PLAYING", 1), 0);
    EXPECT_EQ(server.requests(ROOM_USER_READY).size(), 2u);
}

} // namespace
