// The room half as the mahjong controller takes it: refusals, the login finish in every entry
// mode, the private table's counters and final lines, chat, expressions, voice pieces, leaving
// and the replay entry; and every length or value a handler must refuse.

#include "ZzmjFixture.h"

#include "core/PromptLayer.h"
#include "core/TipLayer.h"
#include "support/ByteLayout.h"
#include "zzmj/ui/TableScene.h"
#include "zzmj/ui/Wait.h"

#include "engine/platform/FileUtils.h"
#include "engine/platform/UserDefault.h"
#include "engine/scene/Node.h"

#include <filesystem>

namespace {

using namespace zzmjtest;
namespace mj = testsupport::mahjong;

using RoomMessagesTest = ZzmjFixture;

TEST_F(RoomMessagesTest, ALoginFailureIsShownAndEndsTheGameConnection)
{
    // The same server text, 5000, is used for both codes. Code 114 sets it into a full sentence
    // about missing coins, while code 7 shows it unchanged.
    const std::pair<std::int32_t, std::string> cases[] = {
        {114, "进入房间需要5000Varnok币，您的Varnok币不足！"},
        {7, "5000"},
    };
    for (const auto& [code, shown] : cases) {
        SCOPED_TRACE(code);
        posts.clear();
        server.on(ROOM_LOGIN_REQUEST, {GameServerStandIn::reply(ROOM_LOGIN_FAILURE, GameServerStandIn::loginFailure(code, "5000"))});
        connect();
        SendMsg::sendRoomLoginReq(kSelf);
        ASSERT_TRUE(deliverUntil([&] { return !posts.empty(); }));
        EXPECT_EQ(posts, std::vector<std::string>{"GAME_LOGON_FAILURE"});
        ASSERT_NE(PromptLayer::getCurrent(), nullptr);
        EXPECT_EQ(PromptLayer::getCurrent()->getText(), shown);
        // Index 1 is the game connection. It must be marked closed after the refusal, and the next
        // pass of the loop opens it again.
        EXPECT_FALSE(net->m_bConnect[1].load());
    }
}

TEST_F(RoomMessagesTest, AnAutoSeatingRoomAsksForASeatAndShowsOneWaitingOverlay)
{
    // Only the own seat remains, and the own user enters idle without table or chair. The entry
    // has to be scripted before enter() runs the login.
    seats.resize(1);
    RoomUserHeadRecord idle = GameServerStandIn::head(kSelf, INVALID_TABLE, INVALID_CHAIR, USER_STATUS_IDLE);
    server.setEntry(GameServerStandIn::config(10, ROOM_RULE_AUTO_SEAT), {GameServerStandIn::userEnter(idle, "me")}, {});
    enter();
    const std::vector<testsupport::PeerFrame> sits = requestsOf(ROOM_SIT_DOWN);
    ASSERT_EQ(sits.size(), 1u);
    // Both 16-bit fields are 0xFFFF, so the request names neither a table nor a chair.
    EXPECT_EQ(testsupport::readLE(sits[0].payload, 0, 2), 0xFFFFu);
    EXPECT_EQ(testsupport::readLE(sits[0].payload, 2, 2), 0xFFFFu);
    engine::Scene* running = engine::Director::getInstance()->getRunningScene();
    ASSERT_NE(controller->m_pWait, nullptr);
    EXPECT_EQ(running->getChildByTag(zzmj::PokerMessageController::kWaitTag), controller->m_pWait);
    zzmj::Wait* first = controller->m_pWait;
    // Hiding the overlay first makes the second login finish prove two things: the same object is
    // used again, and it is made visible again.
    first->hideView();

    ASSERT_TRUE(pushReply(GameServerStandIn::reply(ROOM_LOGIN_FINISH)));
    EXPECT_EQ(controller->m_pWait, first);
    EXPECT_TRUE(first->isVisible());
    EXPECT_EQ(requestsOf(ROOM_SIT_DOWN).size(), 2u);
    std::size_t overlays = 0;
    // The controller's pointer alone would not reveal a second overlay left in the scene, so the
    // children carrying the tag are counted.
    for (engine::Node* child : running->getChildren()) {
        overlays += child->getTag() == zzmj::PokerMessageController::kWaitTag ? 1 : 0;
    }
    EXPECT_EQ(overlays, 1u);
}

// What the lobby's create panel leaves for the room login: 8 rounds, play type 2, both
// zhuangXian bits, the opener pays.
void chooseCreateOptions()
{
    UserInfo* user = UserInfo::instance();
    user->setGameCount(8);
    user->setGamePlayType(2);
    user->setZhuangXian(3);
    user->setFangKaBoss(true);
}

// One way a login finish can end. The own status and the mode are the input; the request sent and
// the entry type written to UserDefault are the outcome.
struct FinishCase {
    const char* name;
    std::uint8_t ownStatus;
    enterGameType mode;
    RoomCommand request; // {0, 0}: nothing is sent
    int enterType;       // -1: not written
};

TEST_F(RoomMessagesTest, TheLoginFinishFollowsTheOwnStatusAndTheEntryMode)
{
    // The own status is looked at before the mode: somebody looking on sends nothing and stores
    // nothing even in create mode. An unknown mode also sends nothing, but its number 3 is still
    // stored.
    const FinishCase cases[] = {
        {"looking on", USER_STATUS_WATCHING, ENTER_GAME_CREATE_TABLE, {0, 0}, -1},
        {"unknown mode", USER_STATUS_IDLE, static_cast<enterGameType>(3), {0, 0}, 3},
        {"create", USER_STATUS_IDLE, ENTER_GAME_CREATE_TABLE, ROOM_CREATE_TABLE, 1},
        {"join", USER_STATUS_NONE, ENTER_GAME_JOIN_TABLE, ROOM_INSERT_TABLE, 2},
    };
    connect();
    chooseCreateOptions();
    UserInfo* user = UserInfo::instance();
    user->setNewTableId(654321);
    for (const FinishCase& c : cases) {
        SCOPED_TRACE(c.name);
        // The key is removed in every pass, so that -1 means this login wrote nothing and not that
        // an earlier case left its value behind.
        engine::UserDefault::getInstance()->deleteValueForKey(UserInfo::kEnterTypeKey);
        user->setEnterGameType(c.mode);
        data->m_cbSelfStatus = c.ownStatus;
        // Without the automatic seating rule the entry mode decides. With that rule set, a login
        // finish asks for a seat instead.
        data->m_dwServerRule = 0;
        posts.clear();
        // Collects the frames that reach the server while the lambda runs, so requests from the
        // connection setup or an earlier case are not counted.
        const std::vector<testsupport::PeerFrame> sent = sentBy([&] {
            EXPECT_EQ(controller->handleMessage(ROOM_MAIN_LOGIN, ROOM_LOGIN_FINISH.subId, nullptr, 0), 1);
        });
        EXPECT_EQ(posts, std::vector<std::string>{"GAME_LOGIN_FINISH"});
        if (c.request.mainId == 0) {
            EXPECT_TRUE(sent.empty());
        } else {
            ASSERT_EQ(sent.size(), 1u);
            EXPECT_EQ(sent[0].subId, c.request.subId);
        }
        EXPECT_EQ(engine::UserDefault::getInstance()->getIntegerForKey(UserInfo::kEnterTypeKey, -1), c.enterType);
        EXPECT_EQ(controller->m_Scene, nullptr);
    }
}

TEST_F(RoomMessagesTest, TheCreateRequestCarriesTheLobbysChoicesAndTheTableListOpensInAnOrdinaryRoom)
{
    connect();
    chooseCreateOptions();
    UserInfo* user = UserInfo::instance();
    user->setEnterGameType(ENTER_GAME_CREATE_TABLE);
    const std::vector<testsupport::PeerFrame> sent =
        sentBy([&] { controller->handleMessage(ROOM_MAIN_LOGIN, ROOM_LOGIN_FINISH.subId, nullptr, 0); });
    ASSERT_EQ(sent.size(), 1u);
    // Checks offset and width of each field: 8 rounds in bytes 0 and 1, play type 2 in bytes 2 and
    // 3, both zhuangXian bits as 3 in byte 4, and the paying opener as 1 in byte 5.
    testsupport::expectLayout(sent[0].payload, {testsupport::u16(0, 8), testsupport::u16(2, 2), testsupport::u8(4, 3),
                                                testsupport::u8(5, 1)});

    user->setEnterGameType(ENTER_GAME_TABLE_LIST);
    controller->handleMessage(ROOM_MAIN_LOGIN, ROOM_LOGIN_FINISH.subId, nullptr, 0);
    ASSERT_NE(controller->m_pTableScene, nullptr);
    // An open table list already counts as playing in a room, although no table scene of the game
    // exists yet. Quitting the list ends that state.
    EXPECT_TRUE(controller->isInRoomPlaying());
    controller->onTableSceneQuit();
    EXPECT_FALSE(controller->isInRoomPlaying());
}

TEST_F(RoomMessagesTest, TheTableInformationCountsTheRoundInPlayAndAsksForAnAutomaticReady)
{
    enterPrivateTable();
    data->m_cbSelfStatus = USER_STATUS_PLAYING;
    ASSERT_TRUE(pushReply(TableScript::newTableInfo(888888, 7003, 8, 2, 3, 2)));
    EXPECT_EQ(data->getCurrentGameCount(), 3u);
    EXPECT_EQ(data->getOpenUserID(), 7003u);
    EXPECT_EQ(UserInfo::instance()->getNewTableId(), 888888u);
    EXPECT_EQ(UserInfo::instance()->getZhuangXian(), 2);
    EXPECT_EQ(callCount("autoUserReadyReq()"), 1u);
    EXPECT_EQ(callCount("showOpenUser(user=7003)"), 1u);
    // Other posts have gone out while the table was entered, so the list is searched for this one
    // instead of being compared as a whole.
    EXPECT_NE(std::count(posts.begin(), posts.end(), "DELAY_CREATE_TABLE_SUCCESS"), 0);
}

TEST_F(RoomMessagesTest, TheRunningScoreOfTheTableNeverBecomesTheCoinBalance)
{
    enterPrivateTable();
    // The balance of 5000 is set to a number unlike the running score of 1040. Had the handler
    // written the wrong field, the check below would find 1040 there.
    UserInfo::instance()->m_lScore = 5000;
    ASSERT_TRUE(pushReply(TableScript::friendScore(kSelf, 1040)));
    EXPECT_EQ(UserInfo::instance()->getFriendScore(), 1040);
    EXPECT_EQ(data->getPlayerInfo(kSelf)->getUserNewScore(), 1040);
    EXPECT_EQ(UserInfo::instance()->m_lScore, 5000);
    EXPECT_TRUE(callsStartingWith("updateCopperCash").empty());
    EXPECT_EQ(callCount("updateTableInfo()"), 1u);

    // A score for somebody not yet known is kept for when the player arrives.
    ASSERT_TRUE(pushReply(TableScript::friendScore(9999, 970)));
    ASSERT_NE(data->getPlayerInfo(9999), nullptr);
    EXPECT_EQ(data->getPlayerInfo(9999)->getUserNewScore(), 970);
    // The record made in advance has no chair, so a lookup by seat does not find it before the
    // player really arrives.
    EXPECT_EQ(+data->getPlayerInfo(9999)->m_userHead.wChairID, 0xFFFF);

    // The room's own score update does reach the coin display.
    ASSERT_TRUE(pushReply(TableScript::userScore(kSelf, 4800)));
    EXPECT_EQ(callCount("updateCopperCash(4800)"), 1u);
    EXPECT_EQ(data->getPlayerInfo(kSelf)->m_lCurrentScore, 4800);
}

TEST_F(RoomMessagesTest, AFinalLineOfAnotherPlayerIsStoredWithoutOpeningTheView)
{
    enterPrivateTable();
    ASSERT_TRUE(pushReply(TableScript::mahjongFinalRecord(7004, {2, 0, 1, 0, 3}, 25)));
    // The line is stored under the chair of its player, and 7004 sits on chair 1. The slot does
    // not depend on the order in which the lines arrive.
    EXPECT_EQ(+data->m_finalRecords[1].dwUserID, 7004u);
    EXPECT_EQ(+data->m_finalRecords[1].anGang, 2u);
    EXPECT_EQ(+data->m_finalRecords[1].dwWinCount, 0u);
    EXPECT_FALSE(data->getIsGameEnd());
    // Time is moved on before the call count is read, because a view opened with a delay would
    // otherwise not have shown up yet.
    advance(2.0);
    EXPECT_EQ(callCount("showGameEndInfo()"), 0u);
    EXPECT_TRUE(logs.contains("id=7004,anGang=2,mingGang=0,zimo=1,jiepao=0,dianpao=3,score=25"));
}

TEST_F(RoomMessagesTest, ChatAndExpressionsReachTheSendersSeat)
{
    enterPrivateTable();
    // Typed text cut where a short body ends: 250 bytes hold 118 of the 125 units.
    std::vector<std::uint8_t> body = TableScript::chat(7002, 1, std::string(125, 'a')).payload;
    // 118 units of two bytes take 236 of the 250 bytes, so the text starts at byte 14. The short
    // body is logged as an error but still shown, with only the units that arrived.
    body.resize(250);
    ASSERT_TRUE(pushBytes(ROOM_USER_CHAT, body));
    EXPECT_TRUE(logs.contains("handleUserChat ERROR !!!"));
    EXPECT_EQ(callCount("showChatWord(chair=3," + std::string(118, 'a') + ")"), 1u);

    // The 0 marks a ready-made phrase, whose index travels as decimal text; the 1 used above marks
    // typed text. Index 11 is the last one accepted, as the refusal of 12 below shows.
    ASSERT_TRUE(pushReply(TableScript::chat(7003, 0, "11")));
    EXPECT_EQ(callCount("playChatSound(gender=1,chair=0,index=11)"), 1u);
    ASSERT_TRUE(pushReply(TableScript::expression(7004, 17)));
    EXPECT_EQ(callCount("playBiaoQing(chair=1,index=17)"), 1u);
    // An unknown sender speaks from the default chair.
    ASSERT_TRUE(pushReply(TableScript::expression(1, 3)));
    // Chair 1 is also the seat of 7004, so the different index keeps this call apart from the one
    // before it.
    EXPECT_EQ(callCount("playBiaoQing(chair=1,index=3)"), 1u);

    // Indexes outside the tables show nothing.
    const std::size_t before = sceneCalls().size();
    // Calls the handler directly instead of going through the connection, because the test needs
    // its return value: 0 for a refused message.
    const auto handledNow = [&](const StandInReply& reply) {
        return controller->handleMessage(reply.mainId, reply.subId, reply.payload.data(),
                                         static_cast<std::uint16_t>(reply.payload.size()));
    };
    EXPECT_EQ(handledNow(TableScript::chat(7003, 0, "12")), 0);
    EXPECT_EQ(handledNow(TableScript::chat(7003, 0, "-1")), 0);
    EXPECT_EQ(handledNow(TableScript::expression(7004, 18)), 0);
    EXPECT_EQ(sceneCalls().size(), before);
}

TEST_F(RoomMessagesTest, AVoicePieceOfASeatedPlayerIsQueuedForItsChair)
{
    enterPrivateTable();
    const StandInReply piece = TableScript::voicePiece(7002, ROOM_SOUND_PART_ONLY, {'v', 'o', 'i', 'c', 'e'});
    ASSERT_TRUE(pushReply(piece));
    const std::vector<RecordInfo>& queue = DataManager::getInstance()->m_vecRecordList;
    ASSERT_EQ(queue.size(), 1u);
    EXPECT_EQ(queue[0].wChairID, 3);
    // The file is written in the background. Reading its size without this wait could find no file
    // or only part of the five bytes.
    engine::FileUtils::getInstance()->waitForWrites(); // the piece handed to the writer has landed
    EXPECT_EQ(std::filesystem::file_size(queue[0].strPath), 5u);
    // The same piece, one byte shorter, is refused: a voice message must have its full length,
    // unlike the chat text, which may be cut.
    EXPECT_EQ(controller->handleMessage(ROOM_MAIN_FRAME, ROOM_CHAT_OF_SOUND.subId, piece.payload.data(),
                                        static_cast<std::uint16_t>(piece.payload.size() - 1)),
              0);

    // Leaving the table takes its clips along.
    const std::string clip = queue[0].strPath;
    // The path was copied beforehand because queue refers to the live list, and its entries may go
    // when the scene is cleared.
    controller->clearMainScene(false);
    EXPECT_FALSE(std::filesystem::exists(clip));
}

TEST_F(RoomMessagesTest, AnOwnStandUpKeepsTheTableListSeatWithoutCoinsButLeavesAPrivateTable)
{
    enterPrivateTable();
    // Zero coins and the table list mode together keep the seat. The same status message is sent
    // twice in this test, and only the mode differs the second time, which is what makes the
    // player leave.
    data->getPlayerInfo(kSelf)->m_lCurrentScore = 0;
    UserInfo::instance()->setEnterGameType(ENTER_GAME_TABLE_LIST);
    ASSERT_TRUE(push(ROOM_USER_STATUS, GameServerStandIn::status(kSelf, INVALID_TABLE, INVALID_CHAIR, USER_STATUS_IDLE)));
    EXPECT_TRUE(logs.contains("PokerMessageController::handleUserStatus--游戏币不足,暂不退出"));
    EXPECT_NE(controller->m_Scene, nullptr);

    UserInfo::instance()->setEnterGameType(ENTER_GAME_JOIN_TABLE);
    ASSERT_TRUE(push(ROOM_USER_STATUS, GameServerStandIn::status(kSelf, INVALID_TABLE, INVALID_CHAIR, USER_STATUS_IDLE)));
    EXPECT_EQ(controller->m_Scene, nullptr);
    EXPECT_EQ(data->getPlayerInfo(kSelf), nullptr);
    EXPECT_EQ(callCount("clearPlayerInfo()"), 1u);
    // Leaving a private table also gives up the game connection, besides the scene and the own
    // record.
    EXPECT_FALSE(net->m_bConnect[1].load());
}

TEST_F(RoomMessagesTest, AnotherPlayerLeavingOrDroppingIsShownOnTheSeat)
{
    enterPrivateTable();
    // The deal is started first so that m_lastGameStart holds something the dropped player can
    // clear; its dice count is the field checked below.
    ASSERT_TRUE(pushReply(mj::gameStart(2, 2, 0, std::vector<zzmj::Tile>(14, 0x01))));
    ASSERT_TRUE(pushReply(TableScript::userStatus(seats[1].userID, kTableID, seats[1].chair, USER_STATUS_OFFLINE)));
    EXPECT_EQ(callCount("showPlayerState(chair=3,status=6)"), 1u);
    EXPECT_EQ(+controller->m_lastGameStart.wSiceCount, 0) << "a dropped player ends the deal's entry rule";
    // No table and no status means the player has gone, so the record is removed. The dropped
    // player above stays seated and only changes the state shown.
    ASSERT_TRUE(push(ROOM_USER_STATUS, GameServerStandIn::status(7003, INVALID_TABLE, INVALID_CHAIR, USER_STATUS_NONE)));
    EXPECT_EQ(callCount("removePlayer(user=7003)"), 1u);
    EXPECT_EQ(data->getPlayerInfo(7003), nullptr);
    // A status of somebody unknown at the own table asks who it is.
    ASSERT_TRUE(push(ROOM_USER_STATUS, GameServerStandIn::status(8001, kTableID, 0, USER_STATUS_SEATED)));
    const std::vector<testsupport::PeerFrame> queries = requestsOf(ROOM_USER_INFO_QUERY);
    ASSERT_EQ(queries.size(), 1u);
    EXPECT_EQ(testsupport::readLE(queries[0].payload, 0, 4), 8001u);
}

TEST_F(RoomMessagesTest, APlayerEnteringDuringADealGetsHiddenTiles)
{
    enterPrivateTable();
    // The start names chair 3, and the last of the four flags belongs to that chair. The own hand
    // gets 13 tiles, which leaves the fourteenth to chair 3.
    ASSERT_TRUE(pushReply(mj::gameStart(3, 3, 0, std::vector<zzmj::Tile>(13, 0x01), {0, 0, 0, 1})));
    const TablePlayer late = seats[1];
    // Back after a drop: his running score at the private table stays with him.
    seatRecord(3)->setUserNewScore(-36);
    ASSERT_TRUE(pushReply(TableScript::userEnter(late, kTableID, USER_STATUS_PLAYING)));
    EXPECT_TRUE(logs.contains("其他玩家游戏开始时进入"));
    // Fourteen zero tiles, one more than the usual 13, because this chair opens the deal. Zeros
    // stand for tiles whose faces are not known here.
    EXPECT_EQ(seatRecord(3)->m_handCards, std::vector<zzmj::Tile>(14, 0));
    EXPECT_TRUE(seatRecord(3)->m_bTrustee);
    // The score in the user-enter message goes to the current score only. Writing it to the
    // running score as well would lose the -36 from before the drop.
    EXPECT_EQ(seatRecord(3)->m_lCurrentScore, late.score);
    EXPECT_EQ(seatRecord(3)->getUserNewScore(), -36);
}

// An own chair that names no seat (a user-enter or a status that is not seated can carry any
// number) is kept as nobody's, so no view is ever guessed from it.
TEST_F(RoomMessagesTest, AnOwnChairOutsideTheSeatsIsKeptAsNoChair)
{
    enter();
    const TablePlayer& own = seats[0];
    struct Case {
        const char* what;
        StandInReply message;
    };
    const Case cases[] = {
        {"user-enter in the room", GameServerStandIn::reply(ROOM_USER_ENTER,
                                                            GameServerStandIn::userEnter(GameServerStandIn::head(
                                                                own.userID, INVALID_TABLE, 9, USER_STATUS_IDLE), own.nickname))},
        {"a move off the tables", GameServerStandIn::reply(ROOM_USER_STATUS, GameServerStandIn::status(kSelf, INVALID_TABLE, 7,
                                                                                                   USER_STATUS_SEATED))},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // A valid chair is put back before each case. Otherwise the second case would pass on the
        // value that the first one had left.
        UserInfo::instance()->setSeatId(2);
        ASSERT_TRUE(pushReply(c.message));
        EXPECT_EQ(UserInfo::instance()->m_wChairID, zzmj::kNoChair);
        EXPECT_TRUE(logs.contains("own chair="));
    }
}

TEST_F(RoomMessagesTest, TheReplayEntrySetsUpARecordedTableUnderTheReplayPlayerAndSendsNothing)
{
    connect();
    engine::RefPtr<engine::Node> parent(engine::Node::create());
    // This local array hides the fixture's member of the same name, so the recorded players are
    // unrelated to the seats used in the other tests.
    CMD_C_ReplayTableInfo seats[2]{};
    for (int i = 0; i < 2; ++i) {
        seats[i].dwUserID = 500 + static_cast<std::uint32_t>(i);
        seats[i].wChairID = static_cast<std::uint16_t>(i);
        seats[i].wTableID = 6;
        seats[i].cbUserStatus = USER_STATUS_PLAYING;
        Util::createTCHARWithString(i == 0 ? "甲" : "乙", seats[i].szNickName);
    }
    CMD_C_ReplayTableInfo badChair = seats[1];
    badChair.dwUserID = 777;
    badChair.wChairID = 7;
    // A null entry sits between two good ones and a record with chair 7 comes last, so the check
    // on user 501 proves that the loop skips a null entry and goes on.
    std::vector<CMD_C_ReplayTableInfo*> players = {&seats[0], nullptr, &seats[1], &badChair};

    // Each of these two calls has one thing wrong, the number 200 or the missing parent, and the
    // scene must stay unset after both. The call further down passes 628 together with a parent
    // and succeeds.
    controller->InitReplayDataByScene(parent.get(), 200, 1, 2, 3, 1, 4, players);
    controller->InitReplayDataByScene(nullptr, 628, 1, 2, 3, 1, 4, players);
    EXPECT_EQ(controller->m_Scene, nullptr);

    const std::vector<testsupport::PeerFrame> sent = sentBy([&] {
        // The recorded table number and the current round, 2, are taken from the arguments, and
        // nothing is asked from the server even though a connection is open.
        controller->InitReplayDataByScene(parent.get(), 628, 112233, 500, 8, 2, 9, players);
    });
    EXPECT_TRUE(sent.empty());
    ASSERT_NE(controller->m_Scene, nullptr);
    EXPECT_EQ(controller->m_Scene->getParent(), parent.get());
    EXPECT_EQ(controller->m_Scene->getLocalZOrder(), 10000);
    EXPECT_TRUE(data->getReplaying());
    EXPECT_EQ(data->getCurrentGameCount(), 2u);
    EXPECT_EQ(UserInfo::instance()->getNewTableId(), 112233u);
    ASSERT_NE(data->getPlayerInfo(501), nullptr);
    EXPECT_EQ(data->getPlayerInfo(501)->m_strNickName, "乙");
    EXPECT_EQ(data->getPlayerInfo(777), nullptr) << "a seat with no chair of the table is skipped";
    EXPECT_EQ(callCount("initReplayData(table=112233)"), 1u);

    // A second entry while the replay runs changes nothing.
    controller->InitReplayDataByScene(parent.get(), 628, 1, 2, 3, 1, 4, players);
    EXPECT_EQ(callCount("initReplayData(table=112233)"), 1u);

    // Clearing must also detach the scene from the node the caller supplied, and it ends the
    // replay state so that a later live table does not start as a replay.
    controller->clearMainScene(true);
    EXPECT_EQ(controller->m_Scene, nullptr);
    EXPECT_TRUE(parent->getChildren().empty());
    EXPECT_FALSE(data->getReplaying());
}

// A table list that records the lock and play flags it is told.
class SpyTableList : public zzmj::TableScene {
public:
    // Runs init() before handing the object to autorelease, the two-step construction that scene
    // nodes use. The caller gets a pointer it does not own.
    static SpyTableList* make()
    {
        auto* list = new SpyTableList();
        list->init();
        list->autorelease();
        return list;
    }
    void setTableStatus(std::uint16_t t, bool playing, bool locked) override
    {
        // Each call becomes one short text, so the order of calls and both flags can be compared
        // in a single list.
        seen.push_back(std::to_string(t) + (playing ? " playing" : "") + (locked ? " locked" : ""));
    }
    std::vector<std::string> seen;
};

TEST_F(RoomMessagesTest, TableStatusesReachTheTableListAndRefusalsOfARequestAreShown)
{
    connect();
    SpyTableList* list = SpyTableList::make();
    list->retain();
    controller->m_pTableScene = list;
    // The first two bytes are the count 3, low byte first. Then follow two bytes per table, lock
    // before play: 1,0 is table 0 locked, 0,1 is table 1 playing and 1,1 is table 2 with both.
    ASSERT_TRUE(pushBytes(ROOM_TABLE_STATUS_ALL, {3, 0, 1, 0, 0, 1, 1, 1}));
    ASSERT_TRUE(push(ROOM_TABLE_STATUS_ONE, RoomTableStatusOneRecord{7, tagTableStatus{0, 1}}));
    EXPECT_EQ(list->seen, (std::vector<std::string>{"0 locked", "1 playing", "2 playing locked", "7 playing"}));
    controller->onTableSceneQuit();
    EXPECT_EQ(controller->m_pTableScene, nullptr);

    ASSERT_TRUE(push(ROOM_USER_REQ_FAILURE, GameServerStandIn::requestFailure(3, "桌子已满")));
    EXPECT_EQ(posts, std::vector<std::string>{"GAME_REQUEST_FAILURE"});
    ASSERT_NE(PromptLayer::getCurrent(), nullptr);
    EXPECT_EQ(PromptLayer::getCurrent()->getText(), "桌子已满");
    ASSERT_TRUE(push(ROOM_OPEN_TABLE_COUNT, GameServerStandIn::value(12)));
    EXPECT_EQ(UserInfo::instance()->m_dwOpenGameCount, 12u);
    EXPECT_EQ(posts.back(), "LOGON_REFRESH_USER_INFO");
}

// A message that must be refused and the log line it must leave. An empty line means that no log
// text is checked, only the return value and the unchanged state.
struct RefusedCase {
    const char* name;
    std::uint16_t mainId;
    std::uint16_t subId;
    std::vector<std::uint8_t> body;
    const char* line;
};

std::vector<std::uint8_t> bytes(std::size_t n, std::uint8_t fill = 0)
{
    return std::vector<std::uint8_t>(n, fill);
}

TEST_F(RoomMessagesTest, MessagesOfTheWrongLengthOrWithValuesOutOfRangeAreRefused)
{
    enterPrivateTable();
    std::vector<std::uint8_t> seatedNowhere = TableScript::userEnter(seats[1], kTableID, USER_STATUS_SEATED).payload;
    // Starts from a valid message and changes only the chair byte, so the length is right and the
    // value alone must cause the refusal.
    seatedNowhere[18] = 9; // chair 9
    std::vector<std::uint8_t> statusNowhere =
        TableScript::userStatus(seats[1].userID, kTableID, seats[1].chair, USER_STATUS_READY).payload;
    // The chair follows four bytes of user ID and two of table, hence offset 6. Chair 4 is the
    // first number past the seats 0 to 3.
    statusNowhere[6] = 4; // chair 4
    // Many of the lengths miss by a single byte on one side, which shows that the handlers compare
    // exactly. The table status list says two tables, which needs 2 + 2 * 2 = 6 bytes, but carries
    // only 4.
    const RefusedCase cases[] = {
        {"room config short", 2, 101, bytes(17), "ERROR !!! handleRoomConfig "},
        {"config cell long", 2, 106, bytes(9), ""},
        {"user enter of only a head", 3, 100, bytes(56), "ERROR !!! handleUserEnter "},
        {"user enter seated nowhere", 3, 100, seatedNowhere, "handleUserEnter chair=9 ERROR !!!"},
        {"user score long", 3, 101, bytes(33), "ERROR !!! handleUserScore "},
        {"user status short", 3, 102, bytes(8), "ERROR !!! handleUserStatus "},
        {"user status at chair 4", 3, 102, statusNowhere, "handleUserStatus chair=4 ERROR !!!"},
        {"mobile status", 3, 104, bytes(10), ""},
        {"create failure", 3, 360, bytes(5), "handleCreateTableFailure ERROR !!!,bufLen=5,sizeof=4"},
        {"insert failure", 3, 361, bytes(3), "handleInsertTableFailure ERROR !!!,bufLen=3,sizeof=4"},
        {"open table count", 3, 362, bytes(2), "handleUpdateOpenTableCount ERROR !!!"},
        {"update score", 3, 363, bytes(11), "handleUpdateScore ERROR !!!,bufLen=11,sizeof=12"},
        {"new table info long", 3, 366, bytes(17), "handleNewTableInfo ERROR !!!"},
        {"new table off short", 3, 367, bytes(51), "handleNewTableOff ERROR !!!"},
        {"table status list", 4, 100, {2, 0, 1, 1}, "handleTableStatusAll ERROR !!!"},
        {"table status one", 4, 101, bytes(3), "handleTableStatusOne ERROR !!!"},
        {"expression short", 100, 11, bytes(9), "handleUserExpression ERROR !!!"},
        {"voice short", 100, 12, bytes(100), "handleGameUserChatOfSound ERROR !!!,wBufLen=100,size=10257"},
    };
    // These values are taken before the loop and compared after it, so a handler that returns 0
    // but has already stored part of a message is still caught.
    const std::int64_t minScore = data->m_lMinTableScore;
    const std::size_t players = data->getPlayers().size();
    const std::size_t calls = sceneCalls().size();
    for (const RefusedCase& c : cases) {
        SCOPED_TRACE(c.name);
        // Clearing the log for every case keeps a line written by an earlier refusal from
        // satisfying this one.
        logs.clear();
        EXPECT_EQ(controller->handleMessage(c.mainId, c.subId, c.body.data(), static_cast<std::uint16_t>(c.body.size())), 0);
        if (*c.line != '\0') {
            EXPECT_TRUE(logs.contains(c.line));
        }
    }
    EXPECT_EQ(data->m_lMinTableScore, minScore);
    EXPECT_EQ(data->getPlayers().size(), players);
    EXPECT_EQ(sceneCalls().size(), calls);
    // The two messages with an impossible chair were about this very player, so the record must
    // still be found on chair 3.
    EXPECT_EQ(seatRecord(3)->m_userHead.wChairID, 3);
    EXPECT_NE(controller->m_Scene, nullptr);
}

TEST_F(RoomMessagesTest, CreateAndJoinRefusalsShowTheirTipAndCloseTheConnection)
{
    const std::pair<RoomCommand, std::pair<std::uint32_t, const char*>> cases[] = {
        {ROOM_CREATE_TABLE_FAILURE, {0, "创建桌子失败，您还没有开房卡！请购买开房卡！"}},
        {ROOM_INSERT_TABLE_FAILURE, {1, "该房间不存在，请重新输入房间号"}},
        {ROOM_INSERT_TABLE_FAILURE, {2, "亲！您的房卡不足，无法加入"}},
    };
    for (const auto& [command, refusal] : cases) {
        // Each refusal closes the game connection, so every case has to open a new one.
        connect();
        posts.clear();
        ASSERT_TRUE(push(command, GameServerStandIn::value(refusal.first)));
        ASSERT_NE(TipLayer::getCurrent(), nullptr);
        EXPECT_EQ(TipLayer::getCurrent()->getText(), refusal.second);
        // Looks at the last post only, as connecting may have added others before it. Subcommand
        // 360 is the create refusal; the other two cases refuse a join.
        EXPECT_EQ(posts.back(), command.subId == 360 ? "DELAY_CREATE_TABLE_FAILURE" : "DELAY_INSERT_TABLE_FAILURE");
        EXPECT_FALSE(net->m_bConnect[1].load());
        // The request to close shows at once in m_bConnect, but m_bConnected follows later.
        // Waiting for it keeps the next pass from connecting while the old connection is still
        // ending.
        ASSERT_TRUE(deliverUntil([&] { return !net->m_bConnected[1].load(); }));
    }
}

} // namespace
