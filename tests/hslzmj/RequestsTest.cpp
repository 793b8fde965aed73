// Every request of the red-dragon-wild client as it crosses the wire: the game's own requests,
// and the room requests the controller sends by itself at the room's entry and at a private
// table; a replayed table sends none.
#include "MjFixture.h"

#include "support/ByteLayout.h"

#include "core/SendMsg.h"
#include "hslzmj/SendGameMsg.h"
#include "hslzmj/ui/Wait.h"

#include "engine/platform/UserDefault.h"

#include <functional>

using hslzmj::SendGameMsg;
using mjtest::kOwnChair;
using mjtest::kOwnID;
using mjtest::kTable;
using mjtest::MjFixture;
using testsupport::expectLayout;
using testsupport::Field;
using testsupport::GameServerStandIn;
using testsupport::u16;
using testsupport::u32;
using testsupport::u8;

namespace {

// Each test opens a routed connection, performs an action inside sentBy and checks the frames it
// returns by their ids and payload bytes. Some actions call SendGameMsg directly; the others hand
// a server message to feedOne, and handling it makes the controller send by itself. What goes out
// then depends on state set beforehand on user and data, such as the entry type, the seat already
// held or the room's rule, so those lines have to stay ahead of the feed.
struct RequestCase {
    const char* name;
    std::function<void()> send;
    std::uint16_t sub;
    std::vector<std::uint8_t> bytes;
};

TEST_F(MjFixture, GameRequestsByteByByte)
{
    connectRouted();
    // Sub ids and bytes are written as literals while the operations use the WIK_ names, so a
    // changed constant fails here. An operate request is the operation byte followed by the tile:
    // a peng of 0x13 gives 08 13, and a pass still carries both bytes, as 00 00.
    const RequestCase cases[] = {
        {"discard", [] { SendGameMsg::sendOutCard(1, 0x27); }, 1, {0x27}},
        {"discard the wild", [] { SendGameMsg::sendOutCard(1, 0x35); }, 1, {0x35}},
        {"peng", [] { SendGameMsg::sendOperateCard(1, hslzmj::WIK_PENG, 0x13); }, 3, {0x08, 0x13}},
        {"kong", [] { SendGameMsg::sendOperateCard(1, hslzmj::WIK_GANG, 0x31); }, 3, {0x10, 0x31}},
        {"win", [] { SendGameMsg::sendOperateCard(1, hslzmj::WIK_CHI_HU, 0x09); }, 3, {0x40, 0x09}},
        {"pass", [] { SendGameMsg::sendOperateCard(1, hslzmj::WIK_NULL, 0); }, 3, {0x00, 0x00}},
        {"trustee on", [] { SendGameMsg::sendTrustee(1, true); }, 4, {0x01}},
        {"trustee off", [] { SendGameMsg::sendTrustee(1, false); }, 4, {0x00}},
        {"listen", [] { SendGameMsg::sendListenCard(1); }, 2, {}},
        {"ready", [] { SendGameMsg::sendUserReadyReq(1); }, 12, {}},
    };
    for (const RequestCase& c : cases) {
        SCOPED_TRACE(c.name);
        const std::vector<testsupport::PeerFrame> sent = sentBy(c.send);
        // ASSERT leaves the test when nothing was sent, before sent[0] would read past an empty
        // vector.
        ASSERT_EQ(sent.size(), 1u);
        EXPECT_EQ(sent[0].mainId, ROOM_MAIN_GAME);
        EXPECT_EQ(sent[0].subId, c.sub);
        EXPECT_EQ(sent[0].payload, c.bytes);
    }
    // A replayed table sends none of them, even with a game link open.
    data->setReplaying(true);
    // The same calls run over the same open connection as before, so only the replay flag can
    // account for the silence.
    for (const RequestCase& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_TRUE(sentBy(c.send).empty());
    }
}

TEST_F(MjFixture, CreatingAPrivateTableAlwaysNamesTheOpenerAsPayer)
{
    connectRouted();
    user->setEnterGameType(ENTER_GAME_CREATE_TABLE);
    user->setGameCount(8);
    user->setGamePlayType(3);
    user->setZhuangXian(4);
    user->setFangKaBoss(false);
    const std::vector<testsupport::PeerFrame> sent = sentBy([&] { feedOne(GameServerStandIn::reply(ROOM_LOGIN_FINISH)); });
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0].mainId, ROOM_CREATE_TABLE.mainId);
    EXPECT_EQ(sent[0].subId, ROOM_CREATE_TABLE.subId);
    // The game count 8 comes out at byte 0 and the play type 3 at byte 2; the 4 given to
    // setZhuangXian appears in none of the six bytes.
    EXPECT_EQ(sent[0].payload, (std::vector<std::uint8_t>{8, 0, 3, 0, 1, 1}));
    // The entry type is also stored on the device: 1 for creating a table, where joining one
    // stores 2.
    EXPECT_EQ(engine::UserDefault::getInstance()->getIntegerForKey("GAME_ENTER_TYPE"), 1);
}

TEST_F(MjFixture, JoiningAPrivateTableSendsItsNumber)
{
    connectRouted();
    user->setEnterGameType(ENTER_GAME_JOIN_TABLE);
    user->setNewTableId(654321);
    const std::vector<testsupport::PeerFrame> sent = sentBy([&] { feedOne(GameServerStandIn::reply(ROOM_LOGIN_FINISH)); });
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0].subId, ROOM_INSERT_TABLE.subId);
    expectLayout(sent[0].payload, {u32(0, 654321)});
    EXPECT_EQ(engine::UserDefault::getInstance()->getIntegerForKey("GAME_ENTER_TYPE"), 2);
}

