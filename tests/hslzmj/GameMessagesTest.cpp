// The game's own messages from the scripted game server applied to the state and the table:
// the deal, draws, discards, offers, results, the end of a round, trustee, the table's state on
// re-entry; and every message of the wrong size or with a chair out of range refused.
#include "MjFixture.h"

#include "hslzmj/GameRecords.h"

#include "engine/platform/UserDefault.h"

namespace mj = testsupport::mj;
using hslzmj::CMD_S_StatusPlay;
using mjtest::kOwnChair;
using mjtest::kTable;
using testsupport::StandInReply;
using mjtest::MjFixture;
using mjtest::RecordingScene;

namespace {

// Every start in this file deals this hand, or this hand plus one tile. The 0x35 pair stands
// before the 0x31 pair on purpose of order checks: a stored hand that reads 0x31, 0x31, 0x35, 0x35
// has been sorted, not just copied. Scene calls print tiles in decimal, so 0x31 appears as 49 and
// 0x35 as 53.
const mj::Tiles kOwnHand = {0x01, 0x02, 0x03, 0x11, 0x12, 0x13, 0x21, 0x22, 0x23, 0x35, 0x35, 0x31, 0x31};

TEST_F(MjFixture, ALiveDealGivesTheOwnTilesAndPlaceholdersAndSetsTheWall)
{
    connectRouted();
    seatEveryone();
    RecordingScene* scene = recordScene();
    // A start adds one to this count, so the check below expects 3.
    data->setCurrentGameCount(2);

    // The banker holds fourteen tiles. The extra 0x09 goes in last and must come out between 0x03
    // and 0x11 in the sorted hand.
    mj::Tiles banker = kOwnHand;
    banker.push_back(0x09);
    // The own chair 2 is the banker; chair 3 is in trustee.
    EXPECT_EQ(feedOne(mj::gameStart(kOwnChair, kOwnChair, banker, hslzmj::WIK_GANG, 0x0305, {0, 0, 0, 1})), 1);

    EXPECT_EQ(at(kOwnChair)->m_vecHandCards, (std::vector<std::uint8_t>{0x01, 0x02, 0x03, 0x09, 0x11, 0x12, 0x13, 0x21, 0x22,
                                                                         0x23, 0x31, 0x31, 0x35, 0x35}));
    // Other players' tiles are unknown to this client, so their hands are zeros, and only the
    // length carries information: 13 for a chair that is not the banker.
    EXPECT_EQ(at(3)->m_vecHandCards, std::vector<std::uint8_t>(13, 0));
    EXPECT_EQ(at(3)->m_bTrustee, 1);
    EXPECT_EQ(at(0)->m_vecHandCards.size(), 13u);
    EXPECT_EQ(data->getCurrentGameCount(), 3u);
    EXPECT_EQ(data->m_wBankerUser, kOwnChair);
    EXPECT_EQ(data->m_wCurUserSeatId, kOwnChair);
    EXPECT_EQ(mj->m_GameStart.wSiceCount, 0x0305);
    EXPECT_EQ(engine::UserDefault::getInstance()->getIntegerForKey("GAME_IS_PLAYING"), 1);
    // No winds: 55 tiles in the wall.
    EXPECT_TRUE(scene->has("updateLeftCardCount(55)"));
    EXPECT_TRUE(scene->has("showGameStart(1)"));
    EXPECT_TRUE(scene->has("setBanker(2,1)"));
    // A kong offered at the start goes to the current chair only.
    EXPECT_EQ(scene->named("showPlayerOperate"), (std::vector<std::string>{"showPlayerOperate(2001,1,16,0)"}));
    EXPECT_EQ(scene->named("showReadyIcon").size(), 4u);

    // Every draw takes a tile off the wall; the own draw shows the offer.
    EXPECT_EQ(feedOne(mj::sendCard(3, 0, 0)), 1);
    // The wall count goes down for another chair's draw too, although that message carries tile 0
    // instead of a real one.
    EXPECT_TRUE(scene->has("updateLeftCardCount(54)"));
    EXPECT_EQ(feedOne(mj::sendCard(kOwnChair, 0x35, hslzmj::WIK_CHI_HU)), 1);
    EXPECT_TRUE(scene->has("updateLeftCardCount(53)"));
    // The two 53s are unrelated: above it is the number of tiles left in the wall, here it is tile
    // 0x35 in decimal. The 64 in the offer below is WIK_CHI_HU.
    EXPECT_TRUE(scene->has("setSendCard(2001,53)"));
    EXPECT_TRUE(scene->has("showLouHu(0,0)"));
    EXPECT_TRUE(scene->has("showPlayerOperate(2001,53,64,0)"));
    EXPECT_EQ(data->m_wCurUserSeatId, kOwnChair);
}

TEST_F(MjFixture, AGameWithWindsStartsWithEightyThreeTilesInTheWall)
{
    connectRouted();
    seatEveryone();
    RecordingScene* scene = recordScene();
    // The winds setting must be in place before the start is fed, because the start message has no
    // field for it in these calls and the wall is counted when it arrives.
    user->setZhuangXian(1);
    EXPECT_EQ(feedOne(mj::gameStart(0, 0, kOwnHand)), 1);
    // The deal takes 14 + 3 * 13 = 53 tiles, and 83 + 53 = 136, the full set. Without winds the
    // same sum is 55 + 53 = 108.
    EXPECT_TRUE(scene->has("updateLeftCardCount(83)"));
    // Chair 0 is both banker and current chair here, so its hidden hand has fourteen placeholders
    // instead of thirteen.
    EXPECT_EQ(at(0)->m_vecHandCards, std::vector<std::uint8_t>(14, 0));
}

TEST_F(MjFixture, DiscardsOffersResultsListenAndTrusteeReachTheTable)
{
    connectRouted();
    seatEveryone();
    RecordingScene* scene = recordScene();
    feedOne(mj::gameStart(0, 0, kOwnHand));
    // The start makes scene calls of its own. They are dropped so that the whole list can be
    // compared below, order included.
    scene->calls.clear();

    // The six messages go in as one batch and give one result each. The last is an offer with mask
    // 0: it is accepted with 1 but adds no scene call, so the expected list ends with the trustee
    // call.
    const std::vector<int> results = feed({
        mj::outCard(0, 0x05),
        mj::operateNotify(hslzmj::WIK_PENG, 0x05),
        mj::operateResult(kOwnChair, 0, hslzmj::WIK_PENG, 0x05),
        mj::listenCard(1),
        mj::trustee(3, true),
        mj::operateNotify(0, 0x05),
    });
    EXPECT_EQ(results, (std::vector<int>{1, 1, 1, 1, 1, 1}));
    // The scene is addressed by user id, not by chair: chairs 0, 1, 2 and 3 are users 2003, 2004,
    // 2001 and 2002. The 8 is WIK_PENG.
    EXPECT_EQ(scene->calls, (std::vector<std::string>{
                                "setOutCard(2003,5)",
                                "showPlayerOperate(2001,5,8,0)",
                                "updateDirectionMark(2)",
                                "showPlayeroperateResault(2,0,8,5,0)",
                                "updateDirectionMark(2)",
                                "setListenCard(2004)",
                                "setPlayerTrustee(2002,1)",
                            }));
    // Every other chair's clock is hidden; the operating one keeps its own.
    const int ownPos = data->getPosBySeat(kOwnChair);
    // Clock hides are counted per table position, so the own chair is converted first. Clearing
    // the calls above does not reset these counts, so they cover the start as well.
    for (int pos = 0; pos < 4; ++pos) {
        EXPECT_EQ(scene->seats[static_cast<std::size_t>(pos)].clockHides, pos == ownPos ? 0 : 1) << pos;
    }
    EXPECT_EQ(data->m_wCurUserSeatId, kOwnChair);
}

TEST_F(MjFixture, ARoundEndShowsTheWinnersHandWithoutTheWinningTile)
{
    connectRouted();
    seatEveryone();
    RecordingScene* scene = recordScene();
    feedOne(mj::gameStart(0, 0, kOwnHand));
    scene->calls.clear();

    mj::End end;
    end.provider = 0;
    end.huTile = 0x31;
    end.huKind[kOwnChair] = 64;
    // Fourteen tiles with three 0x31, one of them the winning tile. The table must get thirteen,
    // sorted, with two 0x31 left.
    end.hands[kOwnChair] = {0x01, 0x02, 0x03, 0x11, 0x12, 0x13, 0x21, 0x22, 0x23, 0x35, 0x35, 0x31, 0x31, 0x31};
    end.hands[0] = {0x05, 0x06};
    EXPECT_EQ(feedOne(mj::gameEnd(end)), 1);
    EXPECT_TRUE(data->getIsShowGameEnd());
    EXPECT_EQ(scene->calls.front(), "gameEnd(0,49)");
    EXPECT_TRUE(scene->has("setHuCard(2001,01020311121321222331313535)"));
    // Chair 0 did not win, so its tiles are shown in full with nothing taken out.
    EXPECT_TRUE(scene->has("setHuCard(2003,0506)"));
    // Chairs that showed nothing keep their hands.
    EXPECT_EQ(at(3)->m_vecHandCards.size(), 13u);
    EXPECT_TRUE(scene->has("showPlayeroperateResault(2,0,64,49,1)"));
    // The round end clears the stored start record. The start had left 0x0305 there, so 0 shows a
    // real change.
    EXPECT_EQ(mj->m_GameStart.wSiceCount, 0);
}

TEST_F(MjFixture, ARoundEndWithoutAWinnerNamesNoChair)
{
    connectRouted();
    seatEveryone();
    RecordingScene* scene = recordScene();
    feedOne(mj::gameStart(0, 0, kOwnHand));
    scene->calls.clear();
    // A default End has no winner and no provider. Both chairs are then passed on as 65535, which
    // is 0xFFFF, the value for no chair.
    EXPECT_EQ(feedOne(mj::gameEnd(mj::End{})), 1);
    EXPECT_TRUE(scene->has("showPlayeroperateResault(65535,65535,0,0,1)"));
}

// Builds a consistent record of a round in progress. The refusal test takes copies and spoils one
// count in each, so this base must stay valid or those checks would fail for another reason.
CMD_S_StatusPlay playRecord()
{
    // Zeroing the record leaves the chairs not set below with no discards and no weaves.
    CMD_S_StatusPlay r{};
    r.lCellScore = 5;
    r.wSiceCount = 0x0203;
    r.wBankerUser = 1;
    r.wCurrentUser = 0xFFFF;
    r.cbActionCard = 0x07;
    r.cbActionMask = hslzmj::WIK_PENG;
    r.cbListenStatus[3] = 1;
    r.cbLeftCardCount = 40;
    r.wOutCardUser = 0;
    // The last discard agrees in three places: this tile, the last entry of chair 0's discards,
    // and the action card offered to the own chair, which holds two 0x07 for the pung.
    r.cbOutCardData = 0x07;
    r.cbDiscardCount[0] = 3;
    r.cbDiscardCard[0][0] = 0x19;
    r.cbDiscardCard[0][1] = 0x29;
    r.cbDiscardCard[0][2] = 0x07;
    // Ten tiles in hand and one weave make a full hand, 10 + 3 = 13. The count must match the
    // number of tiles copied below.
    r.cbCardCount = 10;
    const std::uint8_t own[] = {0x01, 0x02, 0x03, 0x05, 0x06, 0x07, 0x07, 0x31, 0x35, 0x35};
    std::copy(own, own + 10, r.cbCardData);
    r.cbWeaveCount[kOwnChair] = 1;
    r.WeaveItemArray[kOwnChair][0] = hslzmj::CMD_WeaveItem{hslzmj::WIK_PENG, 0x21, 1, 0, 1};
    r.cbWeaveCount[1] = 2;
    r.WeaveItemArray[1][0] = hslzmj::CMD_WeaveItem{hslzmj::WIK_GANG, 0x33, 0, 0, 1};
    r.WeaveItemArray[1][1] = hslzmj::CMD_WeaveItem{hslzmj::WIK_PENG, 0x14, 1, 0, 3};
    return r;
}

TEST_F(MjFixture, ARoundUnderWayIsRebuiltFromThePlayRecord)
{
    connectRouted();
    seatEveryone(USER_STATUS_PLAYING);
    RecordingScene* scene = recordScene();
    // The game status decides how the next scene message is read, so it must come before the play
    // record.
    EXPECT_EQ(feedOne(testsupport::TableScript::gameStatus(hslzmj::GS_MJ_PLAY)), 1);
    // Seating may already have sent such queries. Taking the count first lets the wait below look
    // for one more, caused by the record.
    const std::size_t queries = server.requests(ROOM_SEAT_USER_INFO_QUERY).size();
    EXPECT_EQ(feedOne(mj::scenePlay(playRecord())), 1);

    // Nobody to act: the mark goes to the last discarder.
    EXPECT_TRUE(scene->has("updateDirectionMark(0)"));
    EXPECT_TRUE(scene->has("updateLeftCardCount(40)"));
    EXPECT_EQ(at(kOwnChair)->m_vecHandCards.size(), 10u);
    EXPECT_EQ(at(kOwnChair)->m_cbWeaveCount, 1);
    EXPECT_EQ(at(1)->m_cbWeaveCount, 2);
    // The record gives no tiles for other chairs, so the hand size is worked out: each weave takes
    // three off thirteen, a kong included, and two weaves leave seven placeholders.
    EXPECT_EQ(at(1)->m_vecHandCards.size(), 13u - 6u);
    EXPECT_EQ(at(3)->m_vecHandCards.size(), 13u);
    EXPECT_EQ(at(0)->m_vecOutCards, (std::vector<std::uint8_t>{0x19, 0x29, 0x07}));
    EXPECT_TRUE(scene->has("showPlayerOperate(2001,7,8,0)"));
    EXPECT_TRUE(scene->has("showOutCard(" + std::to_string(data->getPosBySeat(0)) + ",7)"));
    EXPECT_TRUE(scene->has("setListenCard(2002)"));
    EXPECT_TRUE(scene->has("setBanker(1,1)"));
    EXPECT_TRUE(scene->has("setAllOutCards(2003,3,192907)"));
    EXPECT_TRUE(scene->has("setAllWeaveItemCard(2004,0)"));
    ASSERT_TRUE(server.waitForRequests(ROOM_SEAT_USER_INFO_QUERY, queries + 1));
    // The query holds two 16-bit values, low byte first: the table number, then 0xFFFF in place of
    // a single chair.
    EXPECT_EQ(server.requests(ROOM_SEAT_USER_INFO_QUERY).back().payload, (std::vector<std::uint8_t>{static_cast<std::uint8_t>(kTable), 0, 0xFF, 0xFF}));
}

TEST_F(MjFixture, TheFreeRecordSetsTheWindsAndAsksForTheSeats)
{
    connectRouted();
    seatEveryone();
    RecordingScene* scene = recordScene();
    // The cash shown comes from the user's stored score, not from the message, which carries only
    // the cell score 20 and the winds flag 1.
    user->m_lScore = 777;
    EXPECT_EQ(feedOne(mj::sceneFree(20, 1)), 1);
    EXPECT_EQ(user->getZhuangXian(), 1);
    EXPECT_EQ(data->m_cbUserStatus, USER_STATUS_SEATED);
    EXPECT_EQ(scene->calls, (std::vector<std::string>{"setCellScore(20)", "setCopperCash(777)"}));
    ASSERT_TRUE(server.waitForRequests(ROOM_SEAT_USER_INFO_QUERY, 1));
}

// The name goes into the failure trace, since the checks in the loop are the same for every case.
struct BadCase {
    const char* name;
    StandInReply reply;
};

TEST_F(MjFixture, MessagesOfTheWrongSizeOrWithChairsOutOfRangeAreRefusedAndChangeNothing)
{
    connectRouted();
    seatEveryone();
    RecordingScene* scene = recordScene();
    feedOne(mj::gameStart(0, 0, kOwnHand));
    const auto cut = [](StandInReply r, int delta) {
        // The sum is done in int because delta may be negative. A positive delta appends zero
        // bytes, and the reply is a copy, so the caller's message stays whole.
        r.payload.resize(static_cast<std::size_t>(static_cast<int>(r.payload.size()) + delta));
        return r;
    };
    mj::End badCount;
    badCount.hands[1] = mj::Tiles(14, 0x01);
    StandInReply badEnd = mj::gameEnd(badCount);
    // The count byte of chair 1 is changed from 14 to 15 in the finished payload. The message
    // keeps its right size, so only the tile count can get it refused.
    badEnd.payload[88 + 1] = 15;
    CMD_S_StatusPlay badPlay = playRecord();
    badPlay.cbDiscardCount[2] = 61;
    CMD_S_StatusPlay badWeaves = playRecord();
    badWeaves.cbWeaveCount[0] = 5;
    const BadCase cases[] = {
        {"short start", cut(mj::gameStart(0, 0, kOwnHand), -1)},
        {"long start", cut(mj::gameStart(0, 0, kOwnHand), 1)},
        {"start banker 4", mj::gameStart(4, 0, kOwnHand)},
        {"start current 7", mj::gameStart(0, 7, kOwnHand)},
        {"discard short", cut(mj::outCard(0, 1), -1)},
        {"discard chair 4", mj::outCard(4, 1)},
        {"discard no chair", mj::outCard(0xFFFF, 1)},
        {"draw long", cut(mj::sendCard(0, 1), 1)},
        {"draw chair 9", mj::sendCard(9, 1)},
        {"listen empty", cut(mj::listenCard(0), -2)},
        {"listen chair 4", mj::listenCard(4)},
        {"notify short", cut(mj::operateNotify(8, 1), -1)},
        {"result short", cut(mj::operateResult(0, 1, 8, 1), -1)},
        {"result chair 4", mj::operateResult(4, 1, 8, 1)},
        {"result provider 5", mj::operateResult(0, 5, 8, 1)},
        {"end short", cut(mj::gameEnd(mj::End{}), -1)},
        {"end provider 4", [] { mj::End e; e.provider = 4; return mj::gameEnd(e); }()},
        {"end fifteen tiles", badEnd},
        {"trustee chair 4", mj::trustee(4, true)},
        {"trustee long", cut(mj::trustee(0, true), 2)},
    };
    // Each case follows the same good start, so a refused message must return 0, make no scene
    // call and leave the own hand as it was.
    for (const BadCase& c : cases) {
        SCOPED_TRACE(c.name);
        scene->calls.clear();
        const std::vector<std::uint8_t> before = at(kOwnChair)->m_vecHandCards;
        EXPECT_EQ(feedOne(c.reply), 0);
        EXPECT_TRUE(scene->calls.empty());
        EXPECT_EQ(at(kOwnChair)->m_vecHandCards, before);
        EXPECT_TRUE(logs.contains("ERROR !!!"));
    }
    // Still the value from the good start: a bad round end that got through would have set it to
    // 0.
    EXPECT_EQ(mj->m_GameStart.wSiceCount, 0x0305);

    // With the status set to play, the next records are read as play records and refused for their
    // counts or size. It is set back to free before the short free record.
    feedOne(testsupport::TableScript::gameStatus(hslzmj::GS_MJ_PLAY));
    for (const CMD_S_StatusPlay& r : {badPlay, badWeaves}) {
        scene->calls.clear();
        EXPECT_EQ(feedOne(mj::scenePlay(r)), 0);
        EXPECT_TRUE(scene->calls.empty());
    }
    StandInReply shortPlay = mj::scenePlay(playRecord());
    shortPlay.payload.pop_back();
    EXPECT_EQ(feedOne(shortPlay), 0);
    feedOne(testsupport::TableScript::gameStatus(hslzmj::GS_MJ_FREE));
    StandInReply shortFree = mj::sceneFree(1, 0);
    shortFree.payload.pop_back();
    EXPECT_EQ(feedOne(shortFree), 0);
    // Unknown subs are only logged.
    EXPECT_EQ(feedOne(mj::game(120, {1, 2, 3})), 1);
    // An unknown sub returns 1, unlike the refused messages above, which return 0.
    EXPECT_TRUE(logs.contains("游戏命令 异常处理 "));
}

TEST_F(MjFixture, AGameStartWithoutATableHoldsTheDispatchAndPushesOne)
{
    connectRouted();
    // Seated players who are already playing get no table from their statuses.
    seatEveryone(USER_STATUS_PLAYING);
    ASSERT_EQ(mj->m_Scene, nullptr);
    // The start itself is accepted and applied although there was no table. The new scene is set
    // by the time the call returns, while the dispatch is on hold.
    EXPECT_EQ(feedOne(mj::gameStart(0, 0, kOwnHand)), 1);
    ASSERT_NE(mj->m_Scene, nullptr);
    EXPECT_TRUE(logs.contains("pauseMsg, flag=1"));
    // The scene releases the hold once it has entered.
    testsupport::runFrames(2, 0.0f);
    // The hold has to be released before the next message. The draw that follows then shows that
    // the dispatch runs again.
    EXPECT_TRUE(logs.contains("pauseMsg, flag=0"));
    EXPECT_EQ(feedOne(mj::sendCard(0, 0x01)), 1);
    mj->clearMainScene(false);
    EXPECT_EQ(mj->m_Scene, nullptr);
}

} // namespace
