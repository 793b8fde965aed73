// The mahjong table state: view positions, seat lookups, the hand kept in order, tiles leaving
// hidden and real hands, melds, and what a reset keeps.

#include "core/UserInfo.h"
#include "zzmj/PokerData.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

using zzmj::CMD_WeaveItem;
using zzmj::PokerData;
using zzmj::PokerPlayerInfo;
using zzmj::Tile;

// Fills only the three header fields that the lookups below depend on: the user ID, the table and
// the chair. Everything else keeps the default of a new record, so a test can tell records apart
// by these numbers alone.
zzmj::PokerPlayerInfoPtr player(std::uint32_t userID, std::uint16_t table, std::uint16_t chair)
{
    auto record = std::make_shared<PokerPlayerInfo>();
    record->m_userHead.dwUserID = userID;
    record->m_userHead.wTableID = table;
    record->m_userHead.wChairID = chair;
    return record;
}

// One lookup: the own chair set in UserInfo, the chair asked about, and the view expected for it.
// The chair is a signed int so that -1 can be tried as well.
struct ViewCase {
    std::uint16_t own;
    int chair;
    int view;
};

TEST(PokerDataViews, ChairsMapToViewsAroundTheOwnSeat)
{
    // With a valid own chair the result equals (own - chair + 1) modulo 4, which puts the own seat
    // at view 1. For own 2 and chair 0 this gives 3, for chair 3 it gives 0. With 0xFFFF the views
    // are those of own chair 1, so chair 0 gives 2. Other numbers outside 0 to 3, on either side,
    // give kNoView.
    const ViewCase cases[] = {
        {2, 2, 1}, {2, 3, 0}, {2, 0, 3}, {2, 1, 2},             // own chair 2
        {0, 0, 1}, {0, 1, 0}, {0, 2, 3}, {0, 3, 2},             // own chair 0
        {0xFFFF, 0, 2}, {0xFFFF, 1, 1}, {0xFFFF, 2, 0}, {0xFFFF, 3, 3}, // no own chair
        {2, 0xFFFF, PokerData::kNoView}, {2, 4, PokerData::kNoView}, {0xFFFF, -1, PokerData::kNoView},
        {6, 2, PokerData::kNoView}, {4, 0, PokerData::kNoView}, {0xFFFE, 1, PokerData::kNoView}, // own chair no seat
    };
    for (const ViewCase& c : cases) {
        // The own chair is not an argument of getPosBySeat; it is shared state in UserInfo, so it
        // has to be set before each lookup.
        UserInfo::instance()->setSeatId(c.own);
        EXPECT_EQ(PokerData::instance()->getPosBySeat(c.chair), c.view) << "own " << c.own << " chair " << c.chair;
    }
}

TEST(PokerDataPlayers, SeatLookupStaysAtTheOwnTableAndTheFirstRecordOfAUserStays)
{
    PokerData* data = PokerData::instance();
    UserInfo::instance()->m_wTableID = 4;
    // The map key and the ID in the record are passed separately, and the tests keep them equal.
    // This record sits at table 9 while the own table is 4, so it is stored but the chair lookup
    // must pass over it.
    ASSERT_TRUE(data->setPlayerInfo(10, player(10, 9, 1)));
    EXPECT_EQ(data->getPlayerInfoBySeatId(1), nullptr) << "the only record on chair 1 is at another table";
    ASSERT_TRUE(data->setPlayerInfo(11, player(11, 4, 1)));
    EXPECT_EQ(data->getPlayerInfoBySeatId(1)->m_userHead.dwUserID, 11u);

    const zzmj::PokerPlayerInfoPtr first = data->getPlayerInfo(11);
    // The refused record names chair 2 and the stored one chair 1. Comparing pointers on the next
    // line shows that the stored record was neither replaced nor updated in place.
    EXPECT_FALSE(data->setPlayerInfo(11, player(11, 4, 2)));
    EXPECT_EQ(data->getPlayerInfo(11), first);
    EXPECT_FALSE(data->setPlayerInfo(12, nullptr));

    // User IDs order as signed numbers: a "negative" ID comes first on a shared chair.
    ASSERT_TRUE(data->setPlayerInfo(0x80000001u, player(0x80000001u, 4, 1)));
    // As a signed 32-bit number 0x80000001 is -2147483647, which sorts before 11. Both records are
    // at table 4 on chair 1, so the lookup returns the one added later.
    EXPECT_EQ(data->getPlayerInfoBySeatId(1)->m_userHead.dwUserID, 0x80000001u);

    // A removed record lives on with whoever still shows it.
    const zzmj::PokerPlayerInfoPtr removed = data->removePlayerInfo(11);
    EXPECT_EQ(removed, first);
    EXPECT_EQ(data->getPlayerInfo(11), nullptr);
    data->resetPlayerInfo();
    EXPECT_TRUE(data->getPlayers().empty());
}

