// Every room request as its bytes reach a game server over the real transport: command numbers,
// exact size, each field at its offset, and zeros everywhere else.

#include "RoomFixture.h"

#include "core/DataManager.h"
#include "core/UserInfo.h"
#include "core/Util.h"
#include "support/ByteLayout.h"

#include <functional>
#include <string>
#include <vector>

using roomtest::RoomFixture;
using testsupport::bytes;
using testsupport::Field;
using testsupport::i32;
using testsupport::text;
using testsupport::u16;
using testsupport::u32;
using testsupport::u8;

namespace {

// Four different bytes, so a swapped byte order or a shifted offset cannot pass unnoticed.
constexpr std::uint32_t kUserID = 0x01020304;
const std::string kPassword = "room-secret";


// send is stored and run later, inside the test, since it needs the connection and the account
// values that SetUp provides. size is the exact payload length, and bytes not named in fields must
// be zero.
struct RequestCase {
    const char* name;
    std::function<void()> send;
    RoomCommand command;
    std::size_t size;
    std::vector<Field> fields;
};

// Found by GoogleTest through the argument's namespace; without it a failing case would be printed
// as raw bytes.
void PrintTo(const RequestCase& c, std::ostream* os)
{
    *os << c.name;
}

std::vector<std::uint8_t> voice(std::size_t n, std::uint8_t fill)
{
    return std::vector<std::uint8_t>(n, fill);
}

// The sizes follow from the fields. The room login ends with a 33 unit text at offset 81, so 81 +
// 66 = 147. A chat is 10 bytes plus two per unit of its length: "abc" has length 4 and makes 18
// bytes. The login's argument 77 appears in no field, as the user id expected there is the one
// held by UserInfo.
std::vector<RequestCase> requestCases()
{
    // The lambdas that use these strings capture them by value, because the cases outlive this
    // function.
    const std::string digits126(126, 'x');
    const std::string digits200(200, 'y');
    return {
        {"RoomLogin", [] { SendMsg::sendRoomLoginReq(77); }, ROOM_LOGIN_REQUEST, 147,
         {u16(0, 200), u32(2, 0x06060003), u8(6, 0x10), u16(7, 1), u16(9, 6), u32(11, kUserID),
          text(15, 33, Util::strToMd5Str(kPassword)), text(81, 33, "")}},
        {"SitDownAnySeat", [] { SendMsg::sendSitDownReq(1, 30, 1); }, ROOM_SIT_DOWN, 70, {u16(0, 30), u16(2, 1)}},
        {"SitDownWithPassword", [] { SendMsg::sendSitDownReq(1, 5, 2, "123456"); }, ROOM_SIT_DOWN, 70,
         {u16(0, 5), u16(2, 2), text(4, 33, "123456")}},
        {"StandUp", [] { SendMsg::sendStandUpReq(1, 7, 2, 1, 9); }, ROOM_STAND_UP, 5, {u16(0, 7), u16(2, 2), u8(4, 1)}},
        {"UserInfoQuery", [] { SendMsg::sendGetUserInfoReq(1, 0xFFFF, 12); }, ROOM_USER_INFO_QUERY, 6,
         {u32(0, 0xFFFF), u16(4, 12)}},
        {"SeatUserInfoQuery", [] { SendMsg::sendGetSeatUserInfoReq(1, 12, 3); }, ROOM_SEAT_USER_INFO_QUERY, 4,
         {u16(0, 12), u16(2, 3)}},
        {"CreateTable", [] { SendMsg::sendCreateTable(1, 8, 0x0102, 5, 1); }, ROOM_CREATE_TABLE, 6,
         {u16(0, 8), u16(2, 0x0102), u8(4, 5), u8(5, 1)}},
        {"InsertTable", [] { SendMsg::sendInsertTable(1, 123456); }, ROOM_INSERT_TABLE, 4, {u32(0, 123456)}},
        {"DismissTable", [] { SendMsg::sendDismissTable(1); }, ROOM_DISMISS_TABLE, 0, {}},
        {"DismissVote", [] { SendMsg::sendDismissOK(1, 2, 1); }, ROOM_DISMISS_OK, 3, {u16(0, 2), u8(2, 1)}},
        {"UserHeartbeat", [] { SendMsg::sendUserHeartBeat(0x11223344); }, ROOM_USER_HEARTBEAT, 4,
         {u32(0, 0x11223344)}},
        {"SetBottomScore", [] { SendMsg::sendSetButtomScore(kUserID, -50, 7, 2); }, ROOM_SET_BOTTOM_SCORE, 12,
         {u32(0, kUserID), u16(4, 7), u16(6, 2), i32(8, -50)}},
        {"GameRule", [] { SendMsg::sendGameRuleReq(1, 0, 0xFFFFFFFF, 0xFFFFFFFF); }, ROOM_GAME_RULE, 9,
         {u8(0, 0), u32(1, 0xFFFFFFFF), u32(5, 0xFFFFFFFF)}},
        {"UserReady", [] { SendMsg::sendGetUserReadyReq(1, kUserID, 7, 2, 3); }, ROOM_USER_READY, 9,
         {u32(0, kUserID), u16(4, 7), u16(6, 2), u8(8, 3)}},
        {"ChatOfThreeCharacters", [] { SendMsg::sendChatReq(1, kUserID, 1, "abc", 3); }, ROOM_USER_CHAT, 18,
         {u16(0, 4), u32(2, 1), u32(6, kUserID), text(10, 4, "abc")}},
        {"ChatQuickPhrase", [] { SendMsg::sendChatReq(1, kUserID, 0, "12", 2); }, ROOM_USER_CHAT, 16,
         {u16(0, 3), u32(2, 0), u32(6, kUserID), text(10, 3, "12")}},
        {"ChatOf126Bytes", [=] { SendMsg::sendChatReq(1, kUserID, 1, digits126, 126); }, ROOM_USER_CHAT, 262,
         {u16(0, 126), u32(2, 1), u32(6, kUserID), text(10, 126, digits126)}},
        // Longer than the field: the length stops at 128 units and the text is cut to leave its
        // terminator.
        {"ChatLongerThanTheField", [=] { SendMsg::sendChatReq(1, kUserID, 1, digits200, 200); }, ROOM_USER_CHAT, 266,
         {u16(0, 128), u32(2, 1), u32(6, kUserID), text(10, 128, std::string(127, 'y'))}},
        {"Expression", [] { SendMsg::sendExpressionReq(1, kUserID, 9); }, ROOM_USER_EXPRESSION, 6,
         {u16(0, 9), u32(2, kUserID)}},
        {"VoicePiece",
         [] {
             // The record goes out at full size whatever the piece holds: 12 bytes of header and
             // 10241 of data make 10253. Here the data ends at byte 112 and the rest must be zero.
             const std::vector<std::uint8_t> data = voice(100, 0xAB);
             SendMsg::sendGameChatOfSound(1, kUserID, data.data(), 100, 3);
         },
         ROOM_CHAT_OF_SOUND, 10253, {u32(0, kUserID), u32(4, 100), u32(8, 3), bytes(12, 100, 0xAB)}},
        // A piece larger than the record: what fits is sent, and the length says so.
        {"VoicePieceTooLong",
         [] {
             // Of the 20000 bytes only 10241 fit, and the length field must carry that number, not
             // the one passed in.
             const std::vector<std::uint8_t> data = voice(20000, 0xCD);
             SendMsg::sendGameChatOfSound(1, kUserID, data.data(), 20000, 1);
         },
         ROOM_CHAT_OF_SOUND, 10253, {u32(0, kUserID), u32(4, 10241), u32(8, 1), bytes(12, 10241, 0xCD)}},
        {"VoicePieceNegativeLength",
         [] {
             // The length must arrive as 0, not as -5 turned into a huge unsigned number. No data
             // block is listed, so a single 0xEF in the payload fails the case.
             const std::vector<std::uint8_t> data = voice(16, 0xEF);
             SendMsg::sendGameChatOfSound(1, kUserID, data.data(), -5, 2);
         },
         ROOM_CHAT_OF_SOUND, 10253, {u32(0, kUserID), u32(4, 0), u32(8, 2)}},
    };
}

class RoomRequestBytes : public RoomFixture, public ::testing::WithParamInterface<RequestCase> {
protected:
    void SetUp() override
    {
        // The base fixture is set up first; the values below are then put into the shared
        // singletons.
        RoomFixture::SetUp();
        // The login case expects this id at offset 11, the MD5 text of the password at offset 15
        // and the kind 200 at offset 0.
        UserInfo::instance()->m_dwUserID = kUserID;
        UserInfo::instance()->m_strPassword = kPassword;
        DataManager::getInstance()->m_nCurrentKindID = 200;
    }
};

TEST_P(RoomRequestBytes, FieldsAtTheirOffsetsAndZerosElsewhere)
{
    const RequestCase& c = GetParam();
    connectGame();
    const std::vector<testsupport::PeerFrame> frames = sentBy(c.send);
    // One call must produce exactly one frame; the assertion also guards frames[0].
    ASSERT_EQ(frames.size(), 1u);
    const testsupport::PeerFrame& frame = frames[0];
    EXPECT_EQ(frame.mainId, c.command.mainId);
    EXPECT_EQ(frame.subId, c.command.subId);
    // Fatal on a mismatch, since the offsets mean nothing in a payload of another size. For
    // DismissTable, with size 0 and no fields, this is the whole check.
    ASSERT_EQ(frame.payload.size(), c.size);

    testsupport::expectLayout(frame.payload, c.fields);
}

// The case name becomes part of the test name, so it must be unique and use only letters, digits
// and underscores.
INSTANTIATE_TEST_SUITE_P(Room, RoomRequestBytes, ::testing::ValuesIn(requestCases()),
                         [](const ::testing::TestParamInfo<RequestCase>& info) { return std::string(info.param.name); });

using RoomRequests = RoomFixture;

TEST_F(RoomRequests, RequestsThatSendNothing)
{
    connectGame();
    // Not to be confused with sendGetUserReadyReq, which does send ROOM_USER_READY.
    EXPECT_TRUE(sentBy([] { SendMsg::sendUserReadyReq(1, kUserID, 7, 2, 3); }).empty());
    // A negative chat length drops the request, whereas a negative voice length still sends a
    // record with length 0.
    EXPECT_TRUE(sentBy([] { SendMsg::sendChatReq(1, kUserID, 1, "abc", -1); }).empty());
}

TEST_F(RoomRequests, SittingDownAnywhereReleasesAHeldDispatchWithAPasswordItDoesNot)
{
    connectGame();
    controller->pauseMsg(true);
    // The password call comes first because the call without one lifts the pause, after which
    // there would be nothing left to observe.
    sentBy([] { SendMsg::sendSitDownReq(1, 3, 0, "1234"); });
    EXPECT_TRUE(net->isPause());
    sentBy([] { SendMsg::sendSitDownReq(1, 30, 1); });
    EXPECT_FALSE(net->isPause());
}

TEST_F(RoomRequests, RoomLoginSetsTheEnteringRoomFlagAndTheAccountLoginClearsIt)
{
    connectGame();
    // Ensures that the flag seen below was raised by the room login and not left over.
    ASSERT_FALSE(controller->m_bEnteringRoom);
    sentBy([] { SendMsg::sendRoomLoginReq(kUserID); });
    EXPECT_TRUE(controller->m_bEnteringRoom);
    // The flag is read straight after the call, so it has to be cleared while sending, not when an
    // answer arrives.
    SendMsg::sendLoginReq("abc", Util::strToMd5Str("abc"), "");
    EXPECT_FALSE(controller->m_bEnteringRoom);
}

TEST_F(RoomRequests, HeartbeatWithTheGameLinkDownSendsNothingAndReportsNoLoss)
{
    // Not connected at all: a send would be reported as a lost game connection.
    SendMsg::sendUserHeartBeat(0);
    EXPECT_EQ(net->queuedCount(), 0u) << "no connection report was queued";
    // The heartbeat must not open a connection of its own either.
    EXPECT_EQ(server.peer().connectionCount(), 0);
}

TEST(RoomChatLength, FromTheUtf8ByteLength)
{
    // Up to 125 bytes one unit is added for the terminator, so 125 gives 126. From 126 on nothing
    // is added, so 126 also gives 126, and the result stops at 128. The chat cases above rely on
    // these numbers for their payload sizes: 10 + 2 * 128 = 266.
    const std::pair<int, int> cases[] = {{0, 1}, {3, 4}, {125, 126}, {126, 126}, {127, 127}, {128, 128}, {500, 128}};
    for (const auto& [n, length] : cases) {
        EXPECT_EQ(SendMsg::roomChatLength(n), length) << n;
    }
}

} // namespace
