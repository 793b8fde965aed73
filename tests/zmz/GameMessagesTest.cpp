// A Pao De Kuai hand played by the scripted game server over the real transport: the deal, the
// base score, plays and passes with their turns, two jokers, the new trick, the round end, the
// next round; a reconnection in the middle of a hand; and every record of a wrong size or with a
// chair or count out of range refused with its log line, nothing changed.
#include "ControllerFixture.h"

#include "support/ByteLayout.h"
#include "zmz/SendGameMsg.h"

#include "engine/platform/UserDefault.h"

#include <array>
#include <string>

using testsupport::GameServerStandIn;
using testsupport::StandInReply;
using testsupport::lordscript::Hand;
using testsupport::lordscript::Hands;
using zmztest::ControllerFixture;
using zmztest::kOwnUserID;
using zmztest::kTable;
namespace script = testsupport::lordscript;
namespace steps = testsupport::roomsteps;

namespace {

// Reads the saved playing flag straight from the user defaults. The fallback of -1 keeps a flag
// that was never written apart from one written as 0.
int playingFlag()
{
    return engine::UserDefault::getInstance()->getIntegerForKey("GAME_IS_PLAYING", -1);
}

// Hand of three with the own player in chair 1, so turns run 1, 2, 0 and the others are users 2002
// and 2000. The recording scene is seated before the players, so it is already the controller's
// scene when their entries arrive.
class Hand16 : public ControllerFixture {
protected:
    void SetUp() override
    {
        ControllerFixture::SetUp();
        table = seatScene();
        seatPlayers(kOwn);
        // The hands are prepared but not sent. A test that needs the deal delivers it itself,
        // which lets each one choose what comes before it.
        hands = script::deal(24, kOwn);
    }

