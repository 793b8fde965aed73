// The room half of the Dou Dizhu controller over the real transport: what the room login's end
// makes of the rule bits and the player's status, the user records and statuses as they reach
// the game state and the signed-in user, the private-table messages, and the requests the
// controller answers with.

#include "LordFixture.h"

#include "core/PromptLayer.h"
#include "core/TipLayer.h"
#include "core/Util.h"
#include "ddz/ui/LordScene.h"
#include "ddz/ui/TableScene.h"
#include "support/ByteLayout.h"

#include "engine/platform/UserDefault.h"

using ddztest::kLeft;
using ddztest::kRight;
using ddztest::kSelf;
using ddztest::kTable;
using testsupport::GameServerStandIn;
using testsupport::TableScript;

namespace {

using LordRoomTest = ddztest::LordFixture;

// A key never written reads as -1, so an expected 0 proves that the controller really stored it.
int storedInt(const char* key)
{
    return engine::UserDefault::getInstance()->getIntegerForKey(key, -1);
}

// Both ids must match, because messages of different groups may share a sub id. The matching
// frames are copied in the order they were sent, and an empty result means the command was not
// sent.
std::vector<testsupport::PeerFrame> only(const std::vector<testsupport::PeerFrame>& frames, RoomCommand command)
{
    std::vector<testsupport::PeerFrame> out;
    for (const testsupport::PeerFrame& f : frames) {
        if (f.mainId == command.mainId && f.subId == command.subId) {
            out.push_back(f);
        }
    }
    return out;
}

// With the own player in no seat, the auto-seat bit alone decides what the end of the login leads
// to: one sit-down request and nothing else. The table is made later, when the server reports the
// seat.
TEST_F(LordRoomTest, LoginFinishInAnAutoSeatRoomWithoutASeatAsksForTable30Chair1AndMakesNoTable)
{
    // The configuration has to arrive before the login's end, since the rule word stored here is
    // what the controller consults there.
    deliver(GameServerStandIn::reply(ROOM_CONFIG_SERVER, GameServerStandIn::config(60, ROOM_RULE_AUTO_SEAT)));
    ASSERT_EQ(data->m_dwServerRule, ROOM_RULE_AUTO_SEAT);
    EXPECT_EQ(data->m_wTableCount, 60);
    const auto sent = deliveredAndSent({GameServerStandIn::reply(ROOM_LOGIN_FINISH)});
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0].mainId, ROOM_SIT_DOWN.mainId);
    EXPECT_EQ(sent[0].subId, ROOM_SIT_DOWN.subId);
    // Table 30 is a 16-bit value at byte 0 and chair 1 a 16-bit value at byte 2.
    testsupport::expectLayout(sent[0].payload, {testsupport::u16(0, 30), testsupport::u16(2, 1)});
    EXPECT_FALSE(controller->isInRoomPlaying());
}

TEST_F(LordRoomTest, AReconnectionInAHoldTableRoomMakesTheTableWithoutShowingItAndStillAsksForTheRules)
{
    deliver(GameServerStandIn::reply(ROOM_CONFIG_SERVER, GameServerStandIn::config(1, ROOM_RULE_HOLD_TABLE)));
    // The own record already names a table, with the status of a dropped player. This makes the
    // coming login end a return to a running game instead of a fresh entry.
    deliver(script.seat(players(1)[0], USER_STATUS_OFFLINE));
    engine::Scene* before = engine::Director::getInstance()->getRunningScene();
    const auto sent = deliveredAndSent({GameServerStandIn::reply(ROOM_LOGIN_FINISH)});
    ASSERT_NE(controller->getPlayScene(), nullptr);
    EXPECT_EQ(controller->getPlayScene()->getParent(), nullptr) << "the room holds the table: it is not shown";
    // One frame is run so that a scene change still waiting to be carried out would show in the
    // next check.
    testsupport::runFrames(1, 0.0f);
    EXPECT_EQ(engine::Director::getInstance()->getRunningScene(), before);
    ASSERT_EQ(only(sent, ROOM_GAME_RULE).size(), 1u);
    // The rule request is packed: a zero byte at 0, then two 32-bit words of all ones at the
    // unaligned offsets 1 and 5. Padding in the record would move both words.
    testsupport::expectLayout(only(sent, ROOM_GAME_RULE)[0].payload,
                              {testsupport::u8(0, 0), testsupport::u32(1, 0xFFFFFFFF), testsupport::u32(5, 0xFFFFFFFF)});
    // The seat query belongs to the branch that shows the table, as the next test checks. Here
    // only the rules are asked for.
    EXPECT_TRUE(only(sent, ROOM_SEAT_USER_INFO_QUERY).empty());
}

