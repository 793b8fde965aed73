// Messages the Zha Jin Hua controller must refuse: a body of the wrong size, a chair, an index or
// a turn out of range. Each is logged with its handler's name and "ERROR !!!", answered with 0,
// and leaves the table exactly as it was, in the middle of a hand with a table scene.
#include "ZjhFixture.h"

#include "wrzjh/GameRecords.h"

#include <limits>
#include <sstream>

using testsupport::StandInReply;
using zjhtest::ZjhFixture;
using testsupport::TableScript;
namespace zjh = testsupport::zjh;

namespace {

// What a refused message must not change.
std::string snapshot(const wrzjh::GameData* data)
{
    // One flat text for the table, the seats and the own user, so a single string comparison
    // covers them all and a mismatch prints both states in full. A field takes part only if it is
    // written here: a new piece of table state that a refused message must leave alone has to be
    // added.
    std::ostringstream out;
    out << data->m_llPot << ' ' << data->m_wCurrentUser << ' ' << data->m_wTimes << ' ' << data->m_wRound << ' '
        << data->m_llBlindAllIn << ' ' << data->m_llLookedAllIn << ' ' << data->m_dwServerRule << ' '
        << data->getCurrentGameCount() << ' ' << data->getDismissUser() << ' ' << int(data->m_cbSelfStatus) << ' '
        << int(data->m_cbGameStatus) << ' ' << data->getIsAllIn() << ' ' << data->m_bGameOver << '|';
    for (const auto& [id, p] : data->getPlayers()) {
        // int() makes the small fields print as numbers; a byte streamed as it is would come out
        // as a character. The hand is recorded by its number of cards.
        out << id << ':' << p->m_userHead.wTableID << ',' << p->m_userHead.wChairID << ',' << int(p->m_userHead.cbUserStatus) << ','
            << p->m_llChip << ',' << p->m_llTotalBet << ',' << p->getUserNewScore() << ',' << int(p->m_cbPlaying) << ','
            << int(p->m_cbOut) << ',' << int(p->m_cbLooked) << ',' << p->m_handCards.size() << ';';
    }
    // The own seat, status and count live in the UserInfo singleton, outside GameData, so the
    // table's fields alone would miss a handler that wrote there before it refused.
    const UserInfo* user = UserInfo::instance();
    out << '|' << user->m_wTableID << ',' << user->m_wChairID << ',' << int(user->m_cbUserStatus) << ','
        << user->m_dwOpenGameCount;
    return out.str();
}

// A body of the given length filled with one byte. The callers here leave the fill at zero, so the
// length is what they test.
StandInReply raw(RoomCommand command, std::size_t size, std::uint8_t fill = 0)
{
    return StandInReply{command.mainId, command.subId, std::vector<std::uint8_t>(size, fill)};
}

StandInReply gameRaw(std::uint16_t sub, std::size_t size)
{
    return TableScript::gameMessage(sub, std::vector<std::uint8_t>(size, 0));
}

// Cuts the body at its end or pads it with zeros. The bytes that remain are those of a well-formed
// message, so the length is what is wrong with it.
StandInReply sized(StandInReply reply, std::size_t size)
{
    reply.payload.resize(size, 0);
    return reply;
}

// Sends a record at its full size, so the message gets past a size check and is judged by the
// values in it.
template <typename Record>
StandInReply withRecord(RoomCommand command, const Record& record)
{
    return testsupport::GameServerStandIn::reply(command, record);
}

// The record starts zeroed, so whatever the text leaves over stays zero. The phrase cases below
// send kind 0 with the phrase number written as digits in the text.
RoomChatRecord chat(std::uint32_t sender, std::uint32_t kind, const std::string& text)
{
    RoomChatRecord r{};
    r.dwKind = kind;
    r.dwSendUserID = sender;
    Util::createTCHARWithString(text, static_cast<void*>(r.szChatMessage), kRoomChatUnits);
    return r;
}

// The name goes into the failure trace, which tells which row of a loop failed.
struct BadCase {
    const char* name;
    StandInReply message;
};

class ZjhBadInput : public ZjhFixture {
protected:
    void SetUp() override
    {
        // The order matters: the base fixture first, then the connection, the recording scene and
        // the seats, since the hand needs players on its chairs.
        ZjhFixture::SetUp();
        connectRouted();
        recordScene();
        seatEveryone();
        // Both opening messages must be accepted. If they were not, the refusals below would be
        // tested on an idle table and prove little.
        ASSERT_EQ(feedOne(zjh::gameStart(startAll())), 1);
        // Chair 1 bets 10 and the turn passes to chair 2.
        ASSERT_EQ(feedOne(zjh::addScore(2, 1, 10, 1)), 1);
    }