    static constexpr std::uint16_t kOwn = 1;
    zmztest::RecordingScene* table = nullptr;
    Hands hands;
};

TEST_F(Hand16, DealPlaysPassesAndTheRoundEnd)
{
    // The first argument is the chair that leads and the last switches the heart three rule on;
    // the checks below find both in the data.
    ASSERT_EQ(deliver(script::sendCard(kOwn, hands, true)), 1);
    EXPECT_EQ(data->getHandCards(), hands[kOwn]);
    EXPECT_EQ(data->m_nCardCount, (std::array<std::int32_t, 3>{16, 16, 16}));
    EXPECT_EQ(data->m_wCurUserSeatId, kOwn);
    EXPECT_TRUE(data->m_bHeartThreeRule);
    EXPECT_EQ(playingFlag(), 1);
    // No game start has arrived yet, so the deal itself counts the round.
    EXPECT_EQ(data->getCurrentGameCount(), 1u);
    EXPECT_TRUE(table->called("showDispathCardAnim"));
    // The recorder writes a bool as 0 or 1, so this text means the ready icon of chair 2 was
    // hidden.
    EXPECT_TRUE(table->called("showReadyIcon 2 0"));
    ASSERT_EQ(deliver(script::baseScore(3)), 1);
    EXPECT_EQ(data->m_nBaseScore, 3);
    // the deal's round is not counted again by the game start
    ASSERT_EQ(deliver(script::gameStart()), 1);
    EXPECT_EQ(data->getCurrentGameCount(), 1u);

    // the own lead: the heart 3
    table->calls.clear();
    // The arguments are the playing chair, the next chair, the cards and the number of cards left.
    // Here 16 less the heart 3 leaves 15, so the own hand and the count in the record must agree.
    ASSERT_EQ(deliver(script::play(kOwn, 2, {zmz::kHeartThree}, 15)), 1);
    EXPECT_EQ(data->getHandCards().size(), 15u);
    EXPECT_EQ(std::count(data->getHandCards().begin(), data->getHandCards().end(), zmz::kHeartThree), 0);
    EXPECT_EQ(data->m_wCurUserSeatId, 2);
    EXPECT_EQ(data->m_wLastOutUser, kOwn);
    EXPECT_EQ(data->m_cbLastCardCount, 1);
    EXPECT_EQ(data->m_cbLastCards[0], zmz::kHeartThree);
    // The slot behind the last played card must be zero, so nothing stale can be read as part of
    // the play.
    EXPECT_EQ(data->m_cbLastCards[1], 0);
    EXPECT_EQ(data->m_nCardCount[kOwn], 15);
    EXPECT_EQ(data->getGameStatus(), zmz::LordData::kStatusPlay);
    EXPECT_TRUE(table->called("showTakeoutCardsAnim 1"));
    // The turn has moved on to chair 2, so the own play buttons go away and the 20-second alarm
    // starts there.
    EXPECT_TRUE(table->called("showTakeout 0"));
    EXPECT_TRUE(table->called("startAlarm 2 20"));
    EXPECT_TRUE(table->called("setCardsCount 1 15"));

    // the next player passes, the one after plays two jokers: nobody can answer them, so the own
    // player may not pass but leads once the table clears two seconds later
    ASSERT_EQ(deliver(script::pass(2, 0, false)), 1);
    EXPECT_TRUE(table->called("showSpeak 2 5 1"));
    EXPECT_EQ(data->m_wCurUserSeatId, 0);
    // The recorder searches every call since the last clear. Emptying it here makes the absence
    // check below speak of the joker play alone, not of earlier turns.
    table->calls.clear();
    ASSERT_EQ(deliver(script::play(0, kOwn, {zmz::kBigJoker, zmz::kSmallJoker}, 14)), 1);
    // The turn is the own player's, yet passing is barred, because after two jokers the next move
    // is a lead.
    EXPECT_FALSE(data->isCanpass());
    EXPECT_TRUE(table->called("setTakoutCards 0 2 0"));
    // Checked before any more time runs: the buttons must wait for the delayed clearing. Moved
    // below the next step, this check would fail.
    EXPECT_FALSE(table->called("showTakeout 1"));
    // Runs just past the two-second delay, leaving a tenth of a second of margin so the timer has
    // surely fired.
    testsupport::runSeconds(2.1);
    EXPECT_TRUE(table->called("showTakeout 1"));
    EXPECT_TRUE(table->called("startAlarm 1 20"));
    // A play of zero cards is how the table is cleared; here it empties the place of chair 2.
    EXPECT_TRUE(table->called("setTakoutCards 2 0 0"));

    // a pass that opens a new trick for the own player: no pass allowed
    ASSERT_EQ(deliver(script::pass(0, kOwn, true)), 1);
    EXPECT_FALSE(data->isCanpass());
    ASSERT_EQ(deliver(script::pass(kOwn, 2, false)), 1);
    // The next chair is taken from the record. This script goes from chair 2 straight back to
    // chair 1, and the controller follows it without working out the seat order.
    ASSERT_EQ(deliver(script::pass(2, kOwn, false)), 1);
    EXPECT_TRUE(data->isCanpass());

    // a bomb, and a player down to the last card: the warning call
    table->calls.clear();
    // Four sixes, the low half of each byte being the rank and the high half the suit. Chair 0 had
    // 14 cards after the jokers, so 10 are left. Unlike two jokers, a bomb may be passed on.
    ASSERT_EQ(deliver(script::play(0, kOwn, {0x06, 0x16, 0x26, 0x36}, 10)), 1);
    EXPECT_TRUE(data->isCanpass());
    EXPECT_TRUE(table->called("playCardsSound 0 4"));
    ASSERT_EQ(deliver(script::pass(kOwn, 2, false)), 1);
    // The remaining count also comes from the record, not from subtraction: chair 2 has played one
    // card of 16 in this script, but the record says 1, and 1 is what is stored and announced.
    ASSERT_EQ(deliver(script::play(2, 0, {0x0D}, 1)), 1);
    EXPECT_TRUE(table->called("playHandCountSound 2 1"));
    EXPECT_EQ(data->m_nCardCount[2], 1);

    // the round ends: scores, the cards left shown, the result two seconds later
    table->calls.clear();
    // Both the scores and the remaining cards are indexed by chair. Chair 1 has an empty hand and
    // the score 30, which makes the own player the winner, and the counts become 2, 0 and 1.
    Hands left{Hand{0x05, 0x15}, Hand{}, Hand{0x09}};
    ASSERT_EQ(deliver(script::gameOver({-20, 30, -10}, left)), 1);
    EXPECT_EQ(data->m_lGameScore, (std::array<std::int64_t, 3>{-20, 30, -10}));
    EXPECT_TRUE(data->m_bSelfWin);
    EXPECT_TRUE(data->getIsShowGameEnd());
    EXPECT_EQ(data->getIsSameGame(), 0u);
    EXPECT_EQ(data->getGameStatus(), 0);
    EXPECT_EQ(data->m_nCardCount, (std::array<std::int32_t, 3>{2, 0, 1}));
    // The final 1 is the flag for no effects: these are leftover cards being laid open, not plays.
    EXPECT_TRUE(table->called("setTakoutCards 0 2 1"));
    EXPECT_TRUE(table->called("setTakoutCards 2 1 1"));
    EXPECT_TRUE(table->called("removeAllHandCards"));
    // The round end also switches trust off for the own chair.
    EXPECT_TRUE(table->called("onTrust 1 0"));
    EXPECT_FALSE(table->called("showResult"));
    testsupport::runSeconds(2.1);
    EXPECT_TRUE(table->called("showResult"));

    // the next round
    ASSERT_EQ(deliver(script::gameStart()), 1);
    EXPECT_EQ(data->getCurrentGameCount(), 2u);
    EXPECT_FALSE(data->getIsShowGameEnd());
    ASSERT_EQ(deliver(script::sendCard(0, script::deal(25, 0), false)), 1);
    EXPECT_EQ(data->getCurrentGameCount(), 2u);
    EXPECT_FALSE(data->m_bHeartThreeRule);
}

// The stand-in answers the client's own requests: the game rule with the free table, the ready
// with the deal, the own play with the server's echo of it and the next player's pass.
TEST_F(Hand16, TheStandInAnswersTheOwnRequests)
{
    UserInfo::instance()->m_wTableID = kTable;
    // Each request is given two replies, which is why every wait below raises the expected total
    // by two.
    server.on(ROOM_GAME_RULE, {steps::gameStatus(zmz::LordData::kStatusFree), script::sceneFree(2)});
    server.on({200, zmz::ROOM_GAME_USER_READY}, {script::gameStart(), script::sendCard(kOwn, hands, true)});
    const Hand lead{hands[kOwn][0], hands[kOwn][1]};
    server.on({200, zmz::SUB_C_OUT_CARD}, {script::play(kOwn, 2, lead, 14), script::pass(2, 0, false)});

    // The seating messages are already in the list, and pump waits for a total, not for new
    // arrivals. With 3 messages in, the three waits would be for 5, 7 and 9.
    std::size_t arrived = delivered.size();
    SendMsg::sendGameRuleReq(1, 0, 0xFFFFFFFF, 0xFFFFFFFF);
    ASSERT_TRUE(pump(arrived += 2));
    EXPECT_EQ(data->m_nBaseScore, 2);
    // The query leaves as a result of handling the free table scene and crosses the real
    // connection, so the test has to wait for the server to see it.
    ASSERT_TRUE(server.waitForRequests(ROOM_USER_INFO_QUERY, 1)) << "the free table asks for its users";

    zmz::SendGameMsg::sendUserReadyReq(1, kOwnUserID, kTable, kOwn, USER_STATUS_READY);
    ASSERT_TRUE(pump(arrived += 2));
    EXPECT_EQ(data->getHandCards().size(), 16u);
    EXPECT_EQ(data->getCurrentGameCount(), 1u);

    zmz::SendGameMsg::sendTakeOutCardReq(1, lead.data(), 2);
    ASSERT_TRUE(pump(arrived += 2));
    const auto plays = server.requests({200, zmz::SUB_C_OUT_CARD});
    ASSERT_EQ(plays.size(), 1u);
    // The request is a count byte followed by just the cards played, three bytes for two cards,
    // with no padding up to a full hand.
    EXPECT_EQ(plays[0].payload, (std::vector<std::uint8_t>{2, lead[0], lead[1]}));
    EXPECT_EQ(data->getHandCards().size(), 14u);
    EXPECT_EQ(data->m_wCurUserSeatId, 0);
    EXPECT_TRUE(table->called("showSpeak 2 5 1"));
}

TEST_F(Hand16, RoundEndWithoutATableIsRefused)
{
    // Clears the controller's pointer alone; the scene itself stays attached to the running scene
    // and is handed back at the end.
    lord->m_Scene = nullptr;
    EXPECT_EQ(deliver(script::gameOver({1, 2, 3}, Hands{})), 0);
    // The record carried 1, 2 and 3, so zeros here prove that it was turned down before any score
    // was stored.
    EXPECT_EQ(data->m_lGameScore, (std::array<std::int64_t, 3>{0, 0, 0}));
    lord->m_Scene = table;
}

// One bad record: the name becomes the test's suffix, the reply is what the server sends, and the
// log line is a piece of text that must appear in the log.
struct Refusal {
    const char* name;
    StandInReply reply;
    const char* logLine;
};

// GoogleTest finds this by argument lookup and prints the case's name; without it a failure would
// show the struct as raw bytes.
void PrintTo(const Refusal& r, std::ostream* os)
{
    *os << r.name;
}

std::vector<std::uint8_t> bytes(std::size_t n, std::uint8_t fill = 0)
{
    return std::vector<std::uint8_t>(n, fill);
}

// Overwrites bytes in a copy of a good record, so the base can be reused for the next case. The
// value must fit inside the payload, since the copy does not grow it. Chairs are written low byte
// first: {3, 0} is chair 3 and {0xFF, 0xFF} is 65535.
template <typename Record>
StandInReply patched(StandInReply reply, std::size_t offset, std::vector<std::uint8_t> value)
{
    std::copy(value.begin(), value.end(), reply.payload.begin() + static_cast<std::ptrdiff_t>(offset));
    return reply;
}

// A zero-filled payload of a chosen length, for cases where the size is what gets the record
// refused.
StandInReply room(RoomCommand command, std::size_t n)
{
    return GameServerStandIn::reply(command, bytes(n));
}

// Every case breaks one thing. Wrong sizes use filler bytes, while range cases start from a
// well-formed record and change one field, so the log line can be tied to that field. Chairs run
// from 0 to 2 and a hand holds 16 cards, which makes chair 3 and count 17 the nearest values
// outside.
std::vector<Refusal> refusals()
{
    const Hands hands = script::deal(3, 0);
    const StandInReply deal = script::sendCard(0, hands, false);
    const StandInReply play = script::play(0, 1, {0x05}, 15);
    const StandInReply pass = script::pass(0, 1, false);
    const StandInReply over = script::gameOver({0, 0, 0}, Hands{});
    RoomUserHeadRecord head = GameServerStandIn::head(kOwnUserID, kTable, 7, USER_STATUS_SEATED);
    RoomExpressionRecord face{};
    face.wIndex = 18;
    return {
        {"DealShort", script::raw(100, bytes(53)), "handleGameSendCard error"},
        {"DealFirstChair", patched<zmz::LordSendCardRecord>(deal, 0, {3, 0}), "handleGameSendCard ERROR !!! chair=3"},
        {"BaseScoreLong", script::raw(101, bytes(7)), "handleLandScore ERROR !!!"},
        {"GameStartShort", script::raw(102, bytes(7)), "handleGameStart ERROR !!!"},
        {"PlayShort", script::raw(103, bytes(37)), "handleGameTakeOutCard ERROR !!!"},
        {"PlayOfSeventeen", patched<zmz::LordOutCardRecord>(play, 0, {17}), "handleGameTakeOutCard ERROR !!! count=17"},
        {"PlayLeftSeventeen", patched<zmz::LordOutCardRecord>(play, 1, {17}), "handleGameTakeOutCard ERROR !!! left=17"},
        {"PlayByChairThree", patched<zmz::LordOutCardRecord>(play, 4, {3, 0}), "handleGameTakeOutCard ERROR !!! chair=3"},
        {"PlayNextChairFive", patched<zmz::LordOutCardRecord>(play, 2, {5, 0}), "handleGameTakeOutCard ERROR !!! chair=5"},
        {"PassLong", script::raw(104, bytes(6)), "handleGamePassCard ERROR !!!"},
        {"PassByChairFour", patched<zmz::LordPassCardRecord>(pass, 1, {4, 0}), "handleGamePassCard ERROR !!! chair=4"},
        {"PassNextNone", patched<zmz::LordPassCardRecord>(pass, 3, {0xFF, 0xFF}), "handleGamePassCard ERROR !!! chair=65535"},
        {"RoundEndShort", script::raw(105, bytes(66)), "handleGameOver ERROR !!!"},
        {"RoundEndSeventeenLeft", patched<zmz::LordGameOverRecord>(over, 17, {17}), "handleGameOver ERROR !!! count=17"},
        {"ConfigShort", room(ROOM_CONFIG_SERVER, 17), "ERROR !!! handleRoomConfig "},
        {"UserEnterShort", room(ROOM_USER_ENTER, 56), "ERROR !!! handleUserEnter "},
        {"UserEnterChairSeven", GameServerStandIn::reply(ROOM_USER_ENTER, GameServerStandIn::userEnter(head, "x")),
         "handleUserEnter ERROR !!! chair=7"},
        {"UserScoreShort", room(ROOM_USER_SCORE, 31), "ERROR !!! handleUserScore "},
        {"UserStatusLong", room(ROOM_USER_STATUS, 10), "ERROR !!! handleUserStatus "},
        {"UserStatusChairThree", steps::status(2000, kTable, 3, USER_STATUS_SEATED), "handleUserStatus ERROR !!! chair=3"},
        {"MobileStatusShort", room(ROOM_MOBILE_USER_STATUS, 8), "ERROR !!! handleMobileUserStatus "},
        {"CreateFailureLong", room(ROOM_CREATE_TABLE_FAILURE, 5), "handleCreateTableFailure ERROR !!!,bufLen=5,sizeof=4"},
        {"InsertFailureShort", room(ROOM_INSERT_TABLE_FAILURE, 3), "handleInsertTableFailure ERROR !!!,bufLen=3,sizeof=4"},
        {"RoomCardsShort", room(ROOM_OPEN_TABLE_COUNT, 2), "handleUpdateOpenTableCount ERROR !!!"},
        {"FriendScoreShort", room(ROOM_UPDATE_SCORE, 11), "handleUpdateScore ERROR !!!,bufLen=11,sizeof=12"},
        {"DismissVoteChairThree", steps::dismissVote(3, 1), "handleDismissRespond ERROR !!! chair=3"},
        {"TableInfoShort", room(ROOM_NEW_TABLE_INFO, 15), "handleNewTableInfo ERROR !!!"},
        {"TableStatusListShort", GameServerStandIn::reply(ROOM_TABLE_STATUS_ALL, {3, 0, 1, 1, 1, 1}),
         "handleTableStatusList ERROR !!!"},
        {"TableStatusShort", room(ROOM_TABLE_STATUS_ONE, 3), "handleTableStatus ERROR !!!"},
        {"ExpressionShort", room(ROOM_USER_EXPRESSION, 9), "handleUserExpression ERROR !!!"},
        {"ExpressionEighteen", GameServerStandIn::reply(ROOM_USER_EXPRESSION, face), "handleUserExpression ERROR !!! index=18"},
        {"VoiceShort", room(ROOM_CHAT_OF_SOUND, 10256), "handleGameUserChatOfSound ERROR !!!"},
        {"FreeSceneShort", room(ROOM_GAME_SCENE, 51), "handleGameSceneFree ERROR !!!"},
    };
}

// The base fixture is not parameterized, so the parameter interface is added beside it.
class Refused : public ControllerFixture, public ::testing::WithParamInterface<Refusal> {};

TEST_P(Refused, LogsAndChangesNothing)
{
    seatScene();
    seatPlayers(0);
    // Chair 2 and base score 7 are markers. Most bad payloads are zero-filled, so a handler that
    // stored fields before checking them would replace these values and be caught.
    data->m_wCurUserSeatId = 2;
    data->m_nBaseScore = 7;
    const zmz::CardList hand = data->getHandCards();
    const std::size_t players = data->getPlayers().size();
    // The delivery runs inside the capture, so a request sent in answer to a bad record would show
    // up; the result 0 is the controller's refusal.
    const auto sent = sentWhile([&] { EXPECT_EQ(deliver(GetParam().reply), 0); });
    EXPECT_TRUE(logs.contains(GetParam().logLine)) << GetParam().logLine;
    EXPECT_TRUE(sent.empty());
    EXPECT_EQ(data->m_wCurUserSeatId, 2);
    EXPECT_EQ(data->m_nBaseScore, 7);
    EXPECT_EQ(data->getHandCards(), hand);
    EXPECT_EQ(data->getPlayers().size(), players);
    // No deal is sent in this test; 16 each is the count the players start with.
    EXPECT_EQ(data->m_nCardCount, (std::array<std::int32_t, 3>{16, 16, 16}));
    EXPECT_EQ(data->getCurrentGameCount(), 0u);
}

// The names become part of the test names, so each must be unique and made of letters, digits or
// underscores.
INSTANTIATE_TEST_SUITE_P(BadRecords, Refused, ::testing::ValuesIn(refusals()),
                         [](const ::testing::TestParamInfo<Refusal>& info) { return std::string(info.param.name); });

// Chat is the exception to the refusals above: a wrong length is logged, but the message is still
// handled and returns 1.
TEST_F(ControllerFixture, ChatOfTheWrongSizeIsReadAsFarAsItCame)
{
    zmztest::RecordingScene* table = seatScene();
    seatPlayers(0);
    RoomChatRecord chat{};
    chat.dwKind = 1;
    // User 2002 sits in chair 2, and the scene call below names the chair, so the sender has to be
    // looked up among the seated players.
    chat.dwSendUserID = 2002;
    chat.szChatMessage[0] = u'h';
    chat.szChatMessage[1] = u'i';
    std::vector<std::uint8_t> shortChat = GameServerStandIn::bytesOf(chat);
    // Fourteen bytes come before the text and two units of two bytes follow. No terminator
    // arrives, so the reader has to end the text where the data ends.
    shortChat.resize(18); // the text's first two units only
    ASSERT_EQ(deliver(GameServerStandIn::reply(ROOM_USER_CHAT, shortChat)), 1);
    EXPECT_TRUE(logs.contains("handleUserChat ERROR !!!"));
    EXPECT_TRUE(table->called("showChatWord 2 hi"));
}

// ---- reconnection ----

TEST_F(ControllerFixture, ReconnectionInTheMiddleOfAHandRestoresIt)
{
    UserInfo::instance()->setEnterGameType(ENTER_GAME_JOIN_TABLE);
    // The own player enters as already playing, before the login finishes. Together with the join
    // type set above, this is the state in which the login's end is taken as a reconnection.
    ASSERT_EQ(deliver(steps::enter(steps::Player{kOwnUserID, 2, 1, "me"}, kTable, USER_STATUS_PLAYING)), 1);
    const auto sent = sentWhile([&] { ASSERT_EQ(deliver(GameServerStandIn::reply(ROOM_LOGIN_FINISH)), 1); });
    ASSERT_EQ(sent.size(), 2u);
    EXPECT_EQ(sent[0].subId, ROOM_SEAT_USER_INFO_QUERY.subId);
    // In these checks the first number is the byte offset and the second the value, so the table
    // is at 0 and a 2 at offset 2.
    testsupport::expectLayout(sent[0].payload, {testsupport::u16(0, kTable), testsupport::u16(2, 2)});
    EXPECT_EQ(sent[1].subId, ROOM_GAME_RULE.subId);
    // The four-byte fields start at offsets 1 and 5, right after a single byte, so the request is
    // packed without padding.
    testsupport::expectLayout(sent[1].payload, {testsupport::u8(0, 0), testsupport::u32(1, 0xFFFFFFFF),
                                                testsupport::u32(5, 0xFFFFFFFF)});
    EXPECT_TRUE(lord->m_bReconnect);
    EXPECT_EQ(UserInfo::instance()->m_cbReconnect, 1);
    // This test seats no scene of its own; the controller has to have made one while handling the
    // login's end.
    ASSERT_NE(lord->m_Scene, nullptr);

    Hands hands = script::deal(9, 0);
    // Uneven hand sizes of 16, 11 and 5 make a mixed-up chair visible in the counts. The own chair
    // is 2, so the restored hand must be the one with five cards.
    hands[1].resize(11);
    hands[2].resize(5);
    // The game status is delivered before the scene record, as it is for the free table below.
    ASSERT_EQ(deliver(steps::gameStatus(zmz::LordData::kStatusPlay)), 1);
    ASSERT_EQ(deliver(script::scenePlay(2, 1, 2, hands, {0x07, 0x17}, 2, true)), 1);
    EXPECT_EQ(data->getHandCards(), hands[2]);
    EXPECT_EQ(data->m_nCardCount, (std::array<std::int32_t, 3>{16, 11, 5}));
    EXPECT_EQ(data->m_wLastOutUser, 1);
    EXPECT_EQ(data->m_wCurUserSeatId, 2);
    EXPECT_EQ(data->m_cbLastCardCount, 2);
    EXPECT_EQ(data->m_cbLastCards[1], 0x17);
    EXPECT_TRUE(data->isTrust());
    EXPECT_TRUE(data->m_bHeartThreeRule);
    EXPECT_EQ(data->m_nBaseScore, 2);
}

TEST_F(ControllerFixture, FreeTableAsksForItsUsers)
{
    // Sets the table that the user query must carry at offset 4; the fixture starts with none.
    UserInfo::instance()->m_wTableID = kTable;
    ASSERT_EQ(deliver(steps::gameStatus(zmz::LordData::kStatusFree)), 1);
    const auto sent = sentWhile([&] { ASSERT_EQ(deliver(script::sceneFree(5)), 1); });
    EXPECT_EQ(data->m_nBaseScore, 5);
    ASSERT_EQ(sent.size(), 1u);
    testsupport::expectLayout(sent[0].payload, {testsupport::u32(0, 0xFFFF), testsupport::u16(4, kTable)});
}

} // namespace
