// Every request of the Zha Jin Hua client as it crosses the wire: the game's own requests, and
// the room requests the controller sends by itself when the room's entry and the private table
// call for them.
#include "ZjhFixture.h"

#include "support/ByteLayout.h"

#include "core/SendMsg.h"
#include "wrzjh/GameRecords.h"
#include "wrzjh/SendGameMsg.h"

#include "engine/platform/UserDefault.h"

using testsupport::expectLayout;
using testsupport::Field;
using testsupport::GameServerStandIn;
using testsupport::s64;
using testsupport::text;
using testsupport::u16;
using testsupport::u32;
using testsupport::u8;
using wrzjh::SendGameMsg;
using testsupport::StandInReply;
using zjhtest::ZjhFixture;

namespace {

// One row of the wire table: send issues the request, sub and size are what the frame must carry,
// and fields gives the expected value at each byte offset. A request with no body has size 0 and
// no fields, so the size check alone covers its payload.
struct RequestCase {
    const char* name;
    std::function<void()> send;
    std::uint16_t sub;
    std::size_t size;
    std::vector<Field> fields;
};

TEST_F(ZjhFixture, GameRequestsByteByByte)
{
    connectRouted();
    // The amount takes eight bytes from offset 0, so the word after it sits at 8 and the bet's
    // payload is 8 + 2 = 10 bytes. The amount 0x0102030405060708 has eight different bytes, so a
    // swapped or cut-off byte shows. The leading argument 1 of the calls appears in none of the
    // payloads.
    const RequestCase cases[] = {
        {"follow", [] { SendGameMsg::sendBetReq(1, 40, 0); }, 1, 10, {s64(0, 40), u16(8, 0)}},
        {"compare stake", [] { SendGameMsg::sendBetReq(1, 0x0102030405060708LL, 1); }, 1, 10,
         {s64(0, 0x0102030405060708LL), u16(8, 1)}},
        {"negative amount", [] { SendGameMsg::sendBetReq(1, -5, 0); }, 1, 10, {s64(0, -5), u16(8, 0)}},
        {"give up", [] { SendGameMsg::sendGiveUpReq(1); }, 2, 0, {}},
        {"compare", [] { SendGameMsg::sendCompareCardReq(1, 4); }, 3, 2, {u16(0, 4)}},
        {"look", [] { SendGameMsg::sendLookCardReq(1); }, 4, 0, {}},
        {"wait compare", [] { SendGameMsg::sendWaitCompareReq(1); }, 6, 0, {}},
        {"all-in", [] { SendGameMsg::sendAddAllInReq(1, 400); }, 9, 10, {s64(0, 400), u16(8, 1)}},
        {"stake everything", [] { SendGameMsg::sendGuZhuYiZhiReq(1, 987654321012LL); }, 13, 8, {s64(0, 987654321012LL)}},
    };
    for (const RequestCase& c : cases) {
        SCOPED_TRACE(c.name);
        const std::vector<testsupport::PeerFrame> sent = sentBy(c.send);
        // Exactly one frame must come out, and this has to stop the test on failure because the
        // lines below index sent[0].
        ASSERT_EQ(sent.size(), 1u);
        EXPECT_EQ(sent[0].mainId, ROOM_MAIN_GAME);
        EXPECT_EQ(sent[0].subId, c.sub);
        // The size is checked before the fields so that no offset is read past the end, and so
        // that extra trailing bytes fail too.
        ASSERT_EQ(sent[0].payload.size(), c.size);
        expectLayout(sent[0].payload, c.fields);
    }
    EXPECT_TRUE(logs.contains(" 发送加注请求 llBet=40"));
    EXPECT_TRUE(logs.contains(" 发送孤注一掷请求 "));
}


// Drives the controller's decision after a room login. A test sets the user's or the table's state
// first, calls enter with the room's rule bits, then reads from the server which requests
// followed.
class ZjhEntry : public ZjhFixture {
protected:
    // Logs in to the room: the server answers with its configuration, the given users and the
    // login finish; returns what the controller sent after the login request.
    std::vector<testsupport::PeerFrame> enter(std::uint32_t rule, std::vector<StandInReply> users = {})
    {
        std::vector<StandInReply> replies = {GameServerStandIn::reply(ROOM_LOGIN_SUCCESS),
                                             GameServerStandIn::reply(ROOM_CONFIG_SERVER, GameServerStandIn::config(40, rule, 50))};
        // The user records go between the configuration and the login finish, so the client knows
        // about a held seat by the time the finish arrives.
        replies.insert(replies.end(), users.begin(), users.end());
        replies.push_back(GameServerStandIn::reply(ROOM_LOGIN_FINISH));
        server.on(ROOM_LOGIN_REQUEST, replies);
        // The count is taken before the login goes out, so the wait covers just this login's
        // replies: three without users, four with one.
        const std::size_t before = delivered.size();
        SendMsg::sendRoomLoginReq(kOwn());
        EXPECT_TRUE(waitDelivered(before + replies.size()));
        return sentBy([] {});
    }
    static std::uint32_t kOwn() { return zjhtest::kOwnID; }