    // Three things make a refusal: the result 0, at least one new error line and an equal
    // snapshot. As a refused message changes nothing, the rows of a loop all start from the same
    // table and their order does not matter.
    void expectRefused(const BadCase& c)
    {
        SCOPED_TRACE(c.name);
        const std::string before = snapshot(data);
        // Counted before the message goes in, so that an error line left by an earlier row cannot
        // stand in for this one.
        const std::size_t errors = logs.count("ERROR !!!");
        EXPECT_EQ(feedOne(c.message), 0);
        EXPECT_GT(logs.count("ERROR !!!"), errors);
        EXPECT_EQ(snapshot(data), before);
    }
};

TEST_F(ZjhBadInput, GameMessagesOfTheWrongSize)
{
    const BadCase cases[] = {
        {"game start", gameRaw(wrzjh::SUB_S_GAME_START, 139)},
        {"add score", gameRaw(wrzjh::SUB_S_ADD_SCORE, 36)},
        {"give up", gameRaw(wrzjh::SUB_S_GIVE_UP, 3)},
        {"send cards", gameRaw(wrzjh::SUB_S_SEND_CARD, 19)},
        {"game end", gameRaw(wrzjh::SUB_S_GAME_END, 186)},
        {"open cards", gameRaw(wrzjh::SUB_S_OPEN_CARD, 1)},
        {"stake everything", gameRaw(wrzjh::SUB_S_GU_ZHU_YI_ZHI, 13)},
        {"compare", gameRaw(wrzjh::SUB_S_COMPARE_CARD, 23)},
        {"look", gameRaw(wrzjh::SUB_S_LOOK_CARD, 0)},
        {"wait compare", gameRaw(wrzjh::SUB_S_WAIT_COMPARE, 4)},
        {"all-in", gameRaw(wrzjh::SUB_S_ALL_IN, 38)},
        {"stand up", gameRaw(wrzjh::SUB_S_STAND_UP, 4)},
        {"expression", gameRaw(wrzjh::SUB_S_USER_EXPRESSION, 9)},
    };
    for (const BadCase& c : cases) {
        expectRefused(c);
    }
}

TEST_F(ZjhBadInput, GameMessagesWithChairsOutOfRange)
{
    // The table has chairs 0 to 4, so 5 is the first number out of range.
    zjh::Start start = startAll();
    start.current = 5;
    // Each row spoils one field and keeps the others in range, so only that field's check can
    // refuse it: addScore(2, 5, ...) has a bad bettor and a good next chair, addScore(9, 3, ...)
    // the reverse. 0xFFFF, the value for no chair, must be refused as well.
    const BadCase cases[] = {
        {"game start turn", zjh::gameStart(start)},
        {"bettor", zjh::addScore(2, 5, 10, 1)},
        {"bettor none", zjh::addScore(2, 0xFFFF, 10, 1)},
        {"next to bet", zjh::addScore(9, 3, 10, 1)},
        {"give up", zjh::giveUp(5)},
        {"look", zjh::lookCard(0xFFFF, {1, 2, 3})},
        {"compare loser", zjh::compareCard(3, 2, 3, 6)},
        {"compare challenger", zjh::compareCard(3, 0xFFFF, 3, 3)},
        {"compare turn", zjh::compareCard(8, 2, 3, 3)},
        {"wait compare", zjh::waitCompare(5)},
        {"all-in", zjh::allIn(3, 7, 100, 1)},
        {"all-in turn", zjh::allIn(6, 3, 100, 1)},
        {"stake everything", zjh::guZhuYiZhi(3, 5, 100, 0)},
    };
    for (const BadCase& c : cases) {
        expectRefused(c);
    }
}

TEST_F(ZjhBadInput, RoomMessagesOfTheWrongSizeOrOutOfRange)
{
    // These records have their full size and one value past its range: chair 5 or 9 at a table of
    // five, or expression 18.
    CMD_GR_UserStatus farChair = testsupport::GameServerStandIn::status(1002, zjhtest::kTable, 5, USER_STATUS_READY);
    RoomUserHeadRecord farHead = testsupport::GameServerStandIn::head(1009, zjhtest::kTable, 9, USER_STATUS_SEATED);
    RoomDismissVoteRecord farVote{5, 1};
    RoomExpressionRecord farExpression{18, 1002, 0};
    RoomSoundRecord voice{};
    voice.dwSendUserID = 1002;
    wrzjh::MSG_S_StatusPlay badTurn{};
    badTurn.wCurrentUser = 9;
    const BadCase cases[] = {
        {"room config", raw(ROOM_CONFIG_SERVER, 17)},
        {"user enter", raw(ROOM_USER_ENTER, 56)},
        {"user enter chair", testsupport::GameServerStandIn::reply(ROOM_USER_ENTER,
                                                                    testsupport::GameServerStandIn::userEnter(farHead, "远"))},
        {"user score", raw(ROOM_USER_SCORE, 31)},
        {"user status", raw(ROOM_USER_STATUS, 10)},
        {"user status chair", withRecord(ROOM_USER_STATUS, farChair)},
        {"create failure", raw(ROOM_CREATE_TABLE_FAILURE, 3)},
        {"insert failure", raw(ROOM_INSERT_TABLE_FAILURE, 5)},
        {"room cards", raw(ROOM_OPEN_TABLE_COUNT, 3)},
        {"update score", sized(TableScript::friendScore(1002, 5), 11)},
        {"dismiss vote chair", withRecord(ROOM_DISMISS_ASK_RESPOND, farVote)},
        {"table info", sized(TableScript::newTableInfo(1, 2, 3, 4), 15)},
        {"phrase index", withRecord(ROOM_USER_CHAT, chat(1002, 0, "12"))},
        {"phrase not a number", withRecord(ROOM_USER_CHAT, chat(1002, 0, "-1"))},
        {"expression index", withRecord(ROOM_USER_EXPRESSION, farExpression)},
        {"expression size", raw(ROOM_USER_EXPRESSION, 9)},
        {"voice size", sized(withRecord(ROOM_CHAT_OF_SOUND, voice), sizeof(RoomSoundRecord) - 1)},
        {"free scene", sized(zjh::sceneFree("x"), 161)},
    };
    for (const BadCase& c : cases) {
        expectRefused(c);
    }
    // The last two rows are scenes of a hand in play, so the status is set first. It is set before
    // expectRefused takes its snapshot and so does not count as a change.
    data->m_cbGameStatus = wrzjh::GameData::kStatusPlaying;
    expectRefused({"play scene size", raw(ROOM_GAME_SCENE, 315)});
    expectRefused({"play scene turn", zjh::scenePlay(badTurn)});
}

TEST_F(ZjhBadInput, MessagesOnlyLoggedOrForStrangersChangeNothing)
{
    RoomSoundRecord voice{};
    voice.dwSendUserID = 4242; // no record: nothing is written
    data->removePlayerInfo(1005); // chair 1 is empty now
    // Taken after the removal, which is itself a change. It spans all the messages that follow, so
    // between them they must leave no trace.
    const std::string before = snapshot(data);
    EXPECT_EQ(feedOne(gameRaw(wrzjh::SUB_S_ANDROID_GET_CARD, 3)), 1);
    EXPECT_EQ(feedOne(gameRaw(wrzjh::SUB_S_PRESENT_EFFECT, 0)), 1);
    EXPECT_EQ(feedOne(gameRaw(wrzjh::SUB_S_TASK, 9)), 1);
    EXPECT_EQ(feedOne(gameRaw(wrzjh::SUB_S_SIT_DOWN, 1)), 1);
    // A sub-command or a command pair with no meaning here is still answered with 1: it is passed
    // over, not refused as malformed.
    EXPECT_EQ(feedOne(gameRaw(250, 4)), 1);
    EXPECT_EQ(feedOne(raw(RoomCommand{4, 100}, 7)), 1);
    EXPECT_EQ(feedOne(raw(RoomCommand{9, 1}, 2)), 1);
    // The same bet SetUp made while chair 1 was taken. With the chair empty it is accepted and
    // nothing is booked.
    EXPECT_EQ(feedOne(zjh::addScore(2, 1, 10, 1)), 1) << "a chair with nobody seated";
    EXPECT_EQ(feedOne(zjh::giveUp(1)), 1);
    EXPECT_EQ(feedOne(zjh::lookCard(1, {1, 2, 3})), 1);
    EXPECT_EQ(feedOne(withRecord(ROOM_CHAT_OF_SOUND, voice)), 0);
    EXPECT_EQ(snapshot(data), before);
}

} // namespace