TEST(PokerDataState, InitResetsTheTableButKeepsTheRoomTheOpenerAndTheLastDiscard)
{
    PokerData* data = PokerData::instance();
    // These two checks read the values of a state that has not been used yet. They must come
    // before the setters, because init() keeps the opener and would not bring 0xFFFF back.
    EXPECT_EQ(data->getOpenUserID(), 0xFFFFu);
    EXPECT_EQ(data->m_wBankerUser, 0x00FF);
    // Every field set from here to the reset gets a value different from its reset value, so the
    // checks after init() can tell a kept field from a cleared one.
    data->setOpenUserID(42);
    data->m_dwServerRule = ROOM_RULE_AUTO_SEAT;
    data->m_wTableCount = 30;
    data->m_cbActionMask = 64;
    data->m_wOutCardUser = 3;
    data->m_wCurUserSeatId = 1;
    data->m_bForbidOutCard = true;
    data->setCurrentGameCount(5);
    data->setIsGameEnd(true);
    data->setReplaying(true);
    data->m_finalRecords[2].zimo = 3;
    data->setPlayerInfo(1, player(1, 0, 0));
    data->init();
    EXPECT_EQ(data->getOpenUserID(), 42u);
    EXPECT_EQ(data->m_dwServerRule, ROOM_RULE_AUTO_SEAT);
    EXPECT_EQ(data->m_wTableCount, 30);
    EXPECT_EQ(data->m_cbActionMask, 64);
    EXPECT_EQ(data->m_wOutCardUser, 3);
    // init() leaves the player map alone. Emptying it is a separate step, resetPlayerInfo(), so a
    // caller that wants a table without players needs both.
    EXPECT_EQ(data->getPlayers().size(), 1u);
    EXPECT_EQ(data->m_wCurUserSeatId, 0xFFFF);
    EXPECT_FALSE(data->m_bForbidOutCard);
    EXPECT_EQ(data->getCurrentGameCount(), 0u);
    EXPECT_FALSE(data->getIsGameEnd());
    EXPECT_FALSE(data->getReplaying());
    // The unary plus makes a temporary copy of the value. EXPECT_EQ takes its arguments by
    // reference, which a field of a packed record cannot always offer.
    EXPECT_EQ(+data->m_finalRecords[2].zimo, 0u);
}

TEST(PokerPlayerHand, EveryChangeLeavesTheHandAscending)
{
    PokerPlayerInfo record;
    const Tile tiles[] = {0x29, 0x01, 0x35, 0x11, 0x01, 0x09};
    record.addAllHandCards(6, tiles);
    EXPECT_EQ(record.m_handCards, (std::vector<Tile>{0x01, 0x01, 0x09, 0x11, 0x29, 0x35}));
    record.addHandCard(0x02);
    EXPECT_EQ(record.m_handCards, (std::vector<Tile>{0x01, 0x01, 0x02, 0x09, 0x11, 0x29, 0x35}));
    // A count beyond the widest hand takes fourteen tiles at most.
    const Tile wide[20] = {};
    // The hand holds seven tiles at this point. Ending at 14 rather than 21 shows that
    // addAllHandCards replaces the hand instead of appending to it, and the negative count below
    // therefore leaves it empty.
    record.addAllHandCards(20, wide);
    EXPECT_EQ(record.m_handCards.size(), 14u);
    record.addAllHandCards(-3, wide);
    EXPECT_TRUE(record.m_handCards.empty());
}