TEST_F(LordRoomTest, AReconnectionShowsTheTableAndAsksForTheSeatsAndTheRules)
{
    // The argument of players() is the own chair, here 2, and entry 0 is the own player. The same
    // 2 must come back in the seat query below.
    deliver(script.seat(players(2)[0], USER_STATUS_PLAYING));
    const auto sent = deliveredAndSent({GameServerStandIn::reply(ROOM_LOGIN_FINISH)});
    ASSERT_NE(controller->getPlayScene(), nullptr);
    // The table becomes a child of the running scene only once the change of scene is done, so a
    // frame has to pass before the parent is compared.
    testsupport::runFrames(1, 0.0f);
    EXPECT_EQ(controller->getPlayScene()->getParent(), engine::Director::getInstance()->getRunningScene());
    EXPECT_FALSE(data->getReplaying());
    const auto seats = only(sent, ROOM_SEAT_USER_INFO_QUERY);
    ASSERT_EQ(seats.size(), 1u);
    testsupport::expectLayout(seats[0].payload, {testsupport::u16(0, kTable), testsupport::u16(2, 2)});
    EXPECT_EQ(only(sent, ROOM_GAME_RULE).size(), 1u);
}

struct EnterCase {
    enterGameType type;
    RoomCommand request; // {0, 0}: none
};

// Three logins run on one controller. Joining and creating only send a request and leave the
// player idle, so the next login end chooses afresh by the entry type set just before it. The list
// comes last because it opens a scene and thereby changes the state.
TEST_F(LordRoomTest, AnIdlePlayerCreatesJoinsOrListsTablesByHowHeEnteredAndTheWayIsStored)
{
    UserInfo* self = UserInfo::instance();
    // These values are set once for all three entries. Joining uses only the table number, while
    // creating sends the game count 8 and the play type 2.
    self->setGameCount(8);
    self->setGamePlayType(2);
    self->setZhuangXian(5);
    self->setFangKaBoss(true);
    self->setNewTableId(314159);

    self->setEnterGameType(ENTER_GAME_JOIN_TABLE);
    auto sent = deliveredAndSent({GameServerStandIn::reply(ROOM_LOGIN_FINISH)});
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0].subId, ROOM_INSERT_TABLE.subId);
    // The table number is the whole payload of a join; none of the other settings travel with it.
    testsupport::expectLayout(sent[0].payload, {testsupport::u32(0, 314159)});
    EXPECT_EQ(storedInt(UserInfo::kEnterTypeKey), 2);

    self->setEnterGameType(ENTER_GAME_CREATE_TABLE);
    sent = deliveredAndSent({GameServerStandIn::reply(ROOM_LOGIN_FINISH)});
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0].subId, ROOM_CREATE_TABLE.subId);
    // The game count and play type take 16 bits each and two single bytes follow, both 1. The 5
    // given to setZhuangXian does not appear in the request as such.
    testsupport::expectLayout(sent[0].payload, {testsupport::u16(0, 8), testsupport::u16(2, 2), testsupport::u8(4, 1),
                                                testsupport::u8(5, 1)});
    EXPECT_EQ(storedInt(UserInfo::kEnterTypeKey), 1);
    EXPECT_FALSE(controller->isInRoomPlaying());

    self->setEnterGameType(ENTER_GAME_TABLE_LIST);
    sent = deliveredAndSent({GameServerStandIn::reply(ROOM_LOGIN_FINISH)});
    EXPECT_TRUE(sent.empty());
    ASSERT_NE(controller->getTableScene(), nullptr);
    // The open table list counts as being in room play even though there is no game table. The
    // create request above did not.
    EXPECT_TRUE(controller->isInRoomPlaying());
    EXPECT_EQ(storedInt(UserInfo::kEnterTypeKey), 0);

    // A room login repeated after a lost connection keeps the list it shows.
    ddz::TableScene* list = controller->getTableScene();
    testsupport::runFrames(1, 0.0f);
    // The scenes are counted only after a frame has put the list on the stack. Counted earlier,
    // the list's own arrival could look like a second scene.
    const std::size_t scenes = engine::Director::getInstance()->getSceneCount();
    deliver(GameServerStandIn::reply(ROOM_LOGIN_FINISH));
    testsupport::runFrames(1, 0.0f);
    EXPECT_EQ(controller->getTableScene(), list);
    EXPECT_EQ(engine::Director::getInstance()->getSceneCount(), scenes);
}