// Amounts no real table holds: a hostile server's cell score of INT64_MAX and the like. Each
// record is refused as a whole before any of it is booked or drawn.
TEST_F(ZjhBadInput, AmountsNoTableHoldsAreRefused)
{
    constexpr std::int64_t kHuge = std::numeric_limits<std::int64_t>::max();
    // The most negative value. Its negation does not fit in 64 bits, so a check by absolute value
    // alone could not be relied on to catch it.
    constexpr std::int64_t kMost = std::numeric_limits<std::int64_t>::min();
    zjh::Start cell = startAll();
    cell.cell = kHuge;
    zjh::Start maxBet = startAll();
    maxBet.maxBet = kMost;
    zjh::Start limit = startAll();
    limit.limits[3] = kHuge;
    zjh::Start allIns = startAll();
    allIns.lookedAllIn = kHuge;
    zjh::End end;
    // The two extremes add up to -1, so a check of the sum would see nothing odd; each seat's
    // result has to be checked by itself.
    end.results = {kMost, 0, 0, 0, kHuge};
    wrzjh::MSG_S_StatusPlay play = midHand(kHuge);
    wrzjh::MSG_S_StatusPlay playCell = midHand(40);
    playCell.lCellScore = kMost;
    const BadCase cases[] = {
        {"cell score", zjh::gameStart(cell)},
        {"maximum bet", zjh::gameStart(maxBet)},
        {"a seat's limit", zjh::gameStart(limit)},
        {"all-in amount", zjh::gameStart(allIns)},
        {"bet", zjh::addScore(3, 2, kHuge, 1)},
        {"negative bet", zjh::addScore(3, 2, kMost, 1)},
        {"all-in", zjh::allIn(3, 2, kHuge, 1)},
        {"compare's all-in", zjh::compareCard(3, 2, 0, 0, kMost, 0)},
        {"stake everything", zjh::guZhuYiZhi(3, 2, kHuge, 1)},
        {"results", zjh::gameEnd(end)},
        {"a seat's bet in a restored hand", zjh::scenePlay(play)},
        {"cell score of a restored hand", zjh::scenePlay(playCell)},
        {"running score", TableScript::friendScore(zjhtest::kOwnID, kHuge)},
        {"room score", TableScript::userScore(1002, kMost)},
    };
    // Fed before the loop, so that whatever the status message changes is already part of the
    // first snapshot.
    ASSERT_EQ(feedOne(TableScript::gameStatus(100)), 1);
    for (const BadCase& c : cases) {
        expectRefused(c);
    }
}

TEST_F(ZjhBadInput, OpenCardsOfTheWrongSizeShowNothing)
{
    // The cast holds because SetUp called recordScene().
    auto* scene = static_cast<zjhtest::RecordingScene*>(zjh->m_Scene);
    // The snapshot does not see drawing, so this test asks the scene which calls it received.
    EXPECT_EQ(feedOne(gameRaw(wrzjh::SUB_S_OPEN_CARD, 1)), 0);
    EXPECT_TRUE(scene->named("showOpenCard").empty());
    // The well-formed message must be drawn. This shows that the empty list above came from the
    // refusal and not from a recorder that misses the call.
    EXPECT_EQ(feedOne(zjh::openCard(2)), 1);
    EXPECT_FALSE(scene->named("showOpenCard").empty());
}
