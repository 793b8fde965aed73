// The Pao De Kuai state record: what init resets and keeps, the hand store, the player map and
// its seat lookup, and the room score update of a player record.
#include "core/UserInfo.h"
#include "zmz/LordData.h"

#include <gtest/gtest.h>

#include <memory>

using zmz::LordData;
using zmz::LordPlayerInfo;

namespace {

// Builds a player record from the three header fields that the map tests depend on. The map key is
// a separate argument of setPlayerInfo, so a caller passes the same user ID twice, once here and
// once there. The shared pointer lets a test compare the stored record with its own and check that
// it outlives the map entry.
std::shared_ptr<LordPlayerInfo> seated(std::uint32_t userID, std::uint16_t table, std::uint16_t chair)
{
    auto record = std::make_shared<LordPlayerInfo>();
    record->m_userHead.dwUserID = userID;
    record->m_userHead.wTableID = table;
    record->m_userHead.wChairID = chair;
    return record;
}

TEST(LordData, InitResetsTheHandAndKeepsTheTable)
{
    LordData* data = LordData::instance();
    // The game count and the heart-3 flag are among the fields that init keeps, so calling init
    // first could not bring them to these values. They are therefore read before the test sets
    // anything.
    EXPECT_EQ(data->getCurrentGameCount(), 0u);
    EXPECT_FALSE(data->m_bHeartThreeRule);
    data->m_cbUserStatus = 5;
    data->m_cbGameStatus = LordData::kStatusPlay;
    data->m_wCurUserSeatId = 1;
    // The values set here differ from what the checks below expect after the reset, such as {3, 0,
    // 7} against 16 for each seat, so a field that init leaves untouched shows up as a failure.
    data->m_nCardCount = {3, 0, 7};
    data->m_bCanPass = false;
    data->m_bTrust = true;
    data->m_nBaseScore = 9;
    data->m_bSelfWin = true;
    data->m_TableOffInfo[1].dwUserID = 7;
    data->setIsSameGame(1);
    data->setIsShowGameEnd(true);
    data->setReplaying(true);
    data->setCurrentGameCount(4);
    data->setOpenUserID(8);
    data->setDismissUser(9);
    data->setIsGameEnd(true);
    data->m_bHeartThreeRule = true;
    data->m_dwServerRule = 0x40;
    data->m_wTableCount = 12;
    const zmz::Card hand[] = {0x21, 0x33};
    data->setHandCards(hand, 2);
    data->setPlayerInfo(5, seated(5, 1, 1));

    data->init();

    EXPECT_EQ(data->getStatus(), 0);
    EXPECT_EQ(data->getGameStatus(), 0);
    EXPECT_EQ(data->m_wCurUserSeatId, 255) << "255, not 0xFFFF";
    EXPECT_EQ(data->m_wBankerUser, 255);
    EXPECT_EQ(data->m_nCardCount, (std::array<std::int32_t, 3>{16, 16, 16}));
    EXPECT_TRUE(data->isCanpass());
    EXPECT_FALSE(data->isTrust());
    EXPECT_EQ(data->m_nBaseScore, 0);
    EXPECT_EQ(data->m_cbCallClock, 20);
    EXPECT_EQ(data->m_cbLeadClock, 20);
    EXPECT_EQ(data->m_cbTurnClock, 20);
    EXPECT_FALSE(data->m_bSelfWin);
    EXPECT_EQ(data->m_TableOffInfo[1].dwUserID, 0u);
    EXPECT_EQ(data->getIsSameGame(), 0u);
    EXPECT_FALSE(data->getIsShowGameEnd());
    EXPECT_FALSE(data->getReplaying());
    // kept
    EXPECT_EQ(data->getCurrentGameCount(), 4u);
    EXPECT_EQ(data->getOpenUserID(), 8u);
    EXPECT_EQ(data->getDismissUser(), 9u);
    EXPECT_TRUE(data->getIsGameEnd());
    EXPECT_TRUE(data->m_bHeartThreeRule);
    EXPECT_EQ(data->m_dwServerRule, 0x40u);
    EXPECT_EQ(data->m_wTableCount, 12);
    // init leaves the hand and the player map alone. A caller that wants them empty has to clear
    // them itself, for example with resetPlayerInfo.
    EXPECT_EQ(data->getHandCards().size(), 2u);
    EXPECT_NE(data->getPlayerInfo(5), nullptr);
}

TEST(LordData, HandStoreDropsNoCardsAndRemovesOneEqualByteEach)
{
    LordData* data = LordData::instance();
    // 0x00 and 0xFF count as no card and are dropped, while the other four bytes stay in the order
    // given, the repeated 0x33 included.
    const zmz::Card dealt[] = {0x21, 0x00, 0x33, 0xFF, 0x33, 0x4F};
    data->setHandCards(dealt, 6);
    EXPECT_EQ(data->getHandCards(), (zmz::CardList{0x21, 0x33, 0x33, 0x4F}));
    // One 0x33 of the two goes, because each played byte takes out a single match. 0x05 is not in
    // the hand and changes nothing.
    const zmz::Card played[] = {0x33, 0x05};
    data->removeHandCards(played, 2);
    EXPECT_EQ(data->getHandCards(), (zmz::CardList{0x21, 0x33, 0x4F}));
    // The first two dealt bytes are 0x21 and 0x00. Both are appended, the zero too, so three cards
    // become five.
    data->addHandCards(dealt, 2);
    EXPECT_EQ(data->getHandCards().size(), 5u) << "addHandCards takes the bytes as they are";
    // A negative count is taken as no cards, and since the call replaces the old hand, the store
    // ends up empty.
    data->setHandCards(dealt, -3);
    EXPECT_TRUE(data->getHandCards().empty());
    // setBottomCards gets no count and takes three bytes, so the fourth is left out.
    const zmz::Card bottom[] = {1, 2, 3, 4};
    data->setBottomCards(bottom);
    EXPECT_EQ(data->getBottomCards(), (zmz::CardList{1, 2, 3}));
}

TEST(LordData, PlayerMapKeepsTheFirstRecordAndFindsSeatsInUserOrder)
{
    LordData* data = LordData::instance();
    auto first = seated(20, 3, 1);
    EXPECT_TRUE(data->setPlayerInfo(20, first));
    // A second record under a known user ID is refused and the first stays, so a caller must check
    // the result before it relies on its own record being stored.
    EXPECT_FALSE(data->setPlayerInfo(20, seated(20, 3, 2)));
    EXPECT_EQ(data->getPlayerInfo(20), first);
    EXPECT_TRUE(data->setPlayerInfo(10, seated(10, 3, 1)));
    // Users 20 and 10 both claim chair 1 of table 3. User 10 was added later and is still found,
    // so insertion order plays no part.
    EXPECT_EQ(std::uint32_t{data->getPlayerInfoBySeatId(1, 3)->m_userHead.dwUserID}, 10u) << "ascending user ID";

    // -1: the own table, which may be none (0xFFFF)
    UserInfo::instance()->m_wTableID = 0xFFFF;
    EXPECT_EQ(data->getPlayerInfoBySeatId(1, -1), nullptr);
    // A record whose own table is 0xFFFF now matches, which shows that the lookup compares table
    // numbers plainly, with no special case for "no table".
    data->setPlayerInfo(30, seated(30, 0xFFFF, 1));
    EXPECT_EQ(std::uint32_t{data->getPlayerInfoBySeatId(1)->m_userHead.dwUserID}, 30u);
    UserInfo::instance()->m_wTableID = 3;
    EXPECT_EQ(std::uint32_t{data->getPlayerInfoBySeatId(1)->m_userHead.dwUserID}, 10u);

    // a removed record lives on with whoever still shows it
    std::shared_ptr<LordPlayerInfo> shown = data->removePlayerInfo(20);
    EXPECT_EQ(shown, first);
    EXPECT_EQ(data->getPlayerInfo(20), nullptr);
    EXPECT_EQ(data->removePlayerInfo(20), nullptr);
    data->resetPlayerInfo();
    EXPECT_TRUE(data->getPlayers().empty());
    EXPECT_EQ(std::uint32_t{first->m_userHead.dwUserID}, 20u);
}

TEST(LordPlayerInfo, ScoreUpdateMovesCountersAndKeepsTheDistance)
{
    LordPlayerInfo record;
    EXPECT_EQ(record.getUserNewScore(), 0);
    record.m_userHead.lScore = 500;
    tagMobileUserScore score{};
    score.lScore = 200;
    score.dwCounter[0] = 1;
    score.dwCounter[1] = 2;
    score.dwCounter[2] = 3;
    score.dwCounter[3] = 4;
    // The incoming counters land one slot further on in the header: the 1 from slot 0 is read from
    // slot 1, and the 4 from slot 3 from slot 4.
    record.setUserScoreInfo(score);
    // the header is packed: its fields are read by value
    const RoomUserHeadRecord head = record.m_userHead;
    EXPECT_EQ(record.m_lPreviousScore, 500);
    EXPECT_EQ(std::int64_t{head.lScore}, 200);
    // The change is a distance without a sign: 500 down to 200 gives 300, not -300.
    EXPECT_EQ(record.m_lScoreChange, 300);
    EXPECT_EQ(std::uint32_t{head.dwCounter[0]}, 4u);
    EXPECT_EQ(std::uint32_t{head.dwCounter[1]}, 1u);
    EXPECT_EQ(std::uint32_t{head.dwCounter[4]}, 4u);
    // From INT64_MAX down to INT64_MIN the distance is 2^64 - 1, which no signed 64-bit value can
    // hold.
    score.lScore = INT64_MIN;
    record.m_userHead.lScore = INT64_MAX;
    record.setUserScoreInfo(score);
    EXPECT_EQ(record.m_lScoreChange, INT64_MAX) << "a distance beyond s64 is held at its maximum";
}

} // namespace
