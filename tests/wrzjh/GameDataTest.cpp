// The Zha Jin Hua state: view positions, the player map, the persisted totals of a private table
// (read back as a restart reads them) and the hand reset.
#include "wrzjh/GameData.h"

#include "core/UserInfo.h"

#include "engine/platform/UserDefault.h"

#include <gtest/gtest.h>

#include <memory>

using wrzjh::GameData;
using wrzjh::GamePlayerInfo;
using wrzjh::GamePlayerInfoPtr;

namespace {

// The record is not in the player map yet; a test adds it with setPlayerInfo under the same id.
GamePlayerInfoPtr seated(std::uint32_t id, std::uint16_t table, std::uint16_t chair)
{
    auto record = std::make_shared<GamePlayerInfo>();
    record->m_userHead.dwUserID = id;
    record->m_userHead.wTableID = table;
    record->m_userHead.wChairID = chair;
    return record;
}

TEST(WrzjhGameData, ViewPositionsPutTheOwnChairAtTheBottomMiddle)
{
    UserInfo* user = UserInfo::instance();
    GameData* data = GameData::instance();
    user->setSeatId(3);
    // The own chair lands on position 2 and the others follow in chair order, wrapping at five:
    // (chair - own + 7) % 5. With own chair 3, chair 0 gives 4, chair 1 gives 0 and chair 3 gives
    // 2.
    const int expected[5] = {4, 0, 1, 2, 3};
    for (int chair = 0; chair < 5; ++chair) {
        EXPECT_EQ(data->getPosBySeat(chair), expected[chair]) << chair;
    }
    user->setSeatId(0);
    EXPECT_EQ(data->getPosBySeat(0), 2);
    EXPECT_EQ(data->getPosBySeat(4), 1);
    // Without an own seat there is nothing to turn the table by, and each chair keeps its own
    // number.
    user->setSeatId(0xFFFF);
    for (int chair = 0; chair < 5; ++chair) {
        EXPECT_EQ(data->getPosBySeat(chair), chair);
    }
}

TEST(WrzjhGameData, PlayersBySeatAtTheOwnTableAndTheFirstRecordStays)
{
    UserInfo* user = UserInfo::instance();
    GameData* data = GameData::instance();
    user->m_dwUserID = 30;
    user->m_wTableID = 7;
    user->setSeatId(4);
    GamePlayerInfoPtr first = seated(20, 7, 1);
    EXPECT_TRUE(data->setPlayerInfo(20, first));
    // A second record under a known id is turned down, so chair 2 does not replace chair 1. A null
    // record is turned down too.
    EXPECT_FALSE(data->setPlayerInfo(20, seated(20, 7, 2)));
    EXPECT_FALSE(data->setPlayerInfo(21, nullptr));
    EXPECT_EQ(data->getPlayerInfo(20), first);
    // It has the same chair number as the first record, so the lookup by seat must compare the
    // table as well as the chair.
    EXPECT_TRUE(data->setPlayerInfo(10, seated(10, 8, 1))); // another table
    EXPECT_TRUE(data->setPlayerInfo(30, seated(30, 7, 4)));
    EXPECT_EQ(data->getPlayerInfoBySeatId(1), first);
    EXPECT_EQ(data->getPlayerInfoBySeatId(0), nullptr);

    // After standing up: the last table still finds the seats, and the own record answers for
    // the own last chair.
    user->m_wLastTableID = 7;
    user->m_wLastChairID = 4;
    user->m_wTableID = 0xFFFF;
    user->setSeatId(0xFFFF);
    // The own record has left table 7 too, so a match by table and chair no longer finds it. Only
    // the remembered last chair, 4, leads to it.
    data->getPlayerInfo(30)->m_userHead.wTableID = 0xFFFF;
    EXPECT_EQ(data->getPlayerInfoBySeatId(1), first);
    ASSERT_NE(data->getPlayerInfoBySeatId(4), nullptr);
    EXPECT_EQ(data->getPlayerInfoBySeatId(4)->m_userHead.dwUserID, 30u);

    // A removed record lives on with whoever still holds it.
    const std::weak_ptr<GamePlayerInfo> watch = first;
    // The map hands its pointer over. From here first and held are the owners, and the record must
    // die with the second of them, which shows that the map kept no copy.
    GamePlayerInfoPtr held = data->removePlayerInfo(20);
    EXPECT_EQ(data->getPlayerInfo(20), nullptr);
    first.reset();
    EXPECT_FALSE(watch.expired());
    held.reset();
    EXPECT_TRUE(watch.expired());
    // Ids 10 and 30 are still in the map at this point.
    data->resetPlayerInfo();
    EXPECT_TRUE(data->getPlayers().empty());
}

TEST(WrzjhGameData, TotalsArePersistedBySizeAndSign)
{
    GameData* data = GameData::instance();
    engine::UserDefault* store = engine::UserDefault::getInstance();
    // Size and sign go under separate keys: -40 is stored as 40 with wintype_1 false, and zero
    // counts as not negative. The defaults given to the store differ from the expected values, so
    // a key that was never written fails the check.
    data->setEndScoreIn(1, -40);
    EXPECT_EQ(store->getIntegerForKey("M_END_SCORE_1", -1), 40);
    EXPECT_FALSE(store->getBoolForKey("wintype_1", true));
    EXPECT_EQ(data->getEndScoreIn(1), -40);
    data->setEndScoreIn(1, 0);
    EXPECT_EQ(store->getIntegerForKey("M_END_SCORE_1", -1), 0);
    EXPECT_TRUE(store->getBoolForKey("wintype_1", false));
    // Beyond 32 bits the stored size is held at its largest.
    data->setEndScoreIn(3, -(1LL << 40));
    // The size here is 2 to the 40th, whose low 32 bits are all zero: plain truncation would store
    // 0 instead of the largest value.
    EXPECT_EQ(store->getIntegerForKey("M_END_SCORE_3", 0), INT32_MAX);
    // Above INT32_MAX: as a signed 32-bit number this id would be -294967296, yet it must come
    // back unchanged.
    data->setUserID(4, 4000000000u);
    EXPECT_EQ(data->getUserID(4), 4000000000u);
    // Chairs outside the table are neither stored nor read.
    data->setEndScoreIn(5, 9);
    data->setUserID(-1, 9);
    EXPECT_EQ(data->getEndScoreIn(5), 0);
    EXPECT_FALSE(store->isKeyExist("M_END_SCORE_5"));
    data->clearUserID();
    // The key is overwritten with 0, not removed; a removed key would give the default, -1.
    EXPECT_EQ(store->getIntegerForKey("m_UserID_4", -1), 0);
}

TEST(WrzjhGameData, ARestartReadsTheTotalsBack)
{
    // Written before the state is first made, as an earlier run left them.
    engine::UserDefault* store = engine::UserDefault::getInstance();
    store->setIntegerForKey("M_END_SCORE_2", 150);
    store->setBoolForKey("wintype_2", false);
    store->setIntegerForKey("M_END_SCORE_0", 75);
    store->setIntegerForKey("m_UserID_3", 1234);
    store->flush();
    // This must be the first call of instance() in the process. If an earlier test had already
    // made the state, it would have been built before these keys were written.
    GameData* data = GameData::instance();
    EXPECT_EQ(data->getEndScoreIn(2), -150);
    EXPECT_EQ(data->getEndScoreIn(0), 75) << "no sign stored reads as not negative";
    EXPECT_EQ(data->getUserID(3), 1234u);
    data->clearAllGameEndScoreAndType();
    EXPECT_EQ(data->getEndScoreIn(2), 0);
    // Clearing resets the sign as well as the size, or the next total could inherit the old minus.
    EXPECT_TRUE(store->getBoolForKey("wintype_2", false));
}

TEST(WrzjhGameData, TheHandResetKeepsPlayersTotalsAndRules)
{
    GameData* data = GameData::instance();
    // Everything gets a value other than its reset one first, so the checks after init() can tell
    // what was cleared from what was kept.
    data->setPlayerInfo(5, seated(5, 1, 1));
    data->m_dwServerRule = 0x40;
    data->setEndScoreIn(0, 12);
    data->m_vecWinners = {3};
    data->m_llPot = 99;
    data->m_wCurrentUser = 2;
    data->m_bOut[4] = 1;
    data->m_bigSettlement[1].dwUserID = 8;
    data->setIsAllIn(true);
    data->m_bLeaveAfterHand = true;
    data->init();
    EXPECT_EQ(data->m_llPot, 0);
    // The turn goes back to 0xFFFF and not to 0, because 0 is a real chair.
    EXPECT_EQ(data->m_wCurrentUser, 0xFFFF);
    EXPECT_EQ(data->m_bOut[4], 0);
    // The unary plus passes a copy; EXPECT_EQ takes references, which cannot be bound to a field
    // of a packed record.
    EXPECT_EQ(+data->m_bigSettlement[1].dwUserID, 0u);
    EXPECT_FALSE(data->getIsAllIn());
    EXPECT_FALSE(data->m_bLeaveAfterHand);
    EXPECT_NE(data->getPlayerInfo(5), nullptr);
    EXPECT_EQ(data->m_dwServerRule, 0x40u);
    EXPECT_EQ(data->getEndScoreIn(0), 12);
    EXPECT_EQ(data->m_vecWinners, std::vector<int>{3});
}

TEST(WrzjhGamePlayerInfo, TheHandResetKeepsWhoThePlayerIsAndTheServersScore)
{
    GamePlayerInfo record;
    // A new record starts with a score of 1000. The hand reset must keep the 1500 set next and not
    // return to that start.
    EXPECT_EQ(record.getUserNewScore(), 1000);
    record.setUserNewScore(1500);
    record.m_wFaceID = 62;
    record.m_strNickName = "玩家";
    record.m_llChip = 7;
    record.m_cbLooked = 1;
    record.m_llRoundScore = -5;
    record.init();
    EXPECT_EQ(record.getUserNewScore(), 1500);
    EXPECT_EQ(record.m_wFaceID, 62);
    EXPECT_EQ(record.m_strNickName, "玩家");
    EXPECT_EQ(record.m_llChip, 0);
    EXPECT_EQ(record.m_cbLooked, 0);
    EXPECT_EQ(record.m_llRoundScore, 0);
}

TEST(WrzjhGamePlayerInfo, RoomScoreUpdateMovesTheCounters)
{
    GamePlayerInfo record;
    record.m_userHead.lScore = 300;
    const tagMobileUserScore score{450, 99, {2, 3, 4, 5}};
    record.setUserScoreInfo(score);
    // The old score, 300, has to be saved before 450 overwrites it.
    EXPECT_EQ(record.m_lPreviousScore, 300);
    EXPECT_EQ(+record.m_userHead.lScore, 450);
    // The message carries four counters and the record holds five: the incoming ones go to places
    // 1 to 4 in order, and place 0 must read 5 as well.
    const std::uint32_t expected[5] = {5, 2, 3, 4, 5};
    for (int i = 0; i < 5; ++i) {
        EXPECT_EQ(+record.m_userHead.dwCounter[i], expected[i]) << i;
    }
    // 450 plus INT64_MAX does not fit in 64 bits. The previous and the current score, 300 and 450
    // until now, must be equal afterwards.
    record.addUserScore(INT64_MAX);
    EXPECT_EQ(record.m_lPreviousScore, +record.m_userHead.lScore);
}

} // namespace