TEST(PokerPlayerHand, ATileLeavesAHiddenHandAsAPlaceholderUnlessExact)
{
    UserInfo::instance()->setSeatId(2);
    PokerPlayerInfo other;
    other.m_userHead.wChairID = 0;
    other.m_handCards.assign(13, 0);
    // Chair 0 is not the own chair 2, so this hand is thirteen zero tiles standing for unknown
    // ones. Without the exact flag one of them leaves although 0x15 is not among them; with the
    // flag nothing matches and the size stays 12.
    other.removeHandCard(0x15, false);
    EXPECT_EQ(other.m_handCards.size(), 12u);
    other.removeHandCard(0x15, true);
    EXPECT_EQ(other.m_handCards.size(), 12u) << "a replay removes only a tile that is there";

    PokerPlayerInfo own;
    own.m_userHead.wChairID = 2;
    own.m_handCards = {0x03, 0x15, 0x15, 0x21};
    // Only one of the two equal tiles goes, and the rest stay in order. In the own hand a tile
    // that is not there, such as 0x07 below, removes nothing even without the exact flag.
    own.removeHandCard(0x15, false);
    EXPECT_EQ(own.m_handCards, (std::vector<Tile>{0x03, 0x15, 0x21}));
    own.removeHandCard(0x07, false);
    EXPECT_EQ(own.m_handCards.size(), 3u);
    PokerPlayerInfo empty;
    empty.removeHandCard(0x15, false);
    EXPECT_TRUE(empty.m_handCards.empty());
}

TEST(PokerPlayerMelds, AGangUpgradesOnlyAMatchingPengAndAFifthMeldIsIgnored)
{
    PokerPlayerInfo record;
    record.addWeaveItem(CMD_WeaveItem{zzmj::WIK_PENG, 0x23, 1, 0, 1});
    // Same tile as the peng before it, so the existing entry changes its kind and the count stays
    // at 1. A hand that gained a second entry here would show one meld twice.
    record.addWeaveItem(CMD_WeaveItem{zzmj::WIK_GANG, 0x23, 1, 0, 1});
    EXPECT_EQ(record.m_cbWeaveCount, 1);
    EXPECT_EQ(record.m_weaveItems[0].cbWeaveKind, zzmj::WIK_GANG);
    EXPECT_EQ(+record.m_weaveItems[0].wProvideUser, 1) << "the upgrade keeps its provider";

    // A concealed gang, and a chi whose centre is that tile, are melds of their own.
    record.addWeaveItem(CMD_WeaveItem{zzmj::WIK_CENTER, 0x05, 1, 0, 3});
    // The chi at index 1 has the same centre 0x05 but is not a peng, so the gang is appended at
    // index 2 and the chi keeps its kind.
    record.addWeaveItem(CMD_WeaveItem{zzmj::WIK_GANG, 0x05, 0, 0, 2});
    EXPECT_EQ(record.m_cbWeaveCount, 3);
    EXPECT_EQ(record.m_weaveItems[1].cbWeaveKind, zzmj::WIK_CENTER);
    EXPECT_EQ(record.m_weaveItems[2].cbWeaveKind, zzmj::WIK_GANG);
    record.addWeaveItem(CMD_WeaveItem{zzmj::WIK_PENG, 0x31, 1, 0, 0});
    // The meld of 0x31 has just filled the fourth and last slot. This one is dropped without
    // touching the count or the entry at index 3.
    record.addWeaveItem(CMD_WeaveItem{zzmj::WIK_PENG, 0x32, 1, 0, 0});
    EXPECT_EQ(record.m_cbWeaveCount, 4);
    EXPECT_EQ(record.m_weaveItems[3].cbCenterCard, 0x31);
    record.removeAllWeaveitems();
    EXPECT_EQ(record.m_cbWeaveCount, 0);
    // Clearing wipes the slots as well as the count, so a reader that looks at a slot directly
    // finds kind 0 and no leftover meld.
    EXPECT_EQ(record.m_weaveItems[0].cbWeaveKind, 0);
}

TEST(PokerPlayerScore, ARoomScoreUpdateMovesTheCountersIntoTheHeader)
{
    PokerPlayerInfo record;
    record.setUserNewScore(1000);
    const tagMobileUserScore score{777, 99, {1, 2, 3, 4}};
    record.setUserScoreInfo(score);
    EXPECT_EQ(+record.m_userHead.lScore, 777);
    // The four values of the update land in order in slots 1 to 4 of the header's counters, while
    // slot 0 ends as 4 here.
    const std::uint32_t expected[5] = {4, 1, 2, 3, 4};
    for (int i = 0; i < 5; ++i) {
        EXPECT_EQ(+record.m_userHead.dwCounter[i], expected[i]) << i;
    }
    EXPECT_EQ(record.getUserNewScore(), 1000) << "the table's running score is not the room score";
    record.init();
    EXPECT_EQ(record.getUserNewScore(), 0);
}

} // namespace
