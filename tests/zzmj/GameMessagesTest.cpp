// The game's own messages one by one: the deal and its offers, draws, results, the round end by
// winner, the replayed steps, and the lengths and chairs a handler must refuse.

#include "ZzmjFixture.h"

#include "engine/platform/UserDefault.h"
#include "engine/scene/Node.h"

namespace {

using namespace zzmjtest;
namespace mj = testsupport::mahjong;
using zzmj::Tile;

// The seat of the client's own player. Handlers treat it differently from the others, for instance
// when a draw clears the missed win.
constexpr std::uint16_t kOwnChair = 2;

using GameMessagesTest = ZzmjFixture;

// Hands a reply straight to the controller so that a test can read the handler's return value.
// Zero means a refused step at a live table, but in a replay an accepted deal or offer returns
// zero as well.
int feed(zzmj::PokerMessageController* controller, const StandInReply& reply)
{
    return controller->handleSparrowGameAck(reply.subId, reply.payload.data(),
                                            static_cast<std::uint16_t>(reply.payload.size()));
}

TEST_F(GameMessagesTest, AShortDealIsRefusedAndChangesNothing)
{
    enterPrivateTable();
    StandInReply start = mj::gameStart(0, 0, 0, std::vector<Tile>(13, 0x01));
    // One byte short is enough: the length is checked before anything is stored, so the round
    // count, the saved deal and the scene all stay as they were.
    start.payload.pop_back();
    const std::size_t calls = sceneCalls().size();
    EXPECT_EQ(feed(controller, start), 0);
    EXPECT_TRUE(logs.contains("handleGameStart ERROR !!!"));
    EXPECT_EQ(data->getCurrentGameCount(), 0u);
    // The unary plus passes a plain value, so the macro does not bind a reference to the record's
    // field.
    EXPECT_EQ(+controller->m_lastGameStart.wSiceCount, 0);
    EXPECT_EQ(sceneCalls().size(), calls);
}

// The low bit of the setting decides: 1 and 3 play with the winds, 0 and 2 without. The deal uses
// 4 * 13 + 1 = 53 tiles, which leaves 136 - 53 = 83 or 108 - 53 = 55.
TEST_F(GameMessagesTest, TheWallStartsWithOrWithoutTheWinds)
{
    enterPrivateTable();
    const std::pair<std::uint8_t, int> cases[] = {{2, 55}, {3, 83}, {0, 55}, {1, 83}};
    for (const auto& [zhuangXian, left] : cases) {
        UserInfo::instance()->setZhuangXian(zhuangXian);
        ASSERT_TRUE(pushReply(mj::gameStart(0, 0, 0, std::vector<Tile>(13, 0x01))));
        EXPECT_EQ(controller->m_Scene->m_nLeftCardCount, left) << static_cast<int>(zhuangXian);
    }
    // Follows on from the last case above, a wall of 83, from which one draw takes a single tile.
    ASSERT_TRUE(pushReply(mj::sendCard(1, 0x05)));
    EXPECT_EQ(controller->m_Scene->m_nLeftCardCount, 82);
}

// The mask the server sends with the deal and the exact scene calls it must lead to; an empty list
// means no offer is shown.
struct OfferCase {
    const char* name;
    std::uint8_t mask;
    std::vector<std::string> offers;
};

// The deal's mask is filtered down to gang (16) and hu (64) before it reaches the scene. Both
// together give 80, a chi bit beside a gang is dropped and leaves 16, and a peng alone leaves
// nothing to show.
TEST_F(GameMessagesTest, TheDealOffersOnlyAGangOrAHuAndOnlyToTheCurrentChair)
{
    enterPrivateTable();
    const OfferCase cases[] = {
        {"peng", zzmj::WIK_PENG, {}},
        {"hu", zzmj::WIK_CHI_HU, {"showPlayerOperate(chair=2,0x01,mask=64)"}},
        {"gang and hu", zzmj::WIK_GANG | zzmj::WIK_CHI_HU, {"showPlayerOperate(chair=2,0x01,mask=80)"}},
        {"gang with chi bits", zzmj::WIK_GANG | zzmj::WIK_LEFT, {"showPlayerOperate(chair=2,0x01,mask=16)"}},
    };
    for (const OfferCase& c : cases) {
        SCOPED_TRACE(c.name);
        sceneCalls().clear();
        ASSERT_TRUE(pushReply(mj::gameStart(kOwnChair, kOwnChair, c.mask, std::vector<Tile>(14, 0x11))));
        EXPECT_EQ(callsStartingWith("showPlayerOperate"), c.offers);
    }
    // Another chair's deal offer is the server's business with that chair.
    sceneCalls().clear();
    // The current chair is now 0, so the scene is told of an offer for chair 0 rather than for the
    // own seat.
    ASSERT_TRUE(pushReply(mj::gameStart(0, 0, zzmj::WIK_CHI_HU, std::vector<Tile>(13, 0x11))));
    EXPECT_EQ(callsStartingWith("showPlayerOperate"), std::vector<std::string>{"showPlayerOperate(chair=0,0x01,mask=64)"});
}

TEST_F(GameMessagesTest, EveryDrawSetsTheMaskAndOnlyTheOwnDrawClearsTheMissedWin)
{
    enterPrivateTable();
    ASSERT_TRUE(pushReply(mj::gameStart(0, 0, 0, std::vector<Tile>(13, 0x01))));
    // Stale values set by hand, so that the checks below can tell a draw that resets them from one
    // that leaves them alone.
    data->m_cbActionMask = zzmj::WIK_PENG;
    data->m_bForbidOutCard = true;
    ASSERT_TRUE(pushReply(mj::sendCard(kOwnChair, 0x09, 0)));
    EXPECT_EQ(data->m_cbActionMask, 0);
    EXPECT_FALSE(data->m_bForbidOutCard);
    EXPECT_EQ(data->m_wCurUserSeatId, kOwnChair);
    EXPECT_TRUE(callsStartingWith("showPlayerOperate").empty());
    EXPECT_EQ(callCount("showLouHu(false,0)"), 1u);
    // Calls are not cleared between the two draws, so a count still at 1 means this draw at
    // another seat added no showLouHu. The mask is replaced all the same.
    ASSERT_TRUE(pushReply(mj::sendCard(3, 0x09, zzmj::WIK_GANG)));
    EXPECT_EQ(callCount("showLouHu(false,0)"), 1u);
    EXPECT_EQ(data->m_cbActionMask, zzmj::WIK_GANG);
    ASSERT_TRUE(pushReply(mj::listenCard(3)));
    ASSERT_TRUE(pushReply(mj::trustee(0, true)));
    EXPECT_EQ(callCount("setListenCard(chair=3)"), 1u);
    EXPECT_EQ(callCount("setPlayerTrustee(chair=0,true)"), 1u);
    // A pass result moves the turn without a scene effect.
    ASSERT_TRUE(pushReply(mj::operateResult(1, 3, 0, 0x09)));
    // The result named chair 1 as operator and chair 3 as provider with code 0; the turn goes to
    // the operator.
    EXPECT_EQ(data->m_wCurUserSeatId, 1);
    EXPECT_TRUE(callsStartingWith("showPlayeroperateResault").empty());
}

// Win kinds are indexed by chair, and zero means that the chair did not win.
struct EndCase {
    const char* name;
    std::array<std::uint32_t, 4> winKind;
    std::string result;
};

// With winners at chairs 1 and 3 the single result call names chair 3, with code 64 for the hu.
// With no winner the operator is 65535, the code is 0, and the call is still made once.
TEST_F(GameMessagesTest, TheRoundEndNamesTheLastWinnerInChairOrder)
{
    enterPrivateTable();
    const EndCase cases[] = {
        {"two winners", {0, 1, 0, 4}, "showPlayeroperateResault(operate=3,provide=0,code=64,0x15,true)"},
        {"nobody", {0, 0, 0, 0}, "showPlayeroperateResault(operate=65535,provide=0,code=0,0x15,true)"},
    };
    for (const EndCase& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case needs a fresh deal, and the calls are cleared after it so that the counts
        // cover the round end alone.
        ASSERT_TRUE(pushReply(mj::gameStart(0, 0, 0, std::vector<Tile>(13, 0x01))));
        sceneCalls().clear();
        mj::RoundEnd end;
        end.provider = 0;
        end.winTile = 0x15;
        end.winKind = c.winKind;
        end.hands = {std::vector<Tile>{0x15, 0x16}, std::vector<Tile>{0x15, 0x21}, std::vector<Tile>{0x15, 0x03},
                     std::vector<Tile>{0x15, 0x15, 0x31}};
        ASSERT_TRUE(pushReply(mj::gameEnd(end)));
        EXPECT_EQ(callsStartingWith("showPlayeroperateResault"), std::vector<std::string>{c.result});
        EXPECT_EQ(callCount("gameEnd()"), 1u);
        EXPECT_EQ(callCount("setHuCard(chair=1)"), 1u);
        // Live, a winner at another seat keeps every revealed tile.
        EXPECT_EQ(seatRecord(3)->m_handCards, (std::vector<Tile>{0x15, 0x15, 0x31}));
        // The own hand came as 0x15, 0x03 and is stored sorted. It keeps its 0x15, since chair 2
        // won in neither case.
        EXPECT_EQ(seatRecord(kOwnChair)->m_handCards, (std::vector<Tile>{0x03, 0x15}));
    }
}

// A recording holds one deal per chair, and m_wReplayChair must be set before each is fed, since
// it says whose tiles they are. The four deals together still make one round: one count, one start
// of the scene and one wall of 83. Nothing may go to the server meanwhile.
TEST_F(GameMessagesTest, ARecordedRoundIsStepsThatTheReplayReadsOnFromWhereTheyReturnZero)
{
    connect();
    engine::RefPtr<engine::Node> parent(engine::Node::create());
    CMD_C_ReplayTableInfo seats[4]{};
    std::vector<CMD_C_ReplayTableInfo*> players;
    for (int i = 0; i < 4; ++i) {
        seats[i].dwUserID = 600 + static_cast<std::uint32_t>(i);
        seats[i].wChairID = static_cast<std::uint16_t>(i);
        seats[i].wTableID = 6;
        // The list points into the local array, which lives until the test returns.
        players.push_back(&seats[i]);
    }
    UserInfo::instance()->setZhuangXian(3);
    controller->InitReplayDataByScene(parent.get(), 628, 1, 600, 4, 0, 4, players);
    ASSERT_NE(controller->m_Scene, nullptr);

    const std::vector<testsupport::PeerFrame> sent = sentBy([&] {
        for (std::uint16_t chair = 0; chair < 4; ++chair) {
            controller->m_wReplayChair = chair;
            // Chair 1 is the banker and gets the fourteenth tile. Each chair's tiles have their
            // own value, 0x11 plus the chair, so a hand stored at the wrong seat would show.
            const std::vector<Tile> tiles(chair == 1 ? 14 : 13, static_cast<Tile>(0x11 + chair));
            EXPECT_EQ(feed(controller, mj::gameStart(1, 1, 0, tiles)), 0) << chair;
        }
        controller->m_wReplayChair = 1;
        // An offer returns zero like the deals and shows no buttons, while the discard after it
        // returns one.
        EXPECT_EQ(feed(controller, mj::operateNotify(zzmj::WIK_PENG, 0x05)), 0);
        EXPECT_EQ(feed(controller, mj::outCard(1, 0x12)), 1);
        // No such seat. The return value is zero here too, so the error line checked below is what
        // tells this refusal from an accepted deal.
        controller->m_wReplayChair = 9;
        EXPECT_EQ(feed(controller, mj::gameStart(1, 1, 0, std::vector<Tile>(13, 0x01))), 0);
    });
    EXPECT_TRUE(sent.empty());
    EXPECT_EQ(data->getCurrentGameCount(), 1u) << "the round is counted once";
    EXPECT_EQ(callCount("showGameStart(true)"), 1u);
    // The default of -1 shows that a 0 was really written; a missing key would read as -1.
    EXPECT_EQ(engine::UserDefault::getInstance()->getIntegerForKey("GAME_IS_PLAYING", -1), 0);
    EXPECT_EQ(controller->m_Scene->m_nLeftCardCount, 83);
    // Each step deals its chair real tiles.
    EXPECT_EQ(seatRecord(1)->m_handCards, std::vector<Tile>(14, 0x12));
    EXPECT_EQ(seatRecord(3)->m_handCards, std::vector<Tile>(13, 0x14));
    EXPECT_TRUE(callsStartingWith("showPlayerOperate").empty());
    EXPECT_TRUE(logs.contains("handleGameStart banker=1 current=1 replayChair=9 ERROR !!!"));

    // In a replay every winner's hand loses the winning tile.
    mj::RoundEnd end;
    // Chairs 2 and 3 both win on 0x14. One copy is taken from each hand, so the pair at chair 3
    // keeps its other 0x14.
    end.provider = 1;
    end.winTile = 0x14;
    end.winKind = {0, 0, 1, 1};
    end.hands[2] = {0x13, 0x14};
    end.hands[3] = {0x14, 0x14};
    EXPECT_EQ(feed(controller, mj::gameEnd(end)), 1);
    EXPECT_EQ(seatRecord(2)->m_handCards, std::vector<Tile>{0x13});
    EXPECT_EQ(seatRecord(3)->m_handCards, std::vector<Tile>{0x14});
    // Cleared while the parent node is still held; its reference goes when the test returns.
    controller->clearMainScene(true);
}

// A step to refuse and a piece of the log line it must leave. For most steps a wrong length gives
// the bare error line and a bad chair one that also names the chair, so the line shows which check
// refused it.
struct RefusedStep {
    const char* name;
    StandInReply step;
    const char* line;
};

// Works on its own copy and keeps the command; bytes added by growing are zero.
StandInReply resized(StandInReply reply, std::size_t size)
{
    reply.payload.resize(size);
    return reply;
}

TEST_F(GameMessagesTest, StepsOfTheWrongLengthOrNamingNoChairAreRefused)
{
    enterPrivateTable();
    // A valid deal comes first, so that there is a count, a turn and a hand for the refused steps
    // to leave untouched.
    ASSERT_TRUE(pushReply(mj::gameStart(0, 0, 0, std::vector<Tile>(13, 0x01))));
    mj::RoundEnd tooMany;
    tooMany.hands[1] = std::vector<Tile>(14, 0x01);
    zzmj::CMD_S_GameEnd endRecord = mj::gameEndRecord(tooMany);
    // Changed in the finished record, so its length stays exact and just the count of fifteen can
    // get it refused. The discard count of 61 below works the same way.
    endRecord.cbCardCount[1] = 15;
    mj::TableInPlay play;
    zzmj::MjPlaySceneRecord scene = mj::playSceneRecord(play);
    scene.cbDiscardCount[2] = 61;
    const RefusedStep cases[] = {
        {"deal banker 4", mj::gameStart(4, 0, 0, {}), "ERROR !!!"},
        {"deal current none", mj::gameStart(0, 0xFFFF, 0, {}), "ERROR !!!"},
        {"out card long", resized(mj::outCard(0, 1), 5), "handleSubSparrowOutCard ERROR !!!"},
        {"out card chair 4", mj::outCard(4, 1), "handleSubSparrowOutCard chair=4 ERROR !!!"},
        {"draw short", resized(mj::sendCard(0, 1), 3), "handleSubSparrowSendCard ERROR !!!"},
        {"draw to nobody", mj::sendCard(0xFFFF, 1), "handleSubSparrowSendCard chair=65535 ERROR !!!"},
        {"listen long", resized(mj::listenCard(0), 4), "handleSubSparrowListenCard ERROR !!!"},
        {"listen chair 9", mj::listenCard(9), "handleSubSparrowListenCard chair=9 ERROR !!!"},
        {"offer short", resized(mj::operateNotify(8, 1), 2), "handleSubSparrowOperateNotify ERROR !!!"},
        {"result short", resized(mj::operateResult(0, 0, 8, 1), 5), "handleSubSparrowOperateResult ERROR !!!"},
        {"result chair 5", mj::operateResult(5, 0, 8, 1), "handleSubSparrowOperateResult operate=5 provide=0 ERROR !!!"},
        {"end short", resized(mj::gameEnd(mj::RoundEnd{}), 151), "handleSubSparrowGameEnd ERROR !!!"},
        {"end fifteen tiles", GameServerStandIn::reply(RoomCommand{200, 106}, endRecord), "handleSubSparrowGameEnd provide"},
        {"trustee long", resized(mj::trustee(0, true), 5), "handleSubSparrowTrustee ERROR !!!"},
        {"trustee chair 4", mj::trustee(4, true), "handleSubSparrowTrustee chair=4 ERROR !!!"},
    };
    const std::vector<Tile> hand = seatRecord(kOwnChair)->m_handCards;
    const std::uint16_t turn = data->m_wCurUserSeatId;
    const std::size_t calls = sceneCalls().size();
    for (const RefusedStep& c : cases) {
        SCOPED_TRACE(c.name);
        // Several cases look for the same short text, so a line left by an earlier one would let a
        // later case pass wrongly.
        logs.clear();
        EXPECT_EQ(feed(controller, c.step), 0);
        EXPECT_TRUE(logs.contains(c.line));
    }
    EXPECT_EQ(data->getCurrentGameCount(), 1u);
    EXPECT_EQ(data->m_wCurUserSeatId, turn);
    EXPECT_EQ(seatRecord(kOwnChair)->m_handCards, hand);
    EXPECT_EQ(sceneCalls().size(), calls);

    // The table frame's scene records: exact lengths and counts inside their fields.
    data->m_cbGameStatus = zzmj::MJ_STATUS_PLAY;
    // The game status set just before picks the handler that reads the scene record. At its full
    // length the record fails on its values; one byte less and it fails on length, with a
    // different line, so the log need not be cleared between the two.
    EXPECT_EQ(controller->handleMessage(ROOM_MAIN_FRAME, ROOM_GAME_SCENE.subId, &scene, sizeof(scene)), 0);
    EXPECT_TRUE(logs.contains("handleGameScenePlay values ERROR !!!"));
    EXPECT_EQ(controller->handleMessage(ROOM_MAIN_FRAME, ROOM_GAME_SCENE.subId, &scene, sizeof(scene) - 1), 0);
    EXPECT_TRUE(logs.contains("handleGameScenePlay ERROR !!!"));
    data->m_cbGameStatus = zzmj::MJ_STATUS_FREE;
    const std::vector<std::uint8_t> free(75, 0);
    EXPECT_EQ(controller->handleMessage(ROOM_MAIN_FRAME, ROOM_GAME_SCENE.subId, free.data(), 75), 0);
    EXPECT_TRUE(logs.contains("handleGameSceneFree ERROR !!!"));
    EXPECT_EQ(sceneCalls().size(), calls);
    // Unknown steps are only logged.
    EXPECT_EQ(controller->handleSparrowGameAck(150, nullptr, 0), 1);
    // The unknown step returned one, not the zero of a refusal, so this line is what marks it.
    EXPECT_TRUE(logs.contains("游戏命令 异常处理 "));
}

// The free scene carries the cell score, 5, and the rule, 3, while the copper shown comes from the
// score already in UserInfo, which is why that is set beforehand. Queries are counted before the
// push because entering the table may have sent some; the scene must add exactly one.
TEST_F(GameMessagesTest, AFreeTableSeatsThePlayerAndTakesItsRule)
{
    enterPrivateTable();
    UserInfo::instance()->m_lScore = 3210;
    const std::size_t queries = requestsOf(ROOM_SEAT_USER_INFO_QUERY).size();
    ASSERT_TRUE(pushScene(zzmj::MJ_STATUS_FREE, mj::freeScene(5, 3)));
    EXPECT_EQ(UserInfo::instance()->getZhuangXian(), 3);
    EXPECT_EQ(data->m_cbSelfStatus, USER_STATUS_SEATED);
    EXPECT_EQ(callCount("setCellScore(5)"), 1u);
    EXPECT_EQ(callCount("setCopperCash(3210)"), 1u);
    EXPECT_EQ(requestsOf(ROOM_SEAT_USER_INFO_QUERY).size(), queries + 1);
    EXPECT_TRUE(logs.contains("游戏空闲处理 结束"));
}

} // namespace