    // Reads the server's whole list for one command, not just the part since the latest enter, so
    // a test that logs in twice has to look for a different command each time.
    std::vector<testsupport::PeerFrame> after(RoomCommand command)
    {
        return server.requests(command);
    }
};

TEST_F(ZjhEntry, AutoSeatAsksTheServerForAnySeat)
{
    connectRouted();
    enter(ROOM_RULE_AUTO_SEAT);
    const auto sits = after(ROOM_SIT_DOWN);
    ASSERT_EQ(sits.size(), 1u);
    // Table and chair are both 0xFFFF, which leaves the choice to the server.
    expectLayout(sits[0].payload, {u16(0, 0xFFFF), u16(2, 0xFFFF), text(4, 33, "")});
    EXPECT_EQ(zjh->m_Scene, nullptr);
    EXPECT_EQ(data->m_dwServerRule, ROOM_RULE_AUTO_SEAT);
    // The 40 and the 50 come from the configuration that enter scripts.
    EXPECT_EQ(data->m_wTableCount, 40);
    EXPECT_EQ(data->m_llMinTableScore, 50);
}

TEST_F(ZjhEntry, AutoSeatWithASeatReentersTheTable)
{
    connectRouted();
    // Table and seat must both be set before the login. With them known, the same auto-seat rule
    // leads to a seat query and the game rule instead of a sit-down request.
    user->m_wTableID = zjhtest::kTable;
    user->setSeatId(3);
    enter(ROOM_RULE_AUTO_SEAT | ROOM_RULE_HOLD_TABLE);
    ASSERT_NE(zjh->m_Scene, nullptr);
    EXPECT_TRUE(logs.contains("----------------------stophallBgMusic-------------"));
    EXPECT_TRUE(zjh->isInRoomPlaying());
    const auto seatQuery = after(ROOM_SEAT_USER_INFO_QUERY);
    ASSERT_EQ(seatQuery.size(), 1u);
    expectLayout(seatQuery[0].payload, {u16(0, zjhtest::kTable), u16(2, 3)});
    const auto rules = after(ROOM_GAME_RULE);
    ASSERT_EQ(rules.size(), 1u);
    // The record is packed: the first word starts at offset 1, directly after the single byte, and
    // the second at 5.
    expectLayout(rules[0].payload, {u8(0, 0), u32(1, 0xFFFFFFFF), u32(5, 0xFFFFFFFF)});
    EXPECT_TRUE(after(ROOM_SIT_DOWN).empty());
}

TEST_F(ZjhEntry, CreatingOrJoiningAPrivateTableAsTheLobbyChose)
{
    connectRouted();
    user->setEnterGameType(ENTER_GAME_CREATE_TABLE);
    user->setGameCount(8);
    user->setGamePlayType(3);
    // A value other than 1 is used on purpose: copied unchanged, it would arrive as 0x24.
    user->setZhuangXian(0x24);
    user->setFangKaBoss(true);
    enter(ROOM_RULE_HOLD_TABLE);
    const auto creates = after(ROOM_CREATE_TABLE);
    ASSERT_EQ(creates.size(), 1u);
    // Any option bits make the flag 1.
    expectLayout(creates[0].payload, {u16(0, 8), u16(2, 3), u8(4, 1), u8(5, 1)});
    // The default of -1 makes a key that was never written fail the check.
    EXPECT_EQ(engine::UserDefault::getInstance()->getIntegerForKey("GAME_ENTER_TYPE", -1), 1);

    user->setEnterGameType(ENTER_GAME_JOIN_TABLE);
    user->setNewTableId(zjhtest::kTableNumber);
    enter(ROOM_RULE_HOLD_TABLE);
    const auto joins = after(ROOM_INSERT_TABLE);
    ASSERT_EQ(joins.size(), 1u);
    expectLayout(joins[0].payload, {u32(0, zjhtest::kTableNumber)});
    EXPECT_EQ(engine::UserDefault::getInstance()->getIntegerForKey("GAME_ENTER_TYPE", -1), 2);
    EXPECT_EQ(zjh->m_Scene, nullptr);
}

TEST_F(ZjhEntry, AnOrdinaryRoomOpensTheTableList)
{
    connectRouted();
    user->setEnterGameType(ENTER_GAME_TABLE_LIST);
    // With no rule bits set, neither automatic seating nor a private table applies, and the table
    // list opens. It counts as being in the room until onTableSceneQuit.
    enter(0);
    EXPECT_NE(zjh->m_pTableScene, nullptr);
    EXPECT_TRUE(zjh->isInRoomPlaying());
    EXPECT_TRUE(after(ROOM_SIT_DOWN).empty());
    zjh->onTableSceneQuit();
    EXPECT_FALSE(zjh->isInRoomPlaying());
}

TEST_F(ZjhEntry, SeatedAtLoginReentersWithTheGameRuleOnly)
{
    connectRouted();
    // The room tells the client it is still seated (its user record arrives before the finish).
    user->m_wTableID = zjhtest::kTable;
    // The test sets only the table. Chair 2 and the reconnect mark checked below come from this
    // record, and the re-entry then needs no seat query.
    enter(ROOM_RULE_HOLD_TABLE, {testsupport::TableScript::userEnter(seats[0], zjhtest::kTable, USER_STATUS_PLAYING)});
    ASSERT_NE(zjh->m_Scene, nullptr);
    EXPECT_EQ(user->m_cbReconnect, 1);
    EXPECT_EQ(user->m_wChairID, 2);
    EXPECT_FALSE(logs.contains("stophallBgMusic")) << "a seat found at login keeps the hall's music";
    EXPECT_EQ(after(ROOM_GAME_RULE).size(), 1u);
    EXPECT_TRUE(after(ROOM_SEAT_USER_INFO_QUERY).empty());
    EXPECT_TRUE(after(ROOM_SIT_DOWN).empty());
}

TEST_F(ZjhEntry, WatchingAtLoginWithoutAutoSeatDoesNothing)
{
    connectRouted();
    data->m_cbSelfStatus = USER_STATUS_WATCHING;
    enter(ROOM_RULE_HOLD_TABLE);
    EXPECT_EQ(zjh->m_Scene, nullptr);
    // Looks at everything sent, not one command, so that no user or frame request of whatever kind
    // slips by. The login itself is under neither main id.
    const auto sent = server.requests();
    for (const auto& f : sent) {
        EXPECT_FALSE(f.mainId == ROOM_MAIN_USER || f.mainId == ROOM_MAIN_FRAME) << f.mainId << "/" << f.subId;
    }
}

TEST_F(ZjhFixture, TableInfoReadiesThePlayerWithoutATap)
{
    connectRouted();
    recordScene();
    seatEveryone();
    user->setEnterGameType(ENTER_GAME_JOIN_TABLE);
    // The last argument is the number of games already played. At 3 the table is between games, so
    // the client readies its own chair 2 by itself.
    EXPECT_EQ(feedOne(testsupport::TableScript::newTableInfo(zjhtest::kTableNumber, 1002, 8, 3)), 1);
    ASSERT_TRUE(server.waitForRequests(ROOM_USER_READY, 1));
    expectLayout(server.requests(ROOM_USER_READY)[0].payload,
                 {u32(0, zjhtest::kOwnID), u16(4, zjhtest::kTable), u16(6, 2), u8(8, USER_STATUS_READY)});

    // A room that takes readiness as a game message gets no room ready request.
    data->m_dwServerRule = ROOM_RULE_GAME_READY;
    EXPECT_EQ(feedOne(testsupport::TableScript::newTableInfo(zjhtest::kTableNumber, 1002, 8, 4)), 1);
    // A request that must not come cannot be waited for, so an empty sentBy runs before the count,
    // which has to stay at 1.
    sentBy([] {});
    EXPECT_EQ(server.requests(ROOM_USER_READY).size(), 1u);
}

// Three table records, each breaking one condition for the automatic ready: no game played yet,
// the result still showing, and an entry through the table list instead of a private table.
TEST_F(ZjhFixture, NoAutomaticReadyBeforeTheFirstGameNorOverTheResult)
{
    connectRouted();
    zjhtest::RecordingScene* scene = recordScene();
    seatEveryone();
    user->setEnterGameType(ENTER_GAME_JOIN_TABLE);
    EXPECT_EQ(feedOne(testsupport::TableScript::newTableInfo(zjhtest::kTableNumber, 1002, 8, 0)), 1);
    scene->resultShowing = true;
    EXPECT_EQ(feedOne(testsupport::TableScript::newTableInfo(zjhtest::kTableNumber, 1002, 8, 2)), 1);
    user->setEnterGameType(ENTER_GAME_TABLE_LIST);
    scene->resultShowing = false;
    EXPECT_EQ(feedOne(testsupport::TableScript::newTableInfo(zjhtest::kTableNumber, 1002, 8, 2)), 1);
    sentBy([] {});
    EXPECT_TRUE(server.requests(ROOM_USER_READY).empty());
    EXPECT_FALSE(scene->has("autoUserReadyReq()"));
}

TEST_F(ZjhFixture, AStrangerInTheRestoredHandIsAskedFor)
{
    connectRouted();
    seatEveryone(USER_STATUS_PLAYING);
    // The status is set directly because the scene record is handled according to it, and this one
    // must be taken as a hand in play.
    data->m_cbGameStatus = wrzjh::GameData::kStatusPlaying;
    wrzjh::MSG_S_StatusPlay play{};
    // No chair is to act. The remaining fields stay zero, so the record holds little beyond who
    // sits where.
    play.wCurrentUser = 0xFFFF;
    play.wTableID = zjhtest::kTable;
    play.dwUserID[2] = zjhtest::kOwnID;
    play.dwUserID[3] = 1002;
    play.dwUserID[4] = 1003;
    play.dwUserID[0] = 1004;
    play.dwUserID[1] = 7777; // chair 1 is someone the client does not know
    // seatEveryone put 1005 on chair 1. Removing that player leaves the chair free for the unknown
    // id.
    data->removePlayerInfo(1005);
    EXPECT_EQ(feedOne(testsupport::zjh::scenePlay(play)), 1);
    ASSERT_TRUE(server.waitForRequests(ROOM_USER_INFO_QUERY, 1));
    expectLayout(server.requests(ROOM_USER_INFO_QUERY)[0].payload, {u32(0, 7777), u16(4, zjhtest::kTable)});
    // The chair already has an entry under the id from the record, although this test scripts no
    // answer to the query.
    ASSERT_NE(at(1), nullptr);
    EXPECT_EQ(at(1)->m_userHead.dwUserID, 7777u);
}

} // namespace