// A record is kept when it names a table. The own one also writes table, chair and status to the
// signed-in user and the game state, where the other handlers read them.
TEST_F(LordRoomTest, UserRecordsFillTheGameStateAndTheOwnSeat)
{
    testsupport::TablePlayer left = players(0)[1];
    deliver(script.seat(players(0)[0], USER_STATUS_SEATED));
    deliver(TableScript::userEnter(left, kTable, USER_STATUS_READY));
    // Somebody in the room but at no table is not kept.
    testsupport::TablePlayer stranger{80000, INVALID_CHAIR, "路人", 1, 1, 0};
    deliver(TableScript::userEnter(stranger, INVALID_TABLE, USER_STATUS_IDLE));

    UserInfo* self = UserInfo::instance();
    EXPECT_EQ(self->m_wTableID, kTable);
    EXPECT_EQ(self->m_wChairID, 0);
    EXPECT_EQ(data->m_cbUserStatus, USER_STATUS_SEATED);
    ddz::LordPlayerInfoPtr record = data->getPlayerInfo(kLeft);
    ASSERT_NE(record, nullptr);
    EXPECT_EQ(record->m_strNickName, "左手");
    // The unary plus turns the record's field into a temporary value, so the macro, which takes
    // its arguments by reference, never binds to the field itself. The same is done for the other
    // record fields below.
    EXPECT_EQ(+record->m_userHead.wChairID, 1);
    EXPECT_EQ(record->m_lPreviousScore, 4000);
    EXPECT_EQ(record->m_wFaceID, 51);
    EXPECT_EQ(data->getPlayerInfo(80000), nullptr);
    // Equal pointers show that the lookup by chair and the lookup by user id reach one shared
    // record, not two copies that could drift apart.
    EXPECT_EQ(data->getPlayerInfoBySeatId(1), record);

    // A nickname longer than the record's field is cut, never read past.
    testsupport::TablePlayer longName{80001, 2, std::string(40, 'n'), 1, 1, 0};
    // Chair 2 is still free in this test, so the newcomer displaces nobody. Of the 40 characters
    // sent, 31 are kept.
    deliver(TableScript::userEnter(longName, kTable, USER_STATUS_SEATED));
    ASSERT_NE(data->getPlayerInfo(80001), nullptr);
    EXPECT_EQ(data->getPlayerInfo(80001)->m_strNickName, std::string(31, 'n'));
}

