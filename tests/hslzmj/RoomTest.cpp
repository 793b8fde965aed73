// The room half of the red-dragon-wild controller against the scripted game server: refusals,
// users entering and leaving, scores, chat, the private table's messages and its end.
#include "MjFixture.h"

#include "core/NetworkManager.h"

#include "core/Util.h"

using mjtest::kOwnChair;
using mjtest::kOwnID;
using mjtest::kTable;
using mjtest::MjFixture;
using mjtest::RecordingScene;
using testsupport::GameServerStandIn;
using testsupport::StandInReply;
using room = testsupport::TableScript;
using testsupport::TablePlayer;

namespace {

// Server messages go to the controller one at a time through feedOne, which gives 1 for a message
// taken and 0 for one refused for its size or an out-of-range value. The effects are read from the
// player and table data, from the log, and from the calls list of a RecordingScene in the table's
// place. Where players are needed, seatEveryone runs before recordScene, so the recording starts
// with the seats already filled.
TEST_F(MjFixture, ALoginRefusedForCoinsNamesTheAmountAndClosesTheConnection)
{
    connectRouted();
    // With code 113 the server's text is only the amount, and the client builds the sentence
    // around it; code 112 in the next test shows the text as it came.
    EXPECT_EQ(feedOne(GameServerStandIn::reply(ROOM_LOGIN_FAILURE, GameServerStandIn::loginFailure(113, "5000"))), 1);
    EXPECT_TRUE(logs.contains("进入房间需要5000Varnok币，您的Varnok币不足！"));
    // The close need not be complete when feedOne returns, so the flag is polled while frames run,
    // for at most 5 seconds.
    EXPECT_TRUE(testsupport::runFramesUntil([&] { return !net->m_bConnected[1].load(); }, 5.0, 0.0f));
}

TEST_F(MjFixture, ALoginRefusedForAnotherReasonShowsTheServersText)
{
    connectRouted();
    EXPECT_EQ(feedOne(GameServerStandIn::reply(ROOM_LOGIN_FAILURE, GameServerStandIn::loginFailure(112, "房间已满"))), 1);
    EXPECT_TRUE(logs.contains("code=112, text=房间已满"));
}

TEST_F(MjFixture, UsersEnterAtTheOwnTableOnlyAndWatchersNotAtAll)
{
    connectRouted();
    user->m_wTableID = kTable;
    user->setSeatId(kOwnChair);
    RecordingScene* scene = recordScene();
    TablePlayer watcher{2100, 1, "看客", 1, 10, 0};
    TablePlayer elsewhere{2101, 1, "别桌", 1, 10, 0};
    // Both messages are answered with 1 although nobody is added: leaving out a watcher or another
    // table's user is no failure.
    EXPECT_EQ(feedOne(room::userEnter(watcher, kTable, USER_STATUS_WATCHING)), 1);
    EXPECT_EQ(feedOne(room::userEnter(elsewhere, kTable + 1, USER_STATUS_SEATED)), 1);
    EXPECT_EQ(data->getPlayerInfo(2100), nullptr);
    EXPECT_EQ(data->getPlayerInfo(2101), nullptr);
    EXPECT_EQ(feedOne(room::userEnter(seats[1], kTable, USER_STATUS_READY)), 1);
    ASSERT_NE(data->getPlayerInfo(2002), nullptr);
    EXPECT_EQ(data->getPlayerInfo(2002)->m_strNickName, "东家");
    EXPECT_EQ(data->getPlayerInfo(2002)->m_lPreviousScore, 4000);
    // Comparing the whole list fixes the order and also shows that the two users left out caused
    // no call. User 2002 sits on chair 3.
    EXPECT_EQ(scene->calls, (std::vector<std::string>{"showPlayer(2002,1)", "showReadyIcon(3,1)"}));
    StandInReply tooShort = room::userEnter(seats[2], kTable, USER_STATUS_SEATED);
    tooShort.payload.resize(56);
    EXPECT_EQ(feedOne(tooShort), 0);
}

TEST_F(MjFixture, APlayerJoiningDuringARoundGetsAHandOfPlaceholders)
{
    connectRouted();
    seatEveryone();
    RecordingScene* scene = recordScene();
    feedOne(testsupport::mj::gameStart(3, 3, std::vector<std::uint8_t>(13, 0x05), 0, 0x0101, {0, 0, 0, 1}));
    // Cleared so that the trustee call checked below comes from the player's return and not from
    // the start of the round.
    scene->calls.clear();
    // Chair 3 (the banker, in trustee) comes back.
    EXPECT_EQ(feedOne(room::userEnter(seats[1], kTable, USER_STATUS_PLAYING)), 1);
    // Fourteen, since the banker holds one tile more than the thirteen of the own hand; each is 0
    // because the client does not know the faces.
    EXPECT_EQ(data->getPlayerInfo(2002)->m_vecHandCards, std::vector<std::uint8_t>(14, 0));
    EXPECT_TRUE(scene->has("setPlayerTrustee(2002,1)"));
}

TEST_F(MjFixture, StandingUpInAnOrdinaryRoomShortOfCoinsKeepsTheTable)
{
    connectRouted();
    seatEveryone();
    RecordingScene* scene = recordScene();
    // A score of 0 together with the table-list entry leads to the branch that keeps the table;
    // the next test feeds the same status with a private entry and leaves.
    data->getPlayerInfo(kOwnID)->m_lPreviousScore = 0;
    user->setEnterGameType(ENTER_GAME_TABLE_LIST);
    EXPECT_EQ(feedOne(room::userStatus(kOwnID, INVALID_TABLE, kOwnChair, USER_STATUS_IDLE)), 1);
    EXPECT_TRUE(logs.contains("游戏币不足,暂不退出"));
    // The scene survives although the own player is removed from it.
    EXPECT_EQ(mj->m_Scene, scene);
    EXPECT_TRUE(scene->has("removePlayer(2001)"));
}

TEST_F(MjFixture, StandingUpAtAPrivateTableLeavesTheGame)
{
    connectRouted();
    seatEveryone();
    RecordingScene* scene = recordScene();
    // Kept beyond the table's life so that its calls can be read.
    scene->retain();
    user->setEnterGameType(ENTER_GAME_JOIN_TABLE);
    EXPECT_EQ(feedOne(room::userStatus(kOwnID, INVALID_TABLE, kOwnChair, USER_STATUS_IDLE)), 1);
    EXPECT_EQ(mj->m_Scene, nullptr);
    EXPECT_TRUE(scene->has("clearPlayerInfo()"));
    // Balances the retain above and must follow the last read of scene->calls, since the
    // controller has already let go of the scene.
    scene->release();
    EXPECT_TRUE(data->players().empty());
    EXPECT_EQ(user->m_wTableID, INVALID_TABLE);
    EXPECT_TRUE(testsupport::runFramesUntil([&] { return !net->m_bConnected[1].load(); }, 5.0, 0.0f));
}

TEST_F(MjFixture, AnotherPlayerLeavingAfterTheFinalSettlementStaysKnown)
{
    connectRouted();
    seatEveryone();
    RecordingScene* scene = recordScene();
    EXPECT_EQ(feedOne(room::mahjongFinalRecord(kOwnID, {7, 0, 0, 0, 0}, 300)), 1);
    EXPECT_TRUE(data->getIsGameEnd());
    // The record arrives under a user id but is filed by chair.
    const RoomNewTableOffRecord& off = data->m_TableOffInfo[kOwnChair];
    EXPECT_EQ(static_cast<std::uint32_t>(off.anGang), 7u);
    EXPECT_EQ(static_cast<std::int64_t>(off.lTotalScore), 300);
    // Only the mahjong counters and the total are kept.
    EXPECT_EQ(static_cast<std::uint32_t>(off.dwWinCount), 0u);
    EXPECT_TRUE(scene->has("showDismissTip(0)"));
    EXPECT_FALSE(scene->has("showGameEndInfo()"));
    // The settlement is shown with a delay: not yet right after the message, but once 1.1 seconds
    // have passed.
    advance(1.1);
    EXPECT_TRUE(scene->has("showGameEndInfo()"));
    // This has to come after the final record, because it is the game-end state that keeps a
    // leaving player's data.
    EXPECT_EQ(feedOne(room::userStatus(2002, INVALID_TABLE, 3, USER_STATUS_NONE)), 1);
    EXPECT_NE(data->getPlayerInfo(2002), nullptr);
    StandInReply shortOff = room::mahjongFinalRecord(2002, {0, 0, 0, 0, 0}, 0);
    // One missing byte is enough for the record to be refused.
    shortOff.payload.pop_back();
    EXPECT_EQ(feedOne(shortOff), 0);
}

TEST_F(MjFixture, ScoresChatAndExpressionsReachTheirSeats)
{
    connectRouted();
    seatEveryone();
    RecordingScene* scene = recordScene();
    RoomUserScoreRecord score{};
    score.dwUserID = kOwnID;
    score.UserScore.lScore = 6500;
    score.UserScore.dwCounter[3] = 9;
    EXPECT_EQ(feedOne(GameServerStandIn::reply(ROOM_USER_SCORE, score)), 1);
    const RoomUserHeadRecord head = data->getPlayerInfo(kOwnID)->m_userHead;
    EXPECT_EQ(static_cast<std::int64_t>(head.lScore), 6500);
    // The 9 sent in counter 3 is expected in counters 0 and 4 of the stored head, so the two
    // arrays do not match index for index.
    EXPECT_EQ(static_cast<std::uint32_t>(head.dwCounter[0]), 9u);
    EXPECT_EQ(static_cast<std::uint32_t>(head.dwCounter[4]), 9u);
    EXPECT_TRUE(scene->has("updateCopperCash(6500)"));

    // The private score goes to the table's text and the seat; the coin balance stays.
    user->m_lScore = 123;
    EXPECT_EQ(feedOne(room::friendScore(kOwnID, 1040)), 1);
    EXPECT_EQ(user->getFriendScore(), 1040);
    EXPECT_EQ(user->m_lScore, 123);
    EXPECT_FALSE(scene->has("updateCopperCash(1040)"));

    const auto chat = [](std::uint32_t sender, std::uint32_t kind, const std::string& text) {
        RoomChatRecord r{};
        r.dwKind = kind;
        r.dwSendUserID = sender;
        Util::createTCHARWithString(text, r.szChatMessage);
        return GameServerStandIn::reply(ROOM_USER_CHAT, r);
    };
    scene->calls.clear();
    EXPECT_EQ(feedOne(chat(2002, 1, "快点")), 1);
    // The player at chair 0 is a woman.
    EXPECT_EQ(feedOne(chat(2003, 0, "7")), 1);
    // Kind 0 carries a number as text, and it is checked for range: 7 is played, while 12 and -1
    // are refused.
    EXPECT_EQ(feedOne(chat(2003, 0, "12")), 0);
    EXPECT_EQ(feedOne(chat(2003, 0, "-1")), 0);
    RoomExpressionRecord face{};
    face.dwSendUserID = 2004;
    face.wIndex = 3;
    EXPECT_EQ(feedOne(GameServerStandIn::reply(ROOM_USER_EXPRESSION, face)), 1);
    face.wIndex = 18;
    EXPECT_EQ(feedOne(GameServerStandIn::reply(ROOM_USER_EXPRESSION, face)), 0);
    // Senders are turned from user ids into chairs: 2002 into 3, 2003 into 0 and 2004 into 1. The
    // refused numbers and the expression 18 leave no call behind.
    EXPECT_EQ(scene->calls, (std::vector<std::string>{"showChatWord(3,快点)", "playChatSound(0,0,7)", "playBiaoQing(1,3)"}));
}

TEST_F(MjFixture, DismissalVotesAndPrivateTableRefusals)
{
    connectRouted();
    seatEveryone();
    RecordingScene* scene = recordScene();
    EXPECT_EQ(feedOne(room::dismissAsk(2003)), 1);
    EXPECT_EQ(data->getDismissUser(), 2003u);
    EXPECT_EQ(feedOne(room::dismissVote(1, 1)), 1);
    EXPECT_EQ(feedOne(room::dismissVote(0, 0)), 1);
    // Chairs run from 0 to 3, so a vote from chair 4 is refused before it reaches the scene.
    EXPECT_EQ(feedOne(room::dismissVote(4, 1)), 0);
    EXPECT_EQ(scene->calls, (std::vector<std::string>{"showDismissTip(1)", "updateUserDismissInfo(1,1)", "showNoDismissInfo(0)"}));

    EXPECT_EQ(feedOne(GameServerStandIn::reply(ROOM_INSERT_TABLE_FAILURE, GameServerStandIn::value(2))), 1);
    EXPECT_TRUE(logs.contains("亲！您的房卡不足，无法加入!!"));
    EXPECT_TRUE(testsupport::runFramesUntil([&] { return !net->m_bConnected[1].load(); }, 5.0, 0.0f));
}

TEST_F(MjFixture, ARoomsConfigurationIsKeptAndItsTableStatusesGoToTheList)
{
    connectRouted();
    EXPECT_EQ(feedOne(GameServerStandIn::reply(ROOM_CONFIG_SERVER, GameServerStandIn::config(40, 0x2000000, 300))), 1);
    EXPECT_EQ(data->m_wTableCount, 40);
    EXPECT_EQ(data->m_lMinScore, 300);
    EXPECT_EQ(data->m_dwServerRule, 0x2000000u);
    StandInReply shortConfig = GameServerStandIn::reply(ROOM_CONFIG_SERVER, GameServerStandIn::config(40, 0, 0));
    shortConfig.payload.pop_back();
    EXPECT_EQ(feedOne(shortConfig), 0);
    EXPECT_EQ(data->m_wTableCount, 40);
    // A 16-bit table count comes first, then two bytes for each table: 2 tables need 2 + 2 * 2 = 6
    // bytes. The next message announces 3 tables, which would take 8 bytes, but has only 4.
    EXPECT_EQ(feedOne(GameServerStandIn::reply(ROOM_TABLE_STATUS_ALL, std::vector<std::uint8_t>{2, 0, 1, 0, 0, 1})), 1);
    EXPECT_EQ(feedOne(GameServerStandIn::reply(ROOM_TABLE_STATUS_ALL, std::vector<std::uint8_t>{3, 0, 1, 0})), 0);
    EXPECT_EQ(feedOne(GameServerStandIn::reply(ROOM_GAME_STATUS, std::vector<std::uint8_t>{101, 0})), 1);
    EXPECT_EQ(data->m_cbGameStatus, 101);
}

} // namespace
