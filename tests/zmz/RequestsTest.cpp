// Every Pao De Kuai request as its bytes reach the game server: command numbers, exact size,
// each field at its offset and zeros elsewhere; in a replay the plays and passes stay home.
#include "ControllerFixture.h"

#include "support/ByteLayout.h"
#include "zmz/SendGameMsg.h"

#include <functional>

using testsupport::Field;
using testsupport::text;
using testsupport::u16;
using testsupport::u32;
using testsupport::u8;
using zmz::SendGameMsg;
using zmztest::ControllerFixture;

namespace {

// One request and the frame it must produce. send is run while the frames are recorded, size is
// the exact payload length, and fields lists the expected values by offset.
struct RequestCase {
    const char* name;
    std::function<void()> send;
    RoomCommand command;
    std::size_t size;
    std::vector<Field> fields;
};

class Requests : public ControllerFixture {};

TEST_F(Requests, EachGameRequestByteByByte)
{
    const unsigned char three[] = {0x23, 0x13, 0x03};
    // One card more than a play may carry. The formula gives 1 to 13 and then 1 to 4, so no byte
    // is zero and a missing card cannot pass for padding.
    unsigned char sixteen[17];
    for (int i = 0; i < 17; ++i) {
        sixteen[i] = static_cast<unsigned char>(0x01 + i % 13);
    }
    // The payload is a count byte followed by the cards, so the 17 cards given become a count of
    // 16 and 17 bytes in all.
    std::vector<Field> sixteenFields{u8(0, 16)};
    for (int i = 0; i < 16; ++i) {
        sixteenFields.push_back(u8(static_cast<std::size_t>(1 + i), sixteen[i]));
    }
    // The trust request takes no chair argument. Its first field is expected to be 2, the chair
    // set here.
    UserInfo::instance()->m_wChairID = 2;
    // The text length on the wire includes the terminator and each character takes two bytes. 125
    // characters are sent as 126, and with the 10 bytes before the text that makes 262. The phrase
    // "11" gives 10 + 3 * 2 = 16.
    const std::string phrase(125, '7');
    const RequestCase cases[] = {
        {"Play", [&] { SendGameMsg::sendTakeOutCardReq(1, three, 3); }, {200, 2}, 4,
         {u8(0, 3), u8(1, 0x23), u8(2, 0x13), u8(3, 0x03)}},
        {"PlayOfMoreThanSixteenSendsSixteen", [&] { SendGameMsg::sendTakeOutCardReq(1, sixteen, 17); }, {200, 2}, 17,
         sixteenFields},
        {"Pass", [] { SendGameMsg::sendPassCardReq(1); }, {200, 3}, 0, {}},
        {"Ready", [] { SendGameMsg::sendUserReadyReq(1, 77, 5, 1, 3); }, {200, 12}, 0, {}},
        {"Trust", [] { SendGameMsg::sendTrustReq(1, true); }, {200, 4}, 3, {u16(0, 2), u8(2, 1)}},
        {"Phrase", [] { SendGameMsg::sendChatReq(1, zmztest::kOwnUserID, 0, "11", 2); }, ROOM_USER_CHAT, 16,
         {u16(0, 3), u32(2, 0), u32(6, zmztest::kOwnUserID), text(10, 3, "11")}},
        {"LongestText", [&] { SendGameMsg::sendChatReq(1, zmztest::kOwnUserID, 1, phrase, 125); }, ROOM_USER_CHAT, 262,
         {u16(0, 126), u32(2, 1), u32(6, zmztest::kOwnUserID), text(10, 126, phrase)}},
        {"Expression", [] { SendGameMsg::sendExpressionReq(1, zmztest::kOwnUserID, 17); }, ROOM_USER_EXPRESSION, 6,
         {u16(0, 17), u32(2, zmztest::kOwnUserID)}},
    };
    for (const RequestCase& c : cases) {
        SCOPED_TRACE(c.name);
        const std::vector<testsupport::PeerFrame> sent = sentWhile(c.send);
        // This has to stop the test on failure, because the checks below read the first frame.
        ASSERT_EQ(sent.size(), 1u);
        EXPECT_EQ(sent[0].mainId, c.command.mainId);
        EXPECT_EQ(sent[0].subId, c.command.subId);
        ASSERT_EQ(sent[0].payload.size(), c.size);
        testsupport::expectLayout(sent[0].payload, c.fields);
    }
}

TEST_F(Requests, CallScoreIsOnlyLoggedAndAReplaySendsNoPlays)
{
    const unsigned char one[] = {0x05};
    // The replay flag is set only further down, so this shows that a score call stays home in a
    // normal game too.
    EXPECT_TRUE(sentWhile([] { SendGameMsg::sendCallScoreReq(1, 2); }).empty());
    EXPECT_TRUE(logs.contains("发送叫分请求 "));
    data->setReplaying(true);
    EXPECT_TRUE(sentWhile([&] {
                    SendGameMsg::sendTakeOutCardReq(1, one, 1);
                    SendGameMsg::sendPassCardReq(1);
                }).empty());
    // Plays and passes are logged in a replay as well, although nothing is sent.
    EXPECT_TRUE(logs.contains("发送出牌请求 "));
    EXPECT_TRUE(logs.contains("发送过牌请求 "));
}

} // namespace