// A score update writes the new score to the record, and for the own player to the signed-in user
// as well. Unlike a private-table score, it never creates a record for an unknown user.
TEST_F(LordRoomTest, ScoreUpdatesMoveTheHeaderAndTheOwnScore)
{
    seatedAtTable(0);
    deliver(TableScript::userScore(kSelf, 7777));
    deliver(TableScript::userScore(kLeft, 100));
    deliver(TableScript::userScore(99999, 5)); // nobody known: ignored
    EXPECT_EQ(UserInfo::instance()->m_lScore, 7777);
    EXPECT_EQ(+data->getPlayerInfo(kSelf)->m_userHead.lScore, 7777);
    EXPECT_EQ(data->getPlayerInfo(kSelf)->m_lPreviousScore, 7777);
    // The left player came with 4000 and now has 100, and 4000 - 100 = 3900, so a drop in score is
    // recorded as a positive change.
    EXPECT_EQ(data->getPlayerInfo(kLeft)->m_lScoreChange, 3900);
    EXPECT_EQ(data->getPlayerInfo(99999), nullptr);
}

TEST_F(LordRoomTest, AnotherPlayerLeavingIsDroppedUnlessThePrivateTableEnded)
{
    seatedAtTable(0);
    deliver(TableScript::userStatus(kLeft, INVALID_TABLE, INVALID_CHAIR, USER_STATUS_IDLE));
    EXPECT_EQ(data->getPlayerInfo(kLeft), nullptr);

    // The flag is set by hand here. In play the final settlement raises it, and from then on a
    // departing player's record must stay, since the result is still to be shown.
    data->setIsGameEnd(true);
    deliver(TableScript::userStatus(kRight, INVALID_TABLE, INVALID_CHAIR, USER_STATUS_IDLE));
    EXPECT_NE(data->getPlayerInfo(kRight), nullptr) << "kept for the final settlement";
}

// Leaving has two stages. The status message clears the own seat and record at once, while the
// scene, the other players and the connection last until the delay has run out.
TEST_F(LordRoomTest, TheOwnPlayerStoodUpLeavesTheTableAFifthOfASecondLater)
{
    seatedAtTable(1);
    testsupport::runFrames(1, 0.0f);
    // The chair is still a valid 1; the invalid table alone marks the player as having left.
    deliver(TableScript::userStatus(kSelf, INVALID_TABLE, 1, USER_STATUS_IDLE));
    UserInfo* self = UserInfo::instance();
    EXPECT_EQ(self->m_wTableID, INVALID_TABLE);
    // The table just left is remembered separately, because the current table number has already
    // been wiped.
    EXPECT_EQ(self->m_wLastTableID, kTable);
    EXPECT_EQ(data->getPlayerInfo(kSelf), nullptr);
    ASSERT_NE(controller->getPlayScene(), nullptr) << "the table goes after the delay, not at once";

    // A quarter of a second is just past the delay of a fifth, so the delayed exit has run by the
    // next line.
    advance(0.25);
    EXPECT_EQ(controller->getPlayScene(), nullptr);
    EXPECT_TRUE(data->getPlayers().empty());
    EXPECT_EQ(storedInt("GAME_IS_PLAYING"), 0);
    // The connection does not close within the call that asks for it, so the flag is polled while
    // messages go on being delivered. Index 1 is the game connection.
    EXPECT_TRUE(deliverUntil([&] { return !net->m_bConnect[1].load(); })) << "the game connection closes";
}

// A status message carries no name or score, so no record can be made from it. The controller asks
// for the full record by user id and table instead.
TEST_F(LordRoomTest, AnUnknownUserAtTheOwnTableIsAskedFor)
{
    seatedAtTable(0);
    const auto sent = deliveredAndSent({TableScript::userStatus(88888, kTable, 2, USER_STATUS_SEATED)});
    ASSERT_EQ(only(sent, ROOM_USER_INFO_QUERY).size(), 1u);
    testsupport::expectLayout(only(sent, ROOM_USER_INFO_QUERY)[0].payload,
                              {testsupport::u32(0, 88888), testsupport::u16(4, kTable)});
}

