// The room half of the Zha Jin Hua controller over the real transport: players entering, sitting,
// standing up and leaving, their scores, the private table's refusals, chat, expressions, voice
// pieces, and leaving the game.
#include "ZjhFixture.h"

#include "core/DataManager.h"
#include "core/PromptLayer.h"
#include "core/TipLayer.h"

#include "engine/platform/FileUtils.h"
#include "engine/platform/UserDefault.h"

using testsupport::GameServerStandIn;
using testsupport::StandInReply;
using testsupport::readLE;
using testsupport::TablePlayer;
using testsupport::TableScript;
using zjhtest::kOwnID;
using zjhtest::RecordingScene;
using zjhtest::ZjhFixture;

namespace {

// The payload is one number, so the same helper serves an opened-table count (12) and a refusal
// reason (1); the command alone tells the receiver how to read it.
StandInReply value(RoomCommand command, std::uint32_t v)
{
    return GameServerStandIn::reply(command, GameServerStandIn::value(v));
}

// In these tests kind 1 carries free text, and kind 0 carries the number of a ready-made line
// written as digits: "11" from 1002 ends as playChatSound(1,3,11).
StandInReply chat(std::uint32_t sender, std::uint32_t kind, const std::string& text)
{
    RoomChatRecord r{};
    r.dwKind = kind;
    r.dwSendUserID = sender;
    Util::createTCHARWithString(text, static_cast<void*>(r.szChatMessage), kRoomChatUnits);
    return GameServerStandIn::reply(ROOM_USER_CHAT, r);
}

// The length sent is that of this piece, not of the whole message: "abc" and "def" each go out
// with 3. The copy takes all of bytes, so callers keep a piece within cbData.
StandInReply voice(std::uint32_t sender, std::uint32_t part, const std::string& bytes)
{
    RoomSoundRecord r{};
    r.dwSendUserID = sender;
    r.nFileLen = static_cast<std::uint32_t>(bytes.size());
    r.dwPart = part;
    std::memcpy(r.cbData, bytes.data(), bytes.size());
    return GameServerStandIn::reply(ROOM_CHAT_OF_SOUND, r);
}

TEST_F(ZjhFixture, PlayersEnterAndTheOwnEntryTakesTheSeat)
{
    connectRouted();
    RecordingScene* scene = recordScene();
    // Set by hand because no own entry has arrived yet. The entries below are judged against this
    // table: 1002 at table 7 is shown, 1011 at table 9 is not.
    user->m_wTableID = zjhtest::kTable;
    int enters = 0;
    // The callback holds a reference to the local counter, so the observer has to be gone before
    // the test returns; removeAllObservers at the end sees to that by the same key, this.
    engine::NotificationCenter::getInstance()->addObserver(this, [&](void* object) {
        EXPECT_NE(object, nullptr);
        ++enters;
    }, "GAME_USER_ENTER");
    // The 1 is the controller's own answer to the message, handed back through the fixture's
    // route. seats[1] is user 1002 with face 10 and score 4000, the values looked for below.
    ASSERT_EQ(feedOne(TableScript::userEnter(seats[1], zjhtest::kTable, USER_STATUS_SEATED)), 1);
    const wrzjh::GamePlayerInfoPtr other = data->getPlayerInfo(1002);
    ASSERT_NE(other, nullptr);
    EXPECT_EQ(other->m_strNickName, "东家");
    EXPECT_EQ(other->m_wFaceID, 10);
    EXPECT_EQ(other->m_lPreviousScore, 4000);
    EXPECT_TRUE(scene->has("showPlayer(1002)"));
    // Another player's entry must not announce GAME_USER_ENTER; the count moves to 1 only with the
    // own entry further down.
    EXPECT_EQ(enters, 0);

    // A watcher is known but not shown; a player of another table neither.
    TablePlayer watcher{1010, 1, "看客", 0, 0, 0};
    ASSERT_EQ(feedOne(TableScript::userEnter(watcher, zjhtest::kTable, USER_STATUS_WATCHING)), 1);
    ASSERT_EQ(feedOne(TableScript::userEnter(TablePlayer{1011, 1, "别桌", 0, 0, 0}, 9, USER_STATUS_SEATED)), 1);
    EXPECT_NE(data->getPlayerInfo(1010), nullptr);
    EXPECT_FALSE(scene->has("showPlayer(1010)"));
    EXPECT_FALSE(scene->has("showPlayer(1011)"));

    // The own entry brings chair 2 and the ready status. The status has to land in both UserInfo
    // and GameData, since each keeps its own copy.
    ASSERT_EQ(feedOne(TableScript::userEnter(seats[0], zjhtest::kTable, USER_STATUS_READY)), 1);
    EXPECT_EQ(enters, 1);
    EXPECT_EQ(user->m_wChairID, 2);
    EXPECT_EQ(user->m_cbUserStatus, USER_STATUS_READY);
    EXPECT_EQ(data->m_cbSelfStatus, USER_STATUS_READY);
    engine::NotificationCenter::getInstance()->removeAllObservers(this);
}

TEST_F(ZjhFixture, ALoginRefusalIsShownAndPassedOn)
{
    connectRouted();
    int refusals = 0;
    engine::NotificationCenter::getInstance()->addObserver(this, [&](void* object) {
        // A failed ASSERT leaves only the callback, not the test. A null object would therefore
        // skip the increment and show up again as a count of 0.
        ASSERT_NE(object, nullptr);
        // The unary plus turns the field into a plain value, so EXPECT_EQ does not bind a
        // reference into the record.
        EXPECT_EQ(+static_cast<const HallResultTextRecord*>(object)->lResultCode, 3);
        ++refusals;
    }, "GAME_LOGON_FAILURE");
    ASSERT_EQ(feedOne(GameServerStandIn::reply(ROOM_LOGIN_FAILURE, GameServerStandIn::loginFailure(3, "房间已满"))), 1);
    engine::NotificationCenter::getInstance()->removeAllObservers(this);
    EXPECT_EQ(refusals, 1);
    ASSERT_NE(PromptLayer::getCurrent(), nullptr);
    EXPECT_EQ(PromptLayer::getCurrent()->getText(), "房间已满");
}

TEST_F(ZjhFixture, ScoresOfThePlayersAndOfTheOwnRoom)
{
    connectRouted();
    seatEveryone();
    RoomUserScoreRecord score{};
    score.dwUserID = kOwnID;
    // One message has to update three places: the account's score, the seated player's
    // m_lPreviousScore and the score inside the copied user head.
    score.UserScore.lScore = 7777;
    ASSERT_EQ(feedOne(GameServerStandIn::reply(ROOM_USER_SCORE, score)), 1);
    EXPECT_EQ(user->m_lScore, 7777);
    EXPECT_EQ(at(2)->m_lPreviousScore, 7777);
    EXPECT_EQ(+at(2)->m_userHead.lScore, 7777);

    // The private table's score of someone the client has not seen yet is kept for later.
    ASSERT_EQ(feedOne(TableScript::friendScore(4321, 1200)), 1);
    const wrzjh::GamePlayerInfoPtr later = data->getPlayerInfo(4321);
    ASSERT_NE(later, nullptr);
    EXPECT_EQ(later->getUserNewScore(), 1200);
    EXPECT_EQ(later->m_llChip, 1200);
    // A score alone creates the player's record. With no entry yet there is no seat to give it, so
    // the chair stays at 0xFFFF, which stands for none.
    EXPECT_EQ(later->m_userHead.wChairID, 0xFFFF);
    int successes = 0;
    // Registered after the stranger's score was fed, so the single success counted below belongs
    // to the own score.
    engine::NotificationCenter::getInstance()->addObserver(this, [&](void*) { ++successes; }, "DELAY_CREATE_TABLE_SUCCESS");
    ASSERT_EQ(feedOne(TableScript::friendScore(kOwnID, 950)), 1);
    EXPECT_EQ(user->getFriendScore(), 950);
    EXPECT_EQ(successes, 1);
    engine::NotificationCenter::getInstance()->removeAllObservers(this);

    ASSERT_EQ(feedOne(value(ROOM_OPEN_TABLE_COUNT, 12)), 1);
    EXPECT_EQ(user->m_dwOpenGameCount, 12u);
}

TEST_F(ZjhFixture, SittingDownOpensTheTableAndStandingUpLeavesIt)
{
    connectRouted();
    // The test starts with no table and installs no recording scene, so a scene found after the
    // seated status is one the controller opened itself.
    user->m_wTableID = 0xFFFF;
    ASSERT_EQ(feedOne(TableScript::userEnter(seats[0], 0xFFFF, USER_STATUS_IDLE)), 1);
    ASSERT_EQ(feedOne(TableScript::userStatus(kOwnID, zjhtest::kTable, 2, USER_STATUS_SEATED)), 1);
    ASSERT_NE(zjh->m_Scene, nullptr);
    EXPECT_EQ(user->m_wTableID, zjhtest::kTable);
    EXPECT_EQ(user->m_wChairID, 2);
    // Requests cross the real transport and arrive some time after the call, so the test waits for
    // them instead of reading the list at once.
    ASSERT_TRUE(server.waitForRequests(ROOM_GAME_RULE, 1));

    // Another player sits: asked for, remembered, shown with its state.
    ASSERT_EQ(feedOne(TableScript::userStatus(1003, zjhtest::kTable, 4, USER_STATUS_READY)), 1);
    ASSERT_TRUE(server.waitForRequests(ROOM_USER_INFO_QUERY, 1));
    ASSERT_NE(at(4), nullptr);
    EXPECT_EQ(at(4)->m_userHead.dwUserID, 1003u);

    // The own player stands up: the seat is left and the last one remembered.
    ASSERT_EQ(feedOne(TableScript::userStatus(kOwnID, 0xFFFF, 0xFFFF, USER_STATUS_IDLE)), 1);
    EXPECT_EQ(user->m_wTableID, 0xFFFF);
    EXPECT_EQ(user->m_wChairID, 0xFFFF);
    EXPECT_EQ(user->m_wLastTableID, zjhtest::kTable);
    EXPECT_EQ(user->m_wLastChairID, 2);
    EXPECT_EQ(data->getPlayerInfo(kOwnID), nullptr);
    // ... and the table goes back to the hall, leaving the game server.
    EXPECT_EQ(zjh->m_Scene, nullptr);
    EXPECT_TRUE(server.waitForRequests(ROOM_STAND_UP, 1));
    // The closing also takes frames to come through. The next part needs a fresh connection, so
    // the old one on slot 1 must be seen to end before reconnecting.
    ASSERT_TRUE(testsupport::runFramesUntil([&] { return !net->m_bConnected[1].load(); }, 5.0, 0.0f));
    connectRouted();

    // A watcher without a table scene gets one, and sits down where it watches.
    zjh->m_Scene = nullptr;
    // Standing up removed the own record, so the own player has to enter again, this time as a
    // watcher at table 9, before the status that follows.
    ASSERT_EQ(feedOne(TableScript::userEnter(TablePlayer{kOwnID, 1, "我自己", 0, 0, 60}, 9, USER_STATUS_WATCHING)), 1);
    ASSERT_EQ(feedOne(TableScript::userStatus(kOwnID, 9, 1, USER_STATUS_WATCHING)), 1);
    EXPECT_NE(zjh->m_Scene, nullptr);
    ASSERT_TRUE(server.waitForRequests(ROOM_SIT_DOWN, 1));
    // The request holds the table in its first two bytes and the chair in the next two, low byte
    // first. Both repeat the watching status: table 9, chair 1.
    EXPECT_EQ(readLE(server.requests(ROOM_SIT_DOWN)[0].payload, 0, 2), 9u);
    EXPECT_EQ(readLE(server.requests(ROOM_SIT_DOWN)[0].payload, 2, 2), 1u);
}

TEST_F(ZjhFixture, OthersStatusesReachTheirSeats)
{
    connectRouted();
    RecordingScene* scene = recordScene();
    seatEveryone();
    // Seating everyone makes scene calls of its own. They are cleared so that the exact comparison
    // below sees only what the next status causes.
    scene->calls.clear();
    ASSERT_EQ(feedOne(TableScript::userStatus(1004, zjhtest::kTable, 0, USER_STATUS_READY)), 1);
    EXPECT_EQ(scene->calls, (std::vector<std::string>{"showPlayerState(0,3)", "updateReadyTag(0,1)"}));
    scene->calls.clear();
    ASSERT_EQ(feedOne(TableScript::userStatus(1004, 0xFFFF, 0, USER_STATUS_IDLE)), 1);
    // hidePlayerInfo is how the recording scene notes the overload taking a player record; the one
    // taking a chair is noted as hidePlayer. The player leaves the screen and the data alike.
    EXPECT_EQ(scene->calls, std::vector<std::string>{"hidePlayerInfo(1004)"});
    EXPECT_EQ(data->getPlayerInfo(1004), nullptr);
    // A status of someone unknown at another table is dropped.
    ASSERT_EQ(feedOne(TableScript::userStatus(5555, 3, 0, USER_STATUS_SEATED)), 1);
    EXPECT_EQ(data->getPlayerInfo(5555), nullptr);
}

TEST_F(ZjhFixture, PrivateTableRefusalsShowTheirTextsAndCloseTheGameConnection)
{
    // A null prompt or tip means that this text is not checked for the case, not that it must be
    // absent.
    struct Case {
        RoomCommand command;
        std::uint32_t reason;
        const char* prompt;
        const char* tip;
    };
    const Case cases[] = {
        {ROOM_CREATE_TABLE_FAILURE, 0, "创建桌子失败，您还没有开房卡！请购买开房卡！", nullptr},
        {ROOM_CREATE_TABLE_FAILURE, 1, "创建桌子失败，该房间人数已满！请重新创建桌子1", nullptr},
        {ROOM_INSERT_TABLE_FAILURE, 0, nullptr, "该房间人数已满，请重新输入桌子号"},
        {ROOM_INSERT_TABLE_FAILURE, 1, nullptr, "该房间不存在，请重新输入桌子号"},
        {ROOM_INSERT_TABLE_FAILURE, 2, nullptr, "加入房间失败"},
        {ROOM_INSERT_TABLE_FAILURE, 3, nullptr, "该房间开启了IP限制,您的IP和房间内玩家相同不能进入"},
        {ROOM_INSERT_TABLE_FAILURE, 4, nullptr, "该房间开启了地理限制,您的位置和房间内玩家接近不能进入"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.reason);
        // Clears the prompt of the case before, so that an old text cannot pass for the new one.
        PromptLayer::hideModal();
        int failures = 0;
        // Both names feed one counter. Each refusal must post exactly one notification in total,
        // so posting under both names would fail with 2.
        engine::NotificationCenter::getInstance()->addObserver(this, [&](void*) { ++failures; }, "DELAY_CREATE_TABLE_FAILURE");
        engine::NotificationCenter::getInstance()->addObserver(this, [&](void*) { ++failures; }, "DELAY_INSERT_TABLE_FAILURE");
        const RoomValueRecord record = GameServerStandIn::value(c.reason);
        // The record goes straight to the controller without a connection, so these cases test the
        // texts and notifications alone; the closing of the link is tested at the end over the
        // wire.
        EXPECT_EQ(zjh->handleMessage(c.command.mainId, c.command.subId, &record, sizeof(record)), 1);
        engine::NotificationCenter::getInstance()->removeAllObservers(this);
        EXPECT_EQ(failures, 1);
        if (c.prompt != nullptr) {
            ASSERT_NE(PromptLayer::getCurrent(), nullptr);
            EXPECT_EQ(PromptLayer::getCurrent()->getText(), c.prompt);
        }
        if (c.tip != nullptr) {
            ASSERT_NE(TipLayer::getCurrent(), nullptr);
            EXPECT_EQ(TipLayer::getCurrent()->getText(), c.tip);
        }
    }

    // Reason 2 at a table: the game link counts as lost, with its text.
    std::vector<std::string> texts;
    engine::NotificationCenter::getInstance()->addObserver(this, [&](void* object) {
        // The text travels as a plain char pointer in the notification object. Null becomes an
        // empty string here, because building a std::string from a null pointer is undefined.
        texts.push_back(object != nullptr ? static_cast<const char*>(object) : "");
    }, "GAME_DISCONNECT");
    // The scene puts the controller at a table, which is the situation this reason is tested in.
    recordScene();
    const RoomValueRecord lost = GameServerStandIn::value(2);
    EXPECT_EQ(zjh->handleMessage(3, 360, &lost, sizeof(lost)), 1);
    EXPECT_EQ(texts, std::vector<std::string>{"与游戏服务器连接断开"});
    engine::NotificationCenter::getInstance()->removeAllObservers(this);

    // Over the wire: the refusal closes the game connection.
    connectRouted();
    ASSERT_EQ(feedOne(value(ROOM_INSERT_TABLE_FAILURE, 1)), 1);
    // The refusal is already handled when feedOne returns, but the link drops only as frames run;
    // five seconds is the limit for the wait, not a fixed delay.
    EXPECT_TRUE(testsupport::runFramesUntil([&] { return !net->m_bConnected[1].load(); }, 5.0, 0.0f));
}

TEST_F(ZjhFixture, ChatExpressionsAndVoicePiecesReachTheSeats)
{
    connectRouted();
    RecordingScene* scene = recordScene();
    seatEveryone();
    scene->calls.clear();
    ASSERT_EQ(feedOne(chat(1003, 1, "你好")), 1);
    ASSERT_EQ(feedOne(chat(1002, 0, "11")), 1);
    ASSERT_EQ(feedOne(chat(1003, 0, "4")), 1);
    RoomExpressionRecord expression{17, 1004, 0};
    ASSERT_EQ(feedOne(GameServerStandIn::reply(ROOM_USER_EXPRESSION, expression)), 1);
    // Senders are turned into chairs, and for voice lines the face gives the sex: 1002 sits at 3
    // with face 10, hence (1,3,11), and 1003 sits at 4 with face 70, hence (0,4,4). The expression
    // of 1004 goes to chair 0.
    EXPECT_EQ(scene->calls, (std::vector<std::string>{"showChatWord(4,你好)", "playChatSound(1,3,11)", "playChatSound(0,4,4)",
                                                      "playBiaoQing(0,17)"}));
    // The same through the game's own sub commands.
    scene->calls.clear();
    // Only the command numbers are replaced; the payload stays a room chat record, so both paths
    // must read the same layout.
    StandInReply again = chat(1004, 1, "再来");
    again.mainId = ROOM_MAIN_GAME;
    again.subId = 160;
    ASSERT_EQ(feedOne(again), 1);
    EXPECT_EQ(scene->calls, std::vector<std::string>{"showChatWord(0,再来)"});

    // A voice message in two pieces is one file in the queue, under the sender's chair.
    DataManager* store = DataManager::getInstance();
    // The first piece must not reach the queue by itself, or a player would hear half a message.
    // The last piece completes the file and adds the single entry.
    ASSERT_EQ(feedOne(voice(1005, ROOM_SOUND_PART_FIRST, "abc")), 1);
    EXPECT_TRUE(store->m_vecRecordList.empty());
    ASSERT_EQ(feedOne(voice(1005, ROOM_SOUND_PART_LAST, "def")), 1);
    ASSERT_EQ(store->m_vecRecordList.size(), 1u);
    EXPECT_EQ(store->m_vecRecordList[0].wChairID, 1);
    EXPECT_EQ(engine::FileUtils::getInstance()->getStringFromFile(store->m_vecRecordList[0].strPath), "abcdef");
}

TEST_F(ZjhFixture, LeavingTheGameForgetsTheTable)
{
    connectRouted();
    RecordingScene* scene = recordScene();
    seatEveryone();
    // Set to 1 beforehand so that the 0 found after leaving must have been written by onQuitGame.
    engine::UserDefault::getInstance()->setIntegerForKey("GAME_IS_PLAYING", 1);
    zjh->onQuitGame();
    EXPECT_EQ(zjh->m_Scene, nullptr);
    EXPECT_FALSE(zjh->isInRoomPlaying());
    EXPECT_TRUE(data->getPlayers().empty());
    EXPECT_EQ(user->m_wTableID, 0xFFFF);
    EXPECT_EQ(user->m_wChairID, 0xFFFF);
    // The seat is copied to the last chair before it is wiped, so 2 survives while m_wChairID is
    // 0xFFFF.
    EXPECT_EQ(user->m_wLastChairID, 2);
    EXPECT_EQ(user->m_cbUserStatus, USER_STATUS_IDLE);
    // The fallback values 1 and -1 differ from the expected 0, so a key that is missing fails the
    // check as well.
    EXPECT_EQ(engine::UserDefault::getInstance()->getIntegerForKey("GAME_IS_PLAYING", 1), 0);
    EXPECT_EQ(engine::UserDefault::getInstance()->getIntegerForKey("GAME_SERVER_ID", -1), 0);
    (void)scene;

    // The final settlement's way out hands the flag to the scene.
    RecordingScene* next = recordScene();
    seatEveryone();
    zjh->clearMainScene(true);
    EXPECT_TRUE(next->has("exitGame(1)"));
    EXPECT_TRUE(data->getPlayers().empty());
    EXPECT_FALSE(controller->m_bEnteringRoom);
}

TEST_F(ZjhFixture, ATableSceneThatGoesIsForgotten)
{
    zjh->m_Scene = nullptr;
    {
        wrzjh::GameScene* scene = RecordingScene::create();
        // The scene is neither pushed nor given a parent. After retain and release cancel out, the
        // autorelease pool holds the only reference, and m_Scene must not count as an owner or the
        // scene would live on.
        scene->retain();
        zjh->m_Scene = scene;
        scene->release();
        testsupport::runFrames(1, 0.0f); // the pool lets go of the last reference
    }
    EXPECT_EQ(zjh->m_Scene, nullptr);
    EXPECT_FALSE(zjh->isInRoomPlaying());
}

} // namespace
