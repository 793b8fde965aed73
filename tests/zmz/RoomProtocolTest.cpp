// The room half of the Pao De Kuai controller over the real transport: what login finish does
// for each kind of entry, players coming and going, the private table's records, the seat wait,
// chat, expressions and voice pieces.
#include "ControllerFixture.h"

#include "support/ByteLayout.h"

#include "core/DataManager.h"
#include "core/PromptLayer.h"
#include "core/TipLayer.h"
#include "core/VisibleRect.h"
#include "table/LoadingScene.h"
#include "zmz/ui/TableScene.h"

#include "engine/platform/UserDefault.h"
#include "engine/scene/NotificationCenter.h"

#include <string>

using testsupport::GameServerStandIn;
using testsupport::roomsteps::Player;
using zmztest::ControllerFixture;
using zmztest::kOwnUserID;
using zmztest::kTable;
namespace steps = testsupport::roomsteps;

namespace {

// ---- login finish ----

struct EntryCase {
    const char* name;
    // Rule bits that reach the controller through the room configuration, ahead of the login
    // finish.
    std::uint32_t rule;
    std::uint8_t ownStatus;
    std::uint16_t ownChair; // 0xFFFF: not seated
    enterGameType entry;
    // The commands expected in this order. An empty list means that nothing may be sent.
    std::vector<RoomCommand> sent;
    // Creating the table scene and pushing a scene are checked apart. A reconnect under the hold
    // rule creates the scene without pushing it, while the table list pushes a scene and leaves
    // m_Scene null.
    bool sceneCreated;
    bool scenePushed;
};

// Lets googletest name the failing entry instead of dumping its bytes.
void PrintTo(const EntryCase& c, std::ostream* os)
{
    *os << c.name;
}

// ControllerFixture is also used by plain tests, so the parameter comes in through a second base
// class.
class LoginFinish : public ControllerFixture, public ::testing::WithParamInterface<EntryCase> {};

TEST_P(LoginFinish, EachEntry)
{
    const EntryCase& c = GetParam();
    UserInfo* own = UserInfo::instance();
    own->m_wChairID = c.ownChair;
    // Chair and table go together: without a chair there is no table either.
    own->m_wTableID = c.ownChair == INVALID_CHAIR ? INVALID_TABLE : kTable;
    own->setEnterGameType(c.entry);
    // Values for the create and join requests. The checks below find 8 and 3 at the start of the
    // create payload and 654321 as the whole join payload.
    own->setGameCount(8);
    own->setGamePlayType(3);
    own->setZhuangXian(4);
    own->setFangKaBoss(true);
    own->setNewTableId(654321);
    data->m_cbUserStatus = c.ownStatus;
    // The configuration has to arrive before the login finish, because the choice between the
    // entries depends on the rule it carries.
    ASSERT_EQ(deliver(steps::config(30, c.rule)), 1);
    // The scene count is taken just before the login finish, so the check measures only what that
    // message pushes.
    const std::size_t scenes = engine::Director::getInstance()->getSceneCount();
    const std::vector<testsupport::PeerFrame> sent =
        sentWhile([&] { ASSERT_EQ(deliver(GameServerStandIn::reply(ROOM_LOGIN_FINISH)), 1); });
    // A frame of zero length runs before the scene checks without moving the clock on.
    testsupport::runFrames(1, 0.0f);
    // The number of frames is settled first, since the checks further down read sent[0] directly.
    ASSERT_EQ(sent.size(), c.sent.size());
    for (std::size_t i = 0; i < sent.size(); ++i) {
        EXPECT_EQ(sent[i].mainId, c.sent[i].mainId) << i;
        EXPECT_EQ(sent[i].subId, c.sent[i].subId) << i;
    }
    EXPECT_EQ(lord->m_Scene != nullptr, c.sceneCreated);
    EXPECT_EQ(engine::Director::getInstance()->getSceneCount(), scenes + (c.scenePushed ? 1 : 0));
    // the table runs at 854 x 480, the table list at the client's 1280 x 800
    const bool tableShown = c.scenePushed && c.sceneCreated;
    // The smaller size needs both conditions. A table scene that was created but not pushed leaves
    // the view at 1280 x 800.
    EXPECT_FLOAT_EQ(VisibleRect::getVisibleRect().size.width, tableShown ? 854.0f : 1280.0f);
    EXPECT_FLOAT_EQ(VisibleRect::getVisibleRect().size.height, tableShown ? 480.0f : 800.0f);
    EXPECT_TRUE(logs.contains("登录房间完成 "));
    if (c.entry == ENTER_GAME_CREATE_TABLE && c.ownStatus == 0) {
        testsupport::expectLayout(sent[0].payload, {testsupport::u16(0, 8), testsupport::u16(2, 3),
                                                   testsupport::u8(4, 1), testsupport::u8(5, 1)});
        EXPECT_EQ(engine::UserDefault::getInstance()->getIntegerForKey("GAME_ENTER_TYPE", -1), 1);
    }
    if (c.entry == ENTER_GAME_JOIN_TABLE) {
        testsupport::expectLayout(sent[0].payload, {testsupport::u32(0, 654321)});
    }
    // Both fields are 0xFFFF, so neither table nor chair is named and the choice is left to the
    // server.
    if (c.rule == ROOM_RULE_AUTO_SEAT && c.ownChair == INVALID_CHAIR) {
        testsupport::expectLayout(sent[0].payload, {testsupport::u16(0, 0xFFFF), testsupport::u16(2, 0xFFFF)});
    }
}

constexpr std::uint32_t kAuto = ROOM_RULE_AUTO_SEAT;
constexpr std::uint32_t kHold = ROOM_RULE_HOLD_TABLE;

// How the entries divide: under auto seat a player without a chair asks for one. A seated player
// gets the table scene, and without the hold rule it is also pushed and the seat query goes out
// before the game rule request. Under hold alone just the game rule is asked for, and under hold
// with auto seat nothing is. Players without a chair follow their entry type. Status 4 does
// nothing, even with a chair.
INSTANTIATE_TEST_SUITE_P(
    Entries, LoginFinish,
    ::testing::Values(
        EntryCase{"AutoSeatLetsTheServerPick", kAuto, 0, INVALID_CHAIR, ENTER_GAME_TABLE_LIST, {ROOM_SIT_DOWN}, false, false},
        EntryCase{"AutoSeatReconnectUnderHoldSendsNothing", kAuto | kHold, 5, 1, ENTER_GAME_TABLE_LIST, {}, true, false},
        EntryCase{"AutoSeatReconnect", kAuto, 5, 1, ENTER_GAME_TABLE_LIST,
                  {ROOM_SEAT_USER_INFO_QUERY, ROOM_GAME_RULE}, true, true},
        EntryCase{"SeatedUnderHoldOnlyAsksForTheGame", kHold, 5, 1, ENTER_GAME_TABLE_LIST, {ROOM_GAME_RULE}, true, false},
        EntryCase{"SeatedReconnect", 0, 2, 1, ENTER_GAME_TABLE_LIST, {ROOM_SEAT_USER_INFO_QUERY, ROOM_GAME_RULE}, true,
                  true},
        EntryCase{"CreateTable", kHold, 0, INVALID_CHAIR, ENTER_GAME_CREATE_TABLE, {ROOM_CREATE_TABLE}, false, false},
        EntryCase{"JoinTable", kHold, 1, INVALID_CHAIR, ENTER_GAME_JOIN_TABLE, {ROOM_INSERT_TABLE}, false, false},
        EntryCase{"TableList", 0, 1, INVALID_CHAIR, ENTER_GAME_TABLE_LIST, {}, false, true},
        EntryCase{"LookingOnDoesNothing", 0, 4, 1, ENTER_GAME_TABLE_LIST, {}, false, false}));

TEST_F(ControllerFixture, TableListEntryHoldsTheListUntilItCloses)
{
    UserInfo::instance()->setEnterGameType(ENTER_GAME_TABLE_LIST);
    ASSERT_EQ(deliver(GameServerStandIn::reply(ROOM_LOGIN_FINISH)), 1);
    ASSERT_NE(lord->m_pTableScene, nullptr);
    EXPECT_TRUE(lord->isInRoomPlaying());
    // Called directly here, this clears the pointer to the list. isInRoomPlaying was true on
    // account of the list alone, so it turns false with it.
    lord->onTableSceneQuit();
    EXPECT_EQ(lord->m_pTableScene, nullptr);
    EXPECT_FALSE(lord->isInRoomPlaying());
}

// ---- players ----

TEST_F(ControllerFixture, OwnSeatOpensTheTableAndAsksForTheGame)
{
    // The own user first enters without a table, so the status message that follows is a real
    // change to a seat.
    ASSERT_EQ(deliver(steps::enter(Player{kOwnUserID, 1, 1, "me"}, INVALID_TABLE, USER_STATUS_IDLE)), 1);
    EXPECT_EQ(data->getStatus(), USER_STATUS_IDLE);
    int sitDown = 0;
    // The observer holds a reference to the local counter, so it is removed below before the
    // counter goes out of scope.
    engine::NotificationCenter::getInstance()->addObserver(this, [&](void*) { ++sitDown; }, "SIT_DOWN_SUCCESS");
    const auto sent = sentWhile([&] { ASSERT_EQ(deliver(steps::status(kOwnUserID, kTable, 1, USER_STATUS_SEATED)), 1); });
    engine::NotificationCenter::getInstance()->removeAllObservers(this);
    EXPECT_EQ(sitDown, 1);
    ASSERT_EQ(sent.size(), 1u) << "the game rule only: no seat query on this road";
    EXPECT_EQ(sent[0].subId, ROOM_GAME_RULE.subId);
    ASSERT_NE(lord->m_Scene, nullptr);
    EXPECT_EQ(UserInfo::instance()->m_wTableID, kTable);
    EXPECT_EQ(UserInfo::instance()->m_wChairID, 1);
    EXPECT_EQ(data->getStatus(), USER_STATUS_SEATED);
    // a second status for the same table only updates the scene
    EXPECT_TRUE(sentWhile([&] { ASSERT_EQ(deliver(steps::status(kOwnUserID, kTable, 1, USER_STATUS_READY)), 1); }).empty());
}

TEST_F(ControllerFixture, UnknownUsersAreAskedForOnlyAtTheOwnTable)
{
    // The own table number decides whether an unknown user matters. User 3003 sits at this table
    // and is queried by user ID and table, while 3004 at table 9 is ignored.
    UserInfo::instance()->m_wTableID = kTable;
    const auto atOwn = sentWhile([&] { ASSERT_EQ(deliver(steps::status(3003, kTable, 2, USER_STATUS_SEATED)), 1); });
    ASSERT_EQ(atOwn.size(), 1u);
    EXPECT_EQ(atOwn[0].subId, ROOM_USER_INFO_QUERY.subId);
    testsupport::expectLayout(atOwn[0].payload, {testsupport::u32(0, 3003), testsupport::u16(4, kTable)});
    EXPECT_TRUE(sentWhile([&] { ASSERT_EQ(deliver(steps::status(3004, 9, 2, USER_STATUS_SEATED)), 1); }).empty());
}

TEST_F(ControllerFixture, PlayersComeAndGoFromTheTable)
{
    // The scene comes first, so that it can record the calls made as the players sit down.
    zmztest::RecordingScene* table = seatScene();
    seatPlayers(1);
    EXPECT_EQ(data->getPlayers().size(), 3u);
    EXPECT_TRUE(table->called("onPlayerIn 2000"));
    EXPECT_TRUE(table->called("showReadyIcon 0 1"));
    // With the game still running, a departure both tells the scene and drops the record from the
    // map.
    ASSERT_EQ(deliver(steps::status(2000, INVALID_TABLE, INVALID_CHAIR, USER_STATUS_NONE)), 1);
    EXPECT_TRUE(table->called("onPlayerOut 2000"));
    EXPECT_EQ(data->getPlayerInfo(2000), nullptr);
    // after the final settlement a player who stands up stays listed
    data->setIsGameEnd(true);
    ASSERT_EQ(deliver(steps::status(2002, INVALID_TABLE, INVALID_CHAIR, USER_STATUS_IDLE)), 1);
    EXPECT_NE(data->getPlayerInfo(2002), nullptr);
}

// ---- private table ----

TEST_F(ControllerFixture, PrivateTableRecords)
{
    zmztest::RecordingScene* table = seatScene();
    seatPlayers(0);
    // The own status must be set before the table record arrives, because it decides the count:
    // the record says 3 rounds, and while playing this becomes 4.
    data->m_cbUserStatus = USER_STATUS_PLAYING;
    data->setIsSameGame(1);
    ASSERT_EQ(deliver(steps::tableInfo(123456, 2001, 8, 3)), 1);
    EXPECT_EQ(UserInfo::instance()->getNewTableId(), 123456u);
    EXPECT_EQ(UserInfo::instance()->getGameCount(), 8u);
    EXPECT_EQ(data->getOpenUserID(), 2001u);
    EXPECT_EQ(data->getCurrentGameCount(), 4u) << "playing: the next round's number";
    EXPECT_EQ(data->getIsSameGame(), 0u);
    EXPECT_TRUE(table->called("autoUserReadyReq"));

    // a score for a user not known yet is kept on a placeholder
    ASSERT_EQ(deliver(steps::friendScore(4444, 1200)), 1);
    ASSERT_NE(data->getPlayerInfo(4444), nullptr);
    EXPECT_EQ(data->getPlayerInfo(4444)->getUserNewScore(), 1200);
    EXPECT_EQ(std::uint16_t{data->getPlayerInfo(4444)->m_userHead.wTableID}, 0xFFFF);
    ASSERT_EQ(deliver(steps::friendScore(kOwnUserID, 980)), 1);
    // The own score is also copied to UserInfo, apart from the player record.
    EXPECT_EQ(UserInfo::instance()->getFriendScore(), 980);

    ASSERT_EQ(deliver(steps::dismissAsk(2001)), 1);
    EXPECT_EQ(data->getDismissUser(), 2001u);
    EXPECT_TRUE(table->called("showDismissTip 1"));
    // The last argument is the vote, and each outcome reaches the scene by its own call: the 1
    // from chair 1 updates the vote display, the 0 from chair 2 shows the refusal.
    ASSERT_EQ(deliver(steps::dismissVote(1, 1)), 1);
    ASSERT_EQ(deliver(steps::dismissVote(2, 0)), 1);
    EXPECT_TRUE(table->called("updateUserDismissInfo 1 1"));
    EXPECT_TRUE(table->called("showNoDismissInfo 2"));

    // The settlement comes as one message per player. User 2001 is stored in slot 1 and the game
    // stays open. The own record goes to slot 0, and only then does the game count as ended.
    ASSERT_EQ(deliver(steps::settlement(2001, 2, 3, -40)), 1);
    EXPECT_EQ(std::uint32_t{data->m_TableOffInfo[1].dwUserID}, 2001u);
    EXPECT_FALSE(data->getIsGameEnd());
    ASSERT_EQ(deliver(steps::settlement(kOwnUserID, 1, 5, 90)), 1);
    EXPECT_EQ(std::int64_t{data->m_TableOffInfo[0].lTotalScore}, 90);
    EXPECT_EQ(std::uint32_t{data->m_TableOffInfo[0].dwWinCount}, 5u);
    EXPECT_TRUE(data->getIsGameEnd());
    EXPECT_TRUE(table->called("showDismissTip 0"));
    // The final result appears about two seconds after the last record. The checks enclose that
    // moment, with no call at 1.9 seconds and one by 2.1.
    testsupport::runSeconds(1.9);
    EXPECT_FALSE(table->called("showGameEndInfo"));
    testsupport::runSeconds(0.2);
    EXPECT_TRUE(table->called("showGameEndInfo"));
}

TEST_F(ControllerFixture, RefusedTablesShowTheirReasonAndCloseTheConnection)
{
    // The value sent is the reason code, and 0 selects the text about the missing room card.
    ASSERT_EQ(deliver(GameServerStandIn::reply(ROOM_CREATE_TABLE_FAILURE, GameServerStandIn::value(0))), 1);
    ASSERT_NE(PromptLayer::getCurrent(), nullptr);
    EXPECT_EQ(PromptLayer::getCurrent()->getText(), "创建桌子失败，您还没有开房卡！请购买开房卡！");
    // The connection does not have to be down at once, so the flag is polled for up to five
    // seconds.
    EXPECT_TRUE(testsupport::runFramesUntil([&] { return !net->m_bConnected[1].load(); }, 5.0, 0.0f));
}

TEST_F(ControllerFixture, SeatWaitStartsOnceAndTimesOutAfterThirtySeconds)
{
    // The notification passes the message as a plain C string, which is copied here so that it can
    // be compared after the observer is gone.
    std::string failure;
    engine::NotificationCenter::getInstance()->addObserver(
        this, [&](void* object) { failure = static_cast<const char*>(object); }, "GAME_LOGON_FAILURE");
    ASSERT_EQ(deliver(GameServerStandIn::reply(ROOM_WAIT_DISTRIBUTE)), 1);
    testsupport::runSeconds(10);
    // The second wait arrives after 10 seconds. Another 19.5 make 29.5, just short of the limit,
    // and one more second passes it. Had the clock restarted, the failure would not come before 40
    // seconds.
    ASSERT_EQ(deliver(GameServerStandIn::reply(ROOM_WAIT_DISTRIBUTE)), 1);
    EXPECT_NE(LoadingScene::s_pInstance, nullptr);
    testsupport::runSeconds(19.5);
    EXPECT_TRUE(failure.empty()) << "the second wait did not restart the clock";
    testsupport::runSeconds(1);
    engine::NotificationCenter::getInstance()->removeAllObservers(this);
    EXPECT_EQ(failure, "系统分配超时，请重新进入！");
    // The timeout also ends the wait itself and takes the loading scene down.
    EXPECT_FALSE(lord->m_bWaitDistribute);
    EXPECT_EQ(LoadingScene::s_pInstance, nullptr);
}

// ---- chat, expressions and voice ----

TEST_F(ControllerFixture, ChatExpressionsAndVoiceReachTheSendersSeat)
{
    zmztest::RecordingScene* table = seatScene();
    seatPlayers(0);
    RoomChatRecord chat{};
    // Kind 1 carries typed text, which goes to the scene as words. Kind 0, used further down,
    // carries the number of a phrase, which is played as a sound.
    chat.dwKind = 1;
    chat.dwSendUserID = 2001;
    const std::u16string words = u"你好";
    // The terminator comes from the zeroed record, as only the two characters are copied.
    std::copy(words.begin(), words.end(), chat.szChatMessage);
    ASSERT_EQ(deliver(GameServerStandIn::reply(ROOM_USER_CHAT, chat)), 1);
    EXPECT_TRUE(table->called("showChatWord 1 你好"));
    chat.dwKind = 0;
    chat.szChatMessage[0] = u'7';
    // The record is reused, so the second character has to be cut off. Otherwise the phrase number
    // would be read with the rest of the old text behind it.
    chat.szChatMessage[1] = 0;
    ASSERT_EQ(deliver(GameServerStandIn::reply(ROOM_USER_CHAT, chat)), 1);
    EXPECT_TRUE(table->called("playChatSound 1 1 7"));

    RoomExpressionRecord face{};
    // The message names the sender by user ID only. The handler finds the chair through the player
    // record, so 2002 becomes chair 2.
    face.wIndex = 17;
    face.dwSendUserID = 2002;
    ASSERT_EQ(deliver(GameServerStandIn::reply(ROOM_USER_EXPRESSION, face)), 1);
    EXPECT_TRUE(table->called("playBiaoQing 2 17"));

    RoomSoundRecord voice{};
    voice.dwSendUserID = 2002;
    voice.nFileLen = 4;
    // A voice message may come in pieces. This one is marked as the only piece, so it is complete
    // at once and goes straight into the record list.
    voice.dwPart = ROOM_SOUND_PART_ONLY;
    ASSERT_EQ(deliver(GameServerStandIn::reply(ROOM_CHAT_OF_SOUND, voice)), 1);
    ASSERT_EQ(DataManager::getInstance()->m_vecRecordList.size(), 1u);
    EXPECT_EQ(DataManager::getInstance()->m_vecRecordList[0].wChairID, 2);
}

} // namespace