TEST_F(LordRoomTest, BeingSeatedWithoutATableMakesAndShowsItWithTheReadyButton)
{
    // The own record comes first, idle and at no table, so the status message that follows is a
    // change for a known user and not another enter.
    deliver(TableScript::userEnter(players(0)[0], INVALID_TABLE, USER_STATUS_IDLE));
    EXPECT_FALSE(controller->isInRoomPlaying());
    const auto sent = deliveredAndSent({TableScript::userStatus(kSelf, kTable, 2, USER_STATUS_SEATED)});
    ASSERT_NE(controller->getPlayScene(), nullptr);
    EXPECT_EQ(UserInfo::instance()->m_wChairID, 2);
    EXPECT_EQ(data->m_cbUserStatus, USER_STATUS_SEATED);
    // A table made through a status change asks for the rules just as one made by a reconnection
    // does.
    EXPECT_EQ(only(sent, ROOM_GAME_RULE).size(), 1u);
}

TEST_F(LordRoomTest, JoinAndCreateRefusalsTellThePlayerAndCloseTheGameConnection)
{
    // The refusal closes the connection it came on: what follows it never arrives.
    ASSERT_TRUE(script.push(GameServerStandIn::reply(ROOM_INSERT_TABLE_FAILURE, GameServerStandIn::value(1))));
    ASSERT_TRUE(deliverUntil([] { return TipLayer::getCurrent() != nullptr; }));
    EXPECT_EQ(TipLayer::getCurrent()->getText(), "该房间不存在，请重新输入房间号!!");
    EXPECT_TRUE(deliverUntil([&] { return !net->m_bConnect[1].load(); }));

    // The first refusal closed the game connection, so the second needs a new one to arrive on.
    connectGame();
    ASSERT_TRUE(script.push(GameServerStandIn::reply(ROOM_CREATE_TABLE_FAILURE, GameServerStandIn::value(0))));
    ASSERT_TRUE(deliverUntil([] { return PromptLayer::getCurrent() != nullptr; }));
    EXPECT_EQ(PromptLayer::getCurrent()->getText(), "创建桌子失败，您还没有开房卡！请购买开房卡！");
    EXPECT_TRUE(deliverUntil([&] { return !net->m_bConnect[1].load(); }));
}

// One refusal goes two ways, as a notification to whoever listens and as a prompt on the screen,
// and both must carry the server's text.
TEST_F(LordRoomTest, ALoginRefusalIsToldToThePlayerAndTheHall)
{
    std::string posted;
    // The text is copied inside the callback, so the later comparison does not depend on how long
    // the posted pointer stays valid. A null object would leave an empty string and fail the
    // check.
    engine::NotificationCenter::getInstance()->addObserver(
        this, [&](void* object) { posted = object != nullptr ? static_cast<const char*>(object) : ""; },
        "GAME_LOGON_FAILURE");
    deliver(GameServerStandIn::reply(ROOM_LOGIN_FAILURE, GameServerStandIn::loginFailure(3, "房间已满")));
    EXPECT_EQ(posted, "房间已满");
    ASSERT_NE(PromptLayer::getCurrent(), nullptr);
    EXPECT_EQ(PromptLayer::getCurrent()->getText(), "房间已满");
}