TEST_F(MjFixture, AnAutoSeatingRoomIsAskedForASeatAndTheSameWaitingOverlayShowsAgain)
{
    connectRouted();
    // The configuration has to arrive before the login finish, because its auto-seat rule decides
    // what the controller asks for at that point.
    RoomConfigRecord config = GameServerStandIn::config(10, ROOM_RULE_AUTO_SEAT, 0);
    EXPECT_EQ(feedOne(GameServerStandIn::reply(ROOM_CONFIG_SERVER, config)), 1);
    const std::vector<testsupport::PeerFrame> sent = sentBy([&] { feedOne(GameServerStandIn::reply(ROOM_LOGIN_FINISH)); });
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0].subId, ROOM_SIT_DOWN.subId);
    // Neither a table nor a chair is named: both go out as 0xFFFF.
    expectLayout(sent[0].payload, {u16(0, 0xFFFF), u16(2, 0xFFFF)});
    ASSERT_NE(mj->m_pWait, nullptr);
    hslzmj::Wait* first = mj->m_pWait;
    EXPECT_EQ(engine::Director::getInstance()->getRunningScene()->getChildByTag(hslzmj::PokerMessageController::kWaitTag), static_cast<engine::Node*>(first));
    // Hidden by hand, so that the second login finish has to show the same overlay again and not
    // merely keep the pointer.
    first->setVisible(false);
    feedOne(GameServerStandIn::reply(ROOM_LOGIN_FINISH));
    EXPECT_EQ(mj->m_pWait, first);
    EXPECT_TRUE(first->isVisible());
}

TEST_F(MjFixture, AReconnectionIntoAnAutoSeatingRoomOpensTheTableAndAsksForItsState)
{
    connectRouted();
    feedOne(GameServerStandIn::reply(ROOM_CONFIG_SERVER, GameServerStandIn::config(10, ROOM_RULE_AUTO_SEAT, 0)));
    // A table and seat already held are what set this apart from the previous test: they turn the
    // seat request into a query for the seat's user and a request for the game's state.
    user->m_wTableID = kTable;
    user->setSeatId(kOwnChair);
    const std::vector<testsupport::PeerFrame> sent = sentBy([&] { feedOne(GameServerStandIn::reply(ROOM_LOGIN_FINISH)); });
    ASSERT_EQ(sent.size(), 2u);
    EXPECT_EQ(sent[0].subId, ROOM_SEAT_USER_INFO_QUERY.subId);
    expectLayout(sent[0].payload, {u16(0, kTable), u16(2, kOwnChair)});
    EXPECT_EQ(sent[1].mainId, ROOM_GAME_RULE.mainId);
    EXPECT_EQ(sent[1].subId, ROOM_GAME_RULE.subId);
    // The 32-bit fields begin at offsets 1 and 5, directly behind the single byte, so the record
    // is packed without padding.
    expectLayout(sent[1].payload, {u8(0, 0), u32(1, 0xFFFFFFFF), u32(5, 0xFFFFFFFF)});
    EXPECT_NE(mj->m_Scene, nullptr);
    EXPECT_TRUE(logs.contains("pauseMsg, flag=1"));
}

TEST_F(MjFixture, TheTableInformationReadiesTheOwnSeatOnceARoundHasBeenPlayed)
{
    connectRouted();
    seatEveryone();
    recordScene();
    // The round count is that of the server, one more while a round is played.
    std::vector<testsupport::PeerFrame> sent = sentBy([&] { feedOne(testsupport::TableScript::newTableInfo(111222, 2003, 8, 0)); });
    EXPECT_TRUE(sent.empty());
    EXPECT_EQ(data->getCurrentGameCount(), 0u);
    EXPECT_EQ(data->getOpenUserID(), 2003u);
    // Set after the first feed, whose count therefore stays 0; now 2 reported rounds and the one
    // being played give 3.
    data->m_cbUserStatus = USER_STATUS_PLAYING;
    sent = sentBy([&] { feedOne(testsupport::TableScript::newTableInfo(111222, 2003, 8, 2)); });
    EXPECT_EQ(data->getCurrentGameCount(), 3u);
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0].mainId, ROOM_USER_READY.mainId);
    EXPECT_EQ(sent[0].subId, ROOM_USER_READY.subId);
    expectLayout(sent[0].payload, {u32(0, kOwnID), u16(4, kTable), u16(6, kOwnChair), u8(8, USER_STATUS_READY)});
    EXPECT_EQ(user->getNewTableId(), 111222u);
    EXPECT_EQ(user->getGameCount(), 8u);
}

TEST_F(MjFixture, AStrangerOnTheOwnTableIsAskedAbout)
{
    connectRouted();
    seatEveryone();
    const std::vector<testsupport::PeerFrame> sent =
        sentBy([&] { feedOne(testsupport::TableScript::userStatus(2999, kTable, 1, USER_STATUS_SEATED)); });
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0].subId, ROOM_USER_INFO_QUERY.subId);
    expectLayout(sent[0].payload, {u32(0, 2999), u16(4, kTable)});
    // Another user id is used here, so the silence comes from the foreign table and not from the
    // query already made for 2999.
    EXPECT_TRUE(sentBy([&] { feedOne(testsupport::TableScript::userStatus(2998, kTable + 1, 1, USER_STATUS_SEATED)); }).empty());
}

} // namespace
