// The shared replies as every game reads them: the size rule of each, and the user-enter reader,
// which never reads past what arrived.

#include "RoomFixture.h"

#include "core/RoomRecords.h"

#include <string>
#include <vector>

using roomtest::RoomFixture;
using testsupport::GameServerStandIn;

namespace {

// One reply length with the verdict expected for it.
struct SizeCase {
    RoomCommand command;
    std::size_t length;
    bool ok;
};

TEST(RoomReplySizes, EachReplyByItsRule)
{
    // The lengths sit on the edges of each rule. An exact rule refuses both sides, as 17 and 19
    // around 18 for ROOM_CONFIG_SERVER. A minimum refuses only the shorter one: ROOM_USER_ENTER
    // fails at 56 and passes at 57 and at 200.
    const SizeCase cases[] = {
        {ROOM_CONFIG_SERVER, 18, true},       {ROOM_CONFIG_SERVER, 17, false},      {ROOM_CONFIG_SERVER, 19, false},
        {ROOM_CONFIG_CELL, 8, true},          {ROOM_CONFIG_CELL, 4, false},         {ROOM_USER_ENTER, 56, false},
        {ROOM_USER_ENTER, 57, true},          {ROOM_USER_ENTER, 200, true},         {ROOM_USER_SCORE, 32, true},
        {ROOM_USER_SCORE, 31, false},         {ROOM_USER_STATUS, 9, true},          {ROOM_USER_STATUS, 10, false},
        {ROOM_MOBILE_USER_STATUS, 8, false},  {ROOM_CREATE_TABLE_FAILURE, 4, true}, {ROOM_INSERT_TABLE_FAILURE, 5, false},
        {ROOM_OPEN_TABLE_COUNT, 3, false},    {ROOM_UPDATE_SCORE, 12, true},        {ROOM_NEW_TABLE_INFO, 15, false},
        {ROOM_NEW_TABLE_INFO, 16, true},      {ROOM_NEW_TABLE_INFO, 20, true},      {ROOM_TABLE_STATUS_ONE, 4, true},
        {ROOM_TABLE_STATUS_ONE, 2, false},    {ROOM_USER_EXPRESSION, 9, false},     {ROOM_USER_EXPRESSION, 10, true},
        {ROOM_USER_EXPRESSION, 14, true},     {ROOM_CHAT_OF_SOUND, 10257, true},    {ROOM_CHAT_OF_SOUND, 10256, false},
        {ROOM_LOGIN_FAILURE, 3, true},        {ROOM_USER_REQ_FAILURE, 700, true},   {ROOM_LOGIN_SUCCESS, 0, true},
    };
    for (const SizeCase& c : cases) {
        EXPECT_EQ(roomReplySizeOk(c.command, c.length), c.ok)
            << c.command.mainId << "/" << c.command.subId << " of " << c.length << " bytes";
    }
}

// The count written and the number of entries present are separate, so that a test can make them
// disagree.
std::vector<std::uint8_t> tableStatusList(std::uint16_t count, std::size_t entries)
{
    // Two bytes of count, then two per entry, so 3 entries make 8 bytes.
    std::vector<std::uint8_t> out(2 + 2 * entries, 1);
    // The count goes low byte first: 999 is 0x03E7 and is written as E7 03.
    out[0] = static_cast<std::uint8_t>(count & 0xFF);
    out[1] = static_cast<std::uint8_t>(count >> 8);
    return out;
}

TEST(RoomReplySizes, TableStatusListMatchesItsOwnCountWhichIsCapped)
{
    // The temporary vector lives until the end of the full expression, so data() stays valid
    // during the call.
    EXPECT_TRUE(roomTableStatusListOk(tableStatusList(3, 3).data(), 8));
    EXPECT_FALSE(roomTableStatusListOk(tableStatusList(3, 3).data(), 7));
    // Surplus is refused as well as shortage: a count of 3 needs 8 bytes and 10 are given.
    EXPECT_FALSE(roomTableStatusListOk(tableStatusList(3, 4).data(), 10));
    EXPECT_TRUE(roomTableStatusListOk(tableStatusList(0, 0).data(), 2));
    // A single byte cannot even hold the count.
    EXPECT_FALSE(roomTableStatusListOk(tableStatusList(0, 0).data(), 1));
    // The largest count accepted, 2000 bytes in all.
    EXPECT_TRUE(roomTableStatusListOk(tableStatusList(999, 999).data(), 2 + 2 * 999));
    // Consistent, yet more rows than any table list shows.
    EXPECT_FALSE(roomTableStatusListOk(tableStatusList(1000, 1000).data(), 2 + 2 * 1000));
}

TEST(RoomCopyRecord, ShortRepliesLeaveTheRestZeroAndLongOnesAreCut)
{
    // All bytes are equal, so the expected numbers do not depend on byte order.
    std::vector<std::uint8_t> bytes(300, 0x41);
    const HallResultTextRecord cut = roomCopyRecord<HallResultTextRecord>(bytes.data(), bytes.size());
    // The unary plus hands EXPECT_EQ a copy of the value instead of a reference to the field,
    // which could not be bound in a packed record. It also makes byte-sized fields print as
    // numbers.
    EXPECT_EQ(+cut.lResultCode, 0x41414141);
    // Six bytes are the four of the result code and one text unit, so szText[1] is the first unit
    // that must stay zero.
    const HallResultTextRecord shortOne = roomCopyRecord<HallResultTextRecord>(bytes.data(), 6);
    EXPECT_EQ(+shortOne.lResultCode, 0x41414141);
    EXPECT_EQ(+shortOne.szText[0], 0x4141);
    EXPECT_EQ(+shortOne.szText[1], 0);
}

// nickname is compared only when ok is true; a refused payload must leave the output alone.
struct EnterCase {
    const char* name;
    std::vector<std::uint8_t> payload;
    bool ok;
    std::string nickname;
};

// Works on its own copy. A length above the current size would append zeros instead of cutting.
std::vector<std::uint8_t> cutTo(std::vector<std::uint8_t> bytes, std::size_t n)
{
    bytes.resize(n);
    return bytes;
}

TEST(RoomUserEnter, NicknameBoundedByItsFieldAndByWhatArrived)
{
    const RoomUserHeadRecord head = GameServerStandIn::head(4242, 7, 2, USER_STATUS_SEATED);
    // In UTF-16 these 50 characters take 100 bytes, more than the nickname field can give back.
    const std::string fifty(50, 'A');
    // The cuts count from the layout: 57 bytes of head, 4 of item header, then the data. With 57 +
    // 4 + 10 bytes there are 10 of data, so five characters. At 59 only half of the item header is
    // there, which still counts as a valid entry without a nickname.
    const std::vector<EnterCase> cases = {
        {"short name", GameServerStandIn::userEnter(head, "张三"), true, "张三"},
        {"100 data bytes give at most 31 characters", GameServerStandIn::userEnter(head, fifty), true,
         std::string(31, 'A')},
        // The item says 64 bytes; only 10 came.
        {"declared longer than what arrived", cutTo(GameServerStandIn::userEnter(head, fifty, 10, 64), 57 + 4 + 10),
         true, "AAAAA"},
        {"other describe code", GameServerStandIn::userEnter(head, "nobody", 7), true, ""},
        {"head alone", cutTo(GameServerStandIn::userEnter(head, "x"), 57), true, ""},
        {"half an item header", cutTo(GameServerStandIn::userEnter(head, "x"), 59), true, ""},
        {"one byte short of the head", cutTo(GameServerStandIn::userEnter(head, "x"), 56), false, ""},
    };
    for (const EnterCase& c : cases) {
        SCOPED_TRACE(c.name);
        RoomUserEnter out;
        // A value set beforehand tells a parser that clears the name from one that never wrote it:
        // accepted payloads without a nickname must yield an empty string.
        out.nickName = "untouched";
        ASSERT_EQ(parseRoomUserEnter(c.payload.data(), c.payload.size(), out), c.ok);
        if (!c.ok) {
            EXPECT_EQ(out.nickName, "untouched");
            continue;
        }
        EXPECT_EQ(out.nickName, c.nickname);
        EXPECT_EQ(+out.head.dwUserID, 4242u);
        EXPECT_EQ(+out.head.wTableID, 7);
        EXPECT_EQ(+out.head.wChairID, 2);
        EXPECT_EQ(+out.head.cbUserStatus, USER_STATUS_SEATED);
    }
}

using RoomEntry = RoomFixture;

TEST_F(RoomEntry, TheStandInAnswersTheRoomLoginWithTheScriptedEntryInOrder)
{
    RoomUserHeadRecord self = GameServerStandIn::head(4242, 7, 2, USER_STATUS_SEATED);
    // Needs more than 32 bits and is negative, so a truncated or unsigned score would show.
    self.lScore = -1234567890123LL;
    // The script is set before the login that triggers it. The three parts arrive between the
    // success and finish messages, which makes five in all.
    server.setEntry(GameServerStandIn::config(60, ROOM_RULE_AUTO_SEAT | ROOM_RULE_HOLD_TABLE),
                    {GameServerStandIn::userEnter(self, "玩家一号")},
                    {GameServerStandIn::status(4242, 7, 2, USER_STATUS_READY)});
    connectGame();
    SendMsg::sendRoomLoginReq(4242);
    // Must hold before delivered is indexed up to 4.
    ASSERT_TRUE(waitDelivered(5));

    const RoomCommand expected[] = {ROOM_LOGIN_SUCCESS, ROOM_CONFIG_SERVER, ROOM_USER_ENTER, ROOM_USER_STATUS,
                                    ROOM_LOGIN_FINISH};
    for (std::size_t i = 0; i < 5; ++i) {
        EXPECT_EQ(delivered[i].mainId, expected[i].mainId) << i;
        EXPECT_EQ(delivered[i].subId, expected[i].subId) << i;
    }
    // The size is checked first because roomCopyRecord fills a short reply with zeros and would
    // hide the missing bytes.
    ASSERT_TRUE(roomReplySizeOk(ROOM_CONFIG_SERVER, delivered[1].payload.size()));
    const auto config = roomCopyRecord<RoomConfigRecord>(delivered[1].payload.data(), delivered[1].payload.size());
    EXPECT_EQ(+config.wTableCount, 60);
    EXPECT_EQ(+config.dwServerRule, ROOM_RULE_AUTO_SEAT | ROOM_RULE_HOLD_TABLE);

    RoomUserEnter user;
    ASSERT_TRUE(parseRoomUserEnter(delivered[2].payload.data(), delivered[2].payload.size(), user));
    EXPECT_EQ(user.nickName, "玩家一号");
    EXPECT_EQ(+user.head.lScore, -1234567890123LL);

    const auto status = roomCopyRecord<CMD_GR_UserStatus>(delivered[3].payload.data(), delivered[3].payload.size());
    EXPECT_EQ(+status.cbUserStatus, USER_STATUS_READY);
}

TEST_F(RoomEntry, RefusalsArriveAsBuilt)
{
    server.on(ROOM_CREATE_TABLE, {GameServerStandIn::reply(ROOM_CREATE_TABLE_FAILURE, GameServerStandIn::value(1))});
    server.on(ROOM_INSERT_TABLE,
              {GameServerStandIn::reply(ROOM_USER_REQ_FAILURE, GameServerStandIn::requestFailure(-3, "房间不存在"))});
    connectGame();
    SendMsg::sendCreateTable(1, 8, 1, 0, 0);
    // Waiting here before the second request keeps the create-table answer at index 0 and the
    // insert-table answer at index 1.
    ASSERT_TRUE(waitDelivered(1));
    SendMsg::sendInsertTable(1, 654321);
    ASSERT_TRUE(waitDelivered(2));

    EXPECT_EQ(delivered[0].subId, ROOM_CREATE_TABLE_FAILURE.subId);
    ASSERT_TRUE(roomReplySizeOk(ROOM_CREATE_TABLE_FAILURE, delivered[0].payload.size()));
    EXPECT_EQ(+roomCopyRecord<RoomValueRecord>(delivered[0].payload.data(), 4).dwValue, 1u);

    EXPECT_EQ(delivered[1].subId, ROOM_USER_REQ_FAILURE.subId);
    const auto failure =
        roomCopyRecord<RoomReqFailureRecord>(delivered[1].payload.data(), delivered[1].payload.size());
    EXPECT_EQ(+failure.lErrorCode, -3);
    EXPECT_EQ(Util::getStringWithTChar(failure.szDescribeString), "房间不存在");
}

} // namespace