TEST_F(LordRoomTest, PrivateTableInformationScoresAndRoomCards)
{
    seatedAtTable(0);
    data->setCurrentGameCount(0);
    // The arguments are table number, owner, games in all, games played, play type, the value for
    // getZhuangXian and the flag for getFangKaBoss. With 3 played and one running, the current
    // game count becomes 3 + 1 = 4.
    deliver(TableScript::newTableInfo(123456, kLeft, 8, 3, 1, 2, 1));
    UserInfo* self = UserInfo::instance();
    EXPECT_EQ(self->getNewTableId(), 123456u);
    EXPECT_EQ(self->getGameCount(), 8u);
    EXPECT_EQ(self->getGamePlayType(), 1u);
    EXPECT_EQ(self->getZhuangXian(), 2);
    EXPECT_TRUE(self->getFangKaBoss());
    EXPECT_EQ(data->getOpenUserID(), kLeft);
    EXPECT_EQ(data->getCurrentGameCount(), 4u) << "a game is under way: it counts already";
    EXPECT_EQ(data->getIsSameGame(), 0u);

    // Each score goes to the record of the user it names, and only the own id also changes the
    // signed-in user's score.
    deliver(TableScript::friendScore(kLeft, 950));
    EXPECT_EQ(self->getFriendScore(), UserInfo::kInitialFriendScore) << "another player's score is not the own";
    EXPECT_EQ(data->getPlayerInfo(kLeft)->getUserNewScore(), 950);
    deliver(TableScript::friendScore(kSelf, 1040));
    EXPECT_EQ(self->getFriendScore(), 1040);
    // For a user without a record one is created to hold the score, with an invalid chair so that
    // it is not taken for somebody seated.
    deliver(TableScript::friendScore(55555, 990));
    ASSERT_NE(data->getPlayerInfo(55555), nullptr);
    EXPECT_EQ(+data->getPlayerInfo(55555)->m_userHead.wChairID, INVALID_CHAIR);
    EXPECT_EQ(data->getPlayerInfo(55555)->getUserNewScore(), 990);

    deliver(GameServerStandIn::reply(ROOM_OPEN_TABLE_COUNT, GameServerStandIn::value(17)));
    EXPECT_EQ(self->m_dwOpenGameCount, 17u);
    deliver(TableScript::dismissAsk(kRight));
    EXPECT_EQ(data->getDismissUser(), kRight);
}

// Records are filed by the chair of the user they name. With the own player at chair 1 the left
// one sits at 2, hence the indexes 2 and 1.
TEST_F(LordRoomTest, TheFinalSettlementFillsEachChairsRecordAndEndsThePrivateTable)
{
    seatedAtTable(1);
    deliver(TableScript::finalRecord(kLeft, 2, 5, 3, 96, -120));
    // One chair's record does not end the table. The flag rises after the own record, although the
    // third chair has sent nothing.
    EXPECT_FALSE(data->getIsGameEnd());
    const RoomNewTableOffRecord& left = data->m_settlement[2];
    EXPECT_EQ(+left.dwUserID, kLeft);
    EXPECT_EQ(+left.dwBombCount, 2u);
    EXPECT_EQ(+left.dwWinCount, 5u);
    EXPECT_EQ(+left.dwLinWinCount, 3u);
    EXPECT_EQ(+left.dwWinMax, 96u);
    EXPECT_EQ(+left.lTotalScore, -120);
    // Five thousand million does not fit into 32 bits, so a total narrowed anywhere on the way
    // would come out different.
    deliver(TableScript::finalRecord(kSelf, 0, 1, 1, 1, 5'000'000'000LL));
    EXPECT_EQ(+data->m_settlement[1].lTotalScore, 5'000'000'000LL);
    EXPECT_TRUE(data->getIsGameEnd());
}

TEST_F(LordRoomTest, ConfigurationRepliesSetTheRuleBitsAndTheCellScore)
{
    // The rule word has one bit above the lower 16 and one within them, so storing only half of it
    // would be noticed.
    deliver(GameServerStandIn::reply(ROOM_CONFIG_SERVER, GameServerStandIn::config(12, 0x4000040)));
    EXPECT_EQ(data->m_dwServerRule, 0x4000040u);
    EXPECT_EQ(data->m_wTableCount, 12);
    RoomConfigCellRecord cell{};
    cell.dwCellScore = 25;
    deliver(GameServerStandIn::reply(ROOM_CONFIG_CELL, cell));
    EXPECT_EQ(data->m_lCellScore, 25);
}

// Wrong sizes and values outside the game: the handler's error line, result 0, nothing changed.
struct BadRoomCase {
    // Shown by SCOPED_TRACE when a check fails, to tell which row it was.
    const char* name;
    int mainId;
    int subId;
    std::vector<std::uint8_t> payload;
    // Text that must occur in the log after the call; it ties the refusal to the expected handler
    // and, for bad values, to the value itself.
    const char* line;
};

// Everything but the chair is valid, so a refusal can only come from the range check on the chair.
std::vector<std::uint8_t> bytesOfStatus(std::uint16_t chair)
{
    return GameServerStandIn::bytesOf(GameServerStandIn::status(kLeft, kTable, chair, USER_STATUS_READY));
}

TEST_F(LordRoomTest, BadRoomMessagesAreLoggedRefusedAndChangeNothing)
{
    // A full table is needed first, because otherwise there would be no state for a bad message to
    // spoil.
    seatedAtTable(0);
    std::vector<std::uint8_t> enter = GameServerStandIn::userEnter(GameServerStandIn::head(kLeft, kTable, 1, 2), "x");
    // Chairs run from 0 to 2, so 3 is the first value outside.
    std::vector<std::uint8_t> enterBadChair =
        GameServerStandIn::userEnter(GameServerStandIn::head(kLeft, kTable, 3, 2), "x");
    RoomChatRecord chat{};
    chat.dwKind = 0;
    chat.dwSendUserID = kLeft;
    // A phrase number travels as text in the chat message. The handler has to turn it into a
    // number before it can check the range, which is why a negative one is tried as well.
    Util::createTCHARWithString("12", chat.szChatMessage);
    RoomChatRecord negative = chat;
    Util::createTCHARWithString("-1", negative.szChatMessage);
    RoomExpressionRecord expression{18, kLeft, 0};
    RoomDismissVoteRecord vote{5, 1};
    // The rows go wrong in one of two ways: a length that does not fit the record, or a correct
    // length with a value out of range. The first row cuts a good record to 56 bytes, so only its
    // length is wrong.
    const BadRoomCase cases[] = {
        {"short user enter", 3, 100, std::vector<std::uint8_t>(enter.begin(), enter.begin() + 56),
         "ERROR !!! handleUserEnter "},
        {"user enter at chair 3", 3, 100, enterBadChair, "handleUserEnter chair=3 ERROR !!!"},
        {"short user score", 3, 101, std::vector<std::uint8_t>(31, 1), "ERROR !!! handleUserScore "},
        {"long user status", 3, 102, std::vector<std::uint8_t>(10, 1), "ERROR !!! handleUserStatus "},
        {"user status at chair 7", 3, 102, bytesOfStatus(7), "handleUserStatus chair=7 ERROR !!!"},
        {"short room cards", 3, 362, std::vector<std::uint8_t>(3, 1), "handleUpdateOpenTableCount ERROR !!!"},
        {"long score update", 3, 363, std::vector<std::uint8_t>(13, 1), "handleUpdateScore ERROR !!!"},
        {"short table info", 3, 366, std::vector<std::uint8_t>(15, 1), "handleNewTableInfo ERROR !!!"},
        {"vote of chair 5", 3, 365, GameServerStandIn::bytesOf(vote), "handleDismissRespond chair=5 ERROR !!!"},
        {"short configuration", 2, 101, std::vector<std::uint8_t>(17, 1), "ERROR !!! handleRoomConfig "},
        {"phrase 12", 100, 10, GameServerStandIn::bytesOf(chat), "handleUserChat phrase=12 ERROR !!!"},
        {"phrase -1", 100, 10, GameServerStandIn::bytesOf(negative), "handleUserChat phrase=-1 ERROR !!!"},
        {"expression 18", 100, 11, GameServerStandIn::bytesOf(expression), "handleUserExpression index=18 ERROR !!!"},
        {"short expression", 100, 11, std::vector<std::uint8_t>(9, 0), "handleUserExpression ERROR !!!"},
        {"short voice piece", 100, 12, std::vector<std::uint8_t>(100, 0), "handleGameUserChatOfSound ERROR !!!"},
        {"long free scene", 100, 101, std::vector<std::uint8_t>(57, 0), "handleGameSceneFree ERROR !!!"},
    };
    // Taken before the loop and compared after it, so a change made by any of the rows is caught
    // at the end.
    const std::uint32_t rule = data->m_dwServerRule;
    const std::size_t players = data->getPlayers().size();
    const std::uint16_t leftChair = data->getPlayerInfo(kLeft)->m_userHead.wChairID;
    for (const BadRoomCase& c : cases) {
        SCOPED_TRACE(c.name);
        // Without this, a line logged by an earlier row could satisfy a later one.
        logs.clear();
        // The handler is called directly because its result matters here: 0 means refused.
        EXPECT_EQ(controller->handleMessage(c.mainId, c.subId, c.payload.data(),
                                            static_cast<std::uint16_t>(c.payload.size())),
                  0);
        EXPECT_TRUE(logs.contains(c.line));
    }
    EXPECT_EQ(data->m_dwServerRule, rule);
    EXPECT_EQ(data->getPlayers().size(), players);
    EXPECT_EQ(+data->getPlayerInfo(kLeft)->m_userHead.wChairID, leftChair);
    // The bad status message carried the ready status, so finding the player still playing shows
    // that none of it was applied before the chair was checked.
    EXPECT_EQ(+data->getPlayerInfo(kLeft)->m_userHead.cbUserStatus, USER_STATUS_PLAYING);
    EXPECT_EQ(UserInfo::instance()->m_dwOpenGameCount, 0u);
}

TEST_F(LordRoomTest, ALostGameConnectionWithTheTableOpenIsReenteredOnItsOwn)
{
    seatedAtTable(0);
    ASSERT_TRUE(controller->isInRoomPlaying());
    // With a table open, the loss posts a request to enter again and gives the player no message.
    loseGame();
    EXPECT_EQ(autoEnterPosts, 1);
    EXPECT_TRUE(disconnectTexts.empty());

    // Without a table the screens are only told.
    controller->onQuitGame(true);
    EXPECT_FALSE(controller->isInRoomPlaying());
    // The first loss left no game connection, so one has to be opened before it can be lost again.
    connectGame();
    loseGame();
    // The count stays at 1, so the second loss did not ask for re-entry; it was reported by text
    // instead.
    EXPECT_EQ(autoEnterPosts, 1);
    EXPECT_EQ(disconnectTexts.size(), 1u);
}

TEST_F(LordRoomTest, TableStatusGoesToTheTableListOnlyWhileItExists)
{
    std::vector<std::uint8_t> list{2, 0, 1, 0, 0, 1};
    // Five bytes are one short of what the list accepts further down, yet the result is 1, because
    // without a list the message counts as handled before its size is looked at.
    EXPECT_EQ(controller->handleMessage(MDM_GR_STATUS, 100, list.data(), 5), 1) << "no list: not even checked";
    UserInfo::instance()->setEnterGameType(ENTER_GAME_TABLE_LIST);
    deliver(GameServerStandIn::reply(ROOM_LOGIN_FINISH));
    ASSERT_NE(controller->getTableScene(), nullptr);
    EXPECT_EQ(controller->handleMessage(MDM_GR_STATUS, 100, list.data(), 6), 1);
    // The same bytes announced as 5 instead of 6 are refused now that the list exists to check
    // them.
    EXPECT_EQ(controller->handleMessage(MDM_GR_STATUS, 100, list.data(), 5), 0);
    EXPECT_EQ(controller->handleMessage(MDM_GR_STATUS, 101, list.data(), 3), 0);

    // A user the list does not show yet is asked for.
    const auto sent = deliveredAndSent({GameServerStandIn::reply(
        ROOM_MOBILE_USER_STATUS, GameServerStandIn::status(kLeft, 9, 1, USER_STATUS_SEATED))});
    // Table 9 is not the own table, but the list shows all tables, so an unknown user is asked for
    // with the table number from the message.
    ASSERT_EQ(only(sent, ROOM_USER_INFO_QUERY).size(), 1u);
    testsupport::expectLayout(only(sent, ROOM_USER_INFO_QUERY)[0].payload,
                              {testsupport::u32(0, kLeft), testsupport::u16(4, 9)});

    // The list alone made the controller count as in room play, so closing it has to end that
    // state.
    controller->onTableSceneQuit();
    EXPECT_FALSE(controller->isInRoomPlaying());
}

} // namespace
