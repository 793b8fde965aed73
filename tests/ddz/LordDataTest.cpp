/*
 * Checks the store that holds the state of a Dou Dizhu table, and the player records inside it.
 * The store is a single shared instance: the fixture clears its cards and players and sets the own
 * table before each case, and the cases then change its fields directly. Player records are shared
 * pointers, so many cases use weak pointers to see exactly when the last owner lets go. The final
 * group tests a record without the store.
 */
#include "ddz/LordData.h"
#include "ddz/LordPlayerInfo.h"

#include "core/UserInfo.h"
#include "support/LogCapture.h"

#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <cstring>
#include <limits>
#include <map>
#include <memory>
#include <string>
#include <vector>

#if defined(__SANITIZE_ADDRESS__)
// GCC announces AddressSanitizer through a predefined macro and Clang through __has_feature;
// either one enables the leak test at the end of the player cases.
#define LORD_TEST_LEAK_CHECK 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
// This condition is nested because a preprocessor without __has_feature could not parse the call
// if it stood in the same line as the defined() test.
#define LORD_TEST_LEAK_CHECK 1
#endif
#endif
#if defined(LORD_TEST_LEAK_CHECK)
#include <sanitizer/lsan_interface.h>
#endif

using ddz::Card;
using ddz::CardList;
using ddz::LordData;
using ddz::LordPlayerInfo;
using ddz::LordPlayerInfoPtr;

namespace {

// SetUp gives this table to UserInfo, and the seat lookup compares the players' tables with it.
constexpr std::uint16_t kOwnTable = 4;

// Wire records are packed, and a packed field cannot bind to the references the assertions take.
template <typename T>
T value(T field)
{
    return field;
}

// Every test case runs in its own process, so the store starts fresh; the fixture still puts the
// shared parts back so that the cases also pass when run together in one process.
class LordDataTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        data.resetPlayerInfo();
        // The getter returns a reference to the stored list, so clearing it empties the store
        // itself.
        data.getHandCards().clear();
        data.getBottomCards().clear();
        // One case moves the user to another table, so the own table is set again before each
        // case.
        UserInfo::instance()->m_wTableID = kOwnTable;
    }

    // Builds a record that is not yet in the store. Only the user, table and chair are filled in,
    // which is what storing and seat lookup need here; the caller is its sole owner.
    static LordPlayerInfoPtr player(std::uint32_t userID, std::uint16_t table, std::uint16_t chair)
    {
        auto record = std::make_shared<LordPlayerInfo>();
        record->m_userHead.dwUserID = userID;
        record->m_userHead.wTableID = table;
        record->m_userHead.wChairID = chair;
        return record;
    }

    // A reference to the shared instance, not a copy: what a case writes stays there after it
    // ends.
    LordData& data = *LordData::instance();
};

// ---- hand and bottom cards ----

TEST_F(LordDataTest, DealtHandKeepsOnlyRealCardsInDealtOrder)
{
    // Seventeen slots with three 0x00 and one 0xFF among them, so thirteen cards remain. The hand
    // keeps the dealt order and is not sorted.
    const std::array<Card, 17> dealt{0x03, 0x00, 0x14, 0x2D, 0xFF, 0x01, 0x4E, 0x00, 0x31,
                                     0x22, 0x00, 0x1B, 0x0C, 0x4F, 0x37, 0x28, 0x19};
    data.setHandCards(dealt);
    EXPECT_EQ(data.getHandCards(),
              (CardList{0x03, 0x14, 0x2D, 0x01, 0x4E, 0x31, 0x22, 0x1B, 0x0C, 0x4F, 0x37, 0x28, 0x19}));

    // A second deal replaces the hand, it does not add to it.
    std::array<Card, 17> second{};
    second.fill(0xFF);
    // The one real card sits in the last slot, so it is found only if the scan reaches all
    // seventeen.
    second[16] = 0x05;
    data.setHandCards(second);
    EXPECT_EQ(data.getHandCards(), (CardList{0x05}));
}

TEST_F(LordDataTest, CountedHandFiltersTheSameOverItsCount)
{
    const Card bytes[] = {0x11, 0x00, 0xFF, 0x12, 0x13, 0x14};
    struct Case {
        int count;
        CardList expected;
    };
    // With a count of 4 the bytes 0x11, 0x00, 0xFF and 0x12 are looked at, and two of them are
    // cards. The count therefore measures slots, not cards kept.
    const std::vector<Case> cases = {
        {6, {0x11, 0x12, 0x13, 0x14}},
        {4, {0x11, 0x12}}, // bytes past the count are not read
        {0, {}},
        {-3, {}},
    };
    for (const Case& c : cases) {
        // The hand starts non-empty so that a zero or negative count is seen to clear it and not
        // merely to add nothing.
        data.getHandCards() = {0x21, 0x22};
        data.setHandCards(bytes, c.count);
        EXPECT_EQ(data.getHandCards(), c.expected) << "count " << c.count;
    }
}

TEST_F(LordDataTest, AddedCardsAreAppendedUnfiltered)
{
    data.getHandCards() = {0x11};
    const Card bottom[] = {0x00, 0x4F, 0xFF};
    // Unlike setHandCards, this keeps 0x00 and 0xFF, so the hand grows from one entry to exactly
    // four.
    data.addHandCards(bottom, 3);
    EXPECT_EQ(data.getHandCards(), (CardList{0x11, 0x00, 0x4F, 0xFF}));
    // A negative count adds nothing and leaves the four entries in place.
    data.addHandCards(bottom, -1);
    EXPECT_EQ(data.getHandCards().size(), 4u);
}

TEST_F(LordDataTest, RemovingTakesOneEqualCardPerCardAndSkipsMissingOnes)
{
    struct Case {
        const char* name;
        CardList hand;
        CardList removed;
        CardList expected;
    };
    // 0x4E is a joker; a real deck has one of each byte, but a replayed or malformed hand may not.
    const std::vector<Case> cases = {
        {"twice in hand, removed once", {0x13, 0x4E, 0x23, 0x4E}, {0x4E}, {0x13, 0x23, 0x4E}},
        {"twice in hand, removed twice", {0x13, 0x4E, 0x23, 0x4E}, {0x4E, 0x4E}, {0x13, 0x23}},
        {"not in hand", {0x13, 0x23}, {0x33, 0x23}, {0x13}},
        {"more copies asked than held", {0x13}, {0x13, 0x13}, {}},
        {"nothing to remove", {0x13, 0x23}, {}, {0x13, 0x23}},
    };
    for (const Case& c : cases) {
        data.getHandCards() = c.hand;
        // The length comes from the list, so the empty case passes a count of 0 and the pointer is
        // of no importance.
        data.removeHandCards(c.removed.data(), static_cast<int>(c.removed.size()));
        EXPECT_EQ(data.getHandCards(), c.expected) << c.name;
    }
}

TEST_F(LordDataTest, RemovingLogsEntryAndExit)
{
    testsupport::LogCapture log;
    data.getHandCards() = {0x13, 0x23};
    const Card removed[] = {0x23};
    data.removeHandCards(removed, 1);
    EXPECT_EQ(log.count("removeHandCards IN"), 1u);
    EXPECT_EQ(log.count("removeHandCards OUT"), 1u);
}

TEST_F(LordDataTest, BottomCardsAreReplacedByTheThreeGiven)
{
    // Four old cards are replaced by three, so neither the contents nor the length may survive.
    // The 0x00 stays, since bottom cards are not filtered as a dealt hand is.
    data.getBottomCards() = {0x01, 0x02, 0x03, 0x04};
    const std::array<Card, 3> bottom{0x4F, 0x00, 0x1A};
    data.setBottomCards(bottom);
    EXPECT_EQ(data.getBottomCards(), (CardList{0x4F, 0x00, 0x1A}));
}

// ---- result scores ----

TEST_F(LordDataTest, ResultScoresExistForChairsZeroToTwoOnly)
{
    data.setResultScore(0, -40);
    data.setResultScore(1, 20);
    data.setResultScore(2, std::numeric_limits<std::int64_t>::max());
    // A write to another chair is dropped and a read gives 0. Seat fields such as m_wLandlord hold
    // 255 after init, so a score asked for with such a seat reads as 0.
    for (int chair : {3, 5, -1, 255, 0xFFFF}) {
        data.setResultScore(chair, 777);
        EXPECT_EQ(data.getResultScore(chair), 0) << "chair " << chair;
    }
    // Reading the three real chairs last shows that none of the refused writes landed on them.
    EXPECT_EQ(data.getResultScore(0), -40);
    EXPECT_EQ(data.getResultScore(1), 20);
    EXPECT_EQ(data.getResultScore(2), std::numeric_limits<std::int64_t>::max());
}

// ---- start values and init ----

TEST_F(LordDataTest, NewStoreStartsAsAfterInitWithEverythingElseZero)
{
    // init() is not called here: these values have to come from the construction of the store, and
    // they match what the next test expects after a reset.
    EXPECT_EQ(data.m_wCurrentSeat, 255);
    EXPECT_EQ(data.m_wLandlord, 255);
    EXPECT_EQ(data.m_wWinner, 255);
    // Each chair starts with 17 cards, the size of a dealt hand.
    EXPECT_EQ(data.m_nCardCount, (std::array<std::int32_t, 3>{17, 17, 17}));
    EXPECT_EQ(data.m_cbCallTime, 20);
    EXPECT_EQ(data.m_cbLeadTime, 20);
    EXPECT_EQ(data.m_cbOutTime, 15);
    EXPECT_EQ(data.m_cbCanPass, 1);
    EXPECT_EQ(data.m_clockAlertLevels, (std::map<int, int>{{0, 0}, {1, 0}, {2, 0}}));

    // What init() keeps starts at zero.
    EXPECT_EQ(data.getDismissUser(), 0u);
    EXPECT_EQ(data.getCurrentGameCount(), 0u);
    EXPECT_EQ(data.getOpenUserID(), 0u);
    EXPECT_FALSE(data.getIsGameEnd());
    EXPECT_EQ(data.m_dwServerRule, 0u);
    EXPECT_EQ(data.m_wTableCount, 0);
    EXPECT_EQ(data.m_wFirstSeat, 0);
    EXPECT_EQ(data.m_wLastOutSeat, 0);
    EXPECT_EQ(data.m_cbLastOutCount, 0);
    EXPECT_TRUE(data.getPlayers().empty());
    for (int chair = 0; chair < 3; ++chair) {
        EXPECT_EQ(data.getResultScore(chair), 0);
    }
}

TEST_F(LordDataTest, InitResetsTheHandAndKeepsTheTable)
{
    // A table in the middle of a private game, with a hand just ended.
    data.setDismissUser(5001);
    data.setCurrentGameCount(3);
    data.setOpenUserID(5002);
    data.setIsSameGame(1);
    data.setReplaying(true);
    data.setIsGameEnd(true);
    data.setIsShowGameEnd(true);
    data.m_dwServerRule = ROOM_RULE_HOLD_TABLE | ROOM_RULE_GAME_READY;
    data.m_cbUserStatus = USER_STATUS_PLAYING;
    data.m_cbGameStatus = LordData::kStatusPlay;
    data.m_wCurrentSeat = 2;
    data.m_wLandlord = 1;
    data.m_cbCallScore = 3;
    data.m_cbBombCount = 2;
    data.m_cbAddMultiple = 1;
    data.m_nCardCount = {0, 5, 9};
    data.m_cbCanPass = 0;
    data.m_cbTrust = 1;
    data.m_lCellScore = 50;
    data.m_cbCallTime = 9;
    data.m_cbLeadTime = 9;
    data.m_cbOutTime = 9;
    data.m_cbOwnWin = 1;
    data.m_wWinner = 0;
    data.m_wTotalMultiple = 16;
    data.m_cbSpring = 1;
    data.m_wLastOutSeat = 1;
    data.m_cbLastOutCount = 2;
    data.m_cbLastOutCards[0] = 0x4E;
    data.m_cbLastOutCards[1] = 0x4F;
    data.m_wTableCount = 60;
    data.m_wFirstSeat = 2;
    data.setResultScore(1, -300);
    data.getHandCards() = {0x13};
    data.getBottomCards() = {0x01, 0x02, 0x03};
    // Key 1 is missing and key 7 is extra, which separates writing three known keys from clearing
    // the whole map.
    data.m_clockAlertLevels = {{0, 2}, {2, 1}, {7, 3}};
    // Two of the settlement records get data in different fields, so clearing just the first
    // record would not be enough.
    data.m_settlement[2].dwUserID = 5003;
    data.m_settlement[2].lTotalScore = -12;
    data.m_settlement[0].dwWinMax = 4;
    ASSERT_TRUE(data.setPlayerInfo(5001, player(5001, kOwnTable, 0)));

    data.init();

    // Reset for the next hand.
    EXPECT_EQ(data.getIsSameGame(), 0u);
    EXPECT_FALSE(data.getReplaying());
    EXPECT_FALSE(data.getIsShowGameEnd());
    EXPECT_EQ(data.m_cbUserStatus, 0);
    EXPECT_EQ(data.m_cbGameStatus, LordData::kStatusFree);
    EXPECT_EQ(data.m_wCurrentSeat, 255);
    EXPECT_EQ(data.m_wLandlord, 255);
    EXPECT_EQ(data.m_cbCallScore, 0);
    EXPECT_EQ(data.m_cbBombCount, 0);
    EXPECT_EQ(data.m_cbAddMultiple, 0);
    EXPECT_EQ(data.m_nCardCount, (std::array<std::int32_t, 3>{17, 17, 17}));
    EXPECT_EQ(data.m_cbCanPass, 1);
    EXPECT_EQ(data.m_cbTrust, 0);
    EXPECT_EQ(data.m_lCellScore, 0);
    EXPECT_EQ(data.m_cbCallTime, 20);
    EXPECT_EQ(data.m_cbLeadTime, 20);
    EXPECT_EQ(data.m_cbOutTime, 15);
    EXPECT_EQ(data.m_cbOwnWin, 0);
    EXPECT_EQ(data.m_wWinner, 255);
    EXPECT_EQ(data.m_wTotalMultiple, 0);
    EXPECT_EQ(data.m_cbSpring, 0);
    // Positions 0-2 are back at 0 (1 is created); what else was there is left alone.
    EXPECT_EQ(data.m_clockAlertLevels, (std::map<int, int>{{0, 0}, {1, 0}, {2, 0}, {7, 3}}));
    // Comparing whole records by their bytes covers the fields without naming them, including ones
    // added later.
    const RoomNewTableOffRecord zero{};
    for (const RoomNewTableOffRecord& record : data.m_settlement) {
        EXPECT_EQ(std::memcmp(&record, &zero, sizeof zero), 0);
    }

    // Kept for later messages to replace.
    EXPECT_EQ(data.getDismissUser(), 5001u);
    EXPECT_EQ(data.getCurrentGameCount(), 3u);
    EXPECT_EQ(data.getOpenUserID(), 5002u);
    EXPECT_TRUE(data.getIsGameEnd());
    EXPECT_EQ(data.m_dwServerRule, ROOM_RULE_HOLD_TABLE | ROOM_RULE_GAME_READY);
    EXPECT_EQ(data.m_wLastOutSeat, 1);
    // The last play stays as a unit: seat, count and cards are kept together, so the count of 2
    // still matches the two jokers stored with it.
    EXPECT_EQ(data.m_cbLastOutCount, 2);
    EXPECT_EQ(data.m_cbLastOutCards[0], 0x4E);
    EXPECT_EQ(data.m_cbLastOutCards[1], 0x4F);
    EXPECT_EQ(data.m_wTableCount, 60);
    EXPECT_EQ(data.m_wFirstSeat, 2);
    EXPECT_EQ(data.getResultScore(1), -300);
    // The cards of the old hand remain as well; they go when setHandCards and setBottomCards
    // replace them.
    EXPECT_EQ(data.getHandCards(), (CardList{0x13}));
    EXPECT_EQ(data.getBottomCards(), (CardList{0x01, 0x02, 0x03}));
    EXPECT_NE(data.getPlayerInfo(5001), nullptr);
}

// ---- players ----

TEST_F(LordDataTest, StoringAUserAgainKeepsTheFirstRecord)
{
    // The test keeps its own pointer to compare identity later, not just equal contents.
    const LordPlayerInfoPtr first = player(7, kOwnTable, 0);
    ASSERT_TRUE(data.setPlayerInfo(7, first));

    // A weak pointer watches the record without owning it, so it cannot keep the refused record
    // alive itself.
    std::weak_ptr<LordPlayerInfo> refused;
    {
        // The block ends the test's own hold on the second record, which leaves the store as its
        // only possible owner.
        LordPlayerInfoPtr second = player(7, kOwnTable, 2);
        refused = second;
        EXPECT_FALSE(data.setPlayerInfo(7, second));
    }
    EXPECT_EQ(data.getPlayerInfo(7), first);
    EXPECT_EQ(value(data.getPlayerInfo(7)->m_userHead.wChairID), 0);
    // The map did not take the refused record, so it went with its last holder.
    EXPECT_TRUE(refused.expired());

    // A null record is refused and must not leave an entry behind, since a key with no record
    // would count as a player.
    EXPECT_FALSE(data.setPlayerInfo(8, nullptr));
    EXPECT_EQ(data.getPlayers().count(8), 0u);
}

TEST_F(LordDataTest, UnknownUsersGiveNull)
{
    ASSERT_TRUE(data.setPlayerInfo(7, player(7, kOwnTable, 0)));
    // Asking for an unknown user must not create an entry as map indexing would; the size of 1
    // below confirms it.
    EXPECT_EQ(data.getPlayerInfo(8), nullptr);
    EXPECT_EQ(data.removePlayerInfo(8), nullptr);
    EXPECT_EQ(data.getPlayers().size(), 1u);
}

TEST_F(LordDataTest, SeatLookupFindsTheLowestUserSeatedAtTheOwnTable)
{
    // Chair 1 is taken at another table by the lowest user ID, and twice at the own table.
    ASSERT_TRUE(data.setPlayerInfo(30, player(30, kOwnTable, 1)));
    ASSERT_TRUE(data.setPlayerInfo(10, player(10, 9, 1)));
    ASSERT_TRUE(data.setPlayerInfo(20, player(20, kOwnTable, 1)));
    ASSERT_TRUE(data.setPlayerInfo(40, player(40, 9, 0)));
    // A user without a table or chair is in the map too, and must not turn up for a real seat.
    ASSERT_TRUE(data.setPlayerInfo(50, player(50, INVALID_TABLE, INVALID_CHAIR)));

    struct Case {
        std::uint16_t ownTable;
        std::uint16_t chair;
        std::uint32_t expectedUser; // 0: none
    };
    const std::vector<Case> cases = {
        {kOwnTable, 1, 20}, // not 10 (other table), not 30 (higher ID)
        {kOwnTable, 0, 0},  // chair 0 is taken only at another table
        {kOwnTable, 2, 0},
        {9, 1, 10},
        {9, 0, 40},
    };
    for (const Case& c : cases) {
        // The lookup takes the table from UserInfo at the moment of the call: the same chair 1
        // gives user 20 at table 4 and user 10 at table 9.
        UserInfo::instance()->m_wTableID = c.ownTable;
        const LordPlayerInfoPtr found = data.getPlayerInfoBySeatId(c.chair);
        // A null result is turned into 0, which no user in this test has as an ID.
        const std::uint32_t user = found ? found->m_userHead.dwUserID : 0;
        EXPECT_EQ(user, c.expectedUser) << "table " << c.ownTable << " chair " << c.chair;
    }
}

TEST_F(LordDataTest, RemovedRecordStaysValidForItsHolderAndIsFreedAfter)
{
    {
        auto record = player(7, kOwnTable, 2);
        record->m_strNickName = "牌友";
        // Moving the pointer in leaves the store as the only owner, so the counts below are not
        // disturbed by a forgotten local.
        ASSERT_TRUE(data.setPlayerInfo(7, std::move(record)));
    }
    // The scene is showing the player when the leave arrives.
    LordPlayerInfoPtr shown = data.getPlayerInfoBySeatId(2);
    ASSERT_NE(shown, nullptr);
    const std::weak_ptr<LordPlayerInfo> watch = shown;

    data.removePlayerInfo(7);
    // Both lookups have to miss at once, even though the record itself still exists.
    EXPECT_EQ(data.getPlayerInfo(7), nullptr);
    EXPECT_EQ(data.getPlayerInfoBySeatId(2), nullptr);

    // The scene finishes the leave with the record it holds.
    EXPECT_FALSE(watch.expired());
    EXPECT_EQ(shown->m_strNickName, "牌友");
    EXPECT_EQ(value(shown->m_userHead.wChairID), 2);
    // The record is still writable, because the holder shares the object itself and not a copy of
    // it.
    shown->setUserNewScore(1200);
    EXPECT_EQ(shown->getUserNewScore(), 1200);

    // With the store's share already gone, this drops the last one and the record must be freed.
    shown.reset();
    EXPECT_TRUE(watch.expired());
}

TEST_F(LordDataTest, RemovedRecordIsHandedBackAndFreedWhenNobodyHoldsIt)
{
    ASSERT_TRUE(data.setPlayerInfo(7, player(7, kOwnTable, 0)));
    // The shared pointer returned here is a temporary that ends with the statement, so the store
    // alone owns the record afterwards.
    std::weak_ptr<LordPlayerInfo> watch = data.getPlayerInfo(7);

    // Ownership passes from the store to the caller, which is why the record is still readable
    // here and gone after the reset.
    LordPlayerInfoPtr removed = data.removePlayerInfo(7);
    ASSERT_NE(removed, nullptr);
    EXPECT_EQ(value(removed->m_userHead.dwUserID), 7u);
    removed.reset();
    EXPECT_TRUE(watch.expired());

    // Ignoring the record handed back frees it at once.
    ASSERT_TRUE(data.setPlayerInfo(8, player(8, kOwnTable, 1)));
    watch = data.getPlayerInfo(8);
    // The returned pointer is a temporary; it ends with this statement and takes the record with
    // it.
    data.removePlayerInfo(8);
    EXPECT_TRUE(watch.expired());
}

TEST_F(LordDataTest, ResetFreesEveryRecordNobodyHolds)
{
    std::vector<std::weak_ptr<LordPlayerInfo>> watches;
    for (std::uint32_t user = 1; user <= 3; ++user) {
        // Users 1 to 3 take chairs 0 to 2.
        ASSERT_TRUE(data.setPlayerInfo(user, player(user, kOwnTable, static_cast<std::uint16_t>(user - 1))));
        watches.emplace_back(data.getPlayerInfo(user));
    }
    // User 2 gets an owner outside the store; that is watch 1, the one record expected to survive
    // the reset.
    LordPlayerInfoPtr shown = data.getPlayerInfo(2);

    data.resetPlayerInfo();
    EXPECT_TRUE(data.getPlayers().empty());
    EXPECT_TRUE(watches[0].expired());
    EXPECT_FALSE(watches[1].expired());
    EXPECT_TRUE(watches[2].expired());
    EXPECT_EQ(value(shown->m_userHead.dwUserID), 2u);

    shown.reset();
    EXPECT_TRUE(watches[1].expired());
}

TEST_F(LordDataTest, PlayerChurnLeavesNoLeak)
{
#if defined(LORD_TEST_LEAK_CHECK)
    // Players come and go the way a table sees them: enter, leave while shown, enter twice,
    // then the table is left.
    for (std::uint32_t user = 100; user < 160; ++user) {
        // Sixty users, 100 to 159, spread over chairs 0 to 2 by the remainder: user 100 sits on
        // chair 1.
        ASSERT_TRUE(data.setPlayerInfo(user, player(user, kOwnTable, static_cast<std::uint16_t>(user % 3))));
        // The second record for the same user is refused and has to be freed on the spot.
        data.setPlayerInfo(user, player(user, kOwnTable, 0));
    }
    {
        // User 101 is among the thirty removed below, so its record outlives its entry until this
        // block ends.
        LordPlayerInfoPtr shown = data.getPlayerInfo(101);
        for (std::uint32_t user = 100; user < 130; ++user) {
            data.removePlayerInfo(user);
        }
        EXPECT_EQ(value(shown->m_userHead.dwUserID), 101u);
    }
    // Users 130 to 159 are still stored here and are released together.
    data.resetPlayerInfo();
    // The recoverable check returns 0 when it finds no leaked memory and lets the process carry
    // on, so the result can be an ordinary expectation.
    EXPECT_EQ(__lsan_do_recoverable_leak_check(), 0);
#else
    GTEST_SKIP() << "built without the leak checker";
#endif
}

// ---- player record ----

TEST(LordPlayerInfoTest, NewRecordIsEmpty)
{
    // Being const, the record can be read only through members that do not change it.
    const LordPlayerInfo record;
    EXPECT_TRUE(record.m_strNickName.empty());
    EXPECT_EQ(record.getUserNewScore(), 0);
    EXPECT_EQ(record.m_lPreviousScore, 0);
    EXPECT_EQ(record.m_lScoreChange, 0);
    EXPECT_EQ(record.m_dwCustomFaceID, 0u);
    EXPECT_EQ(value(record.m_userHead.dwUserID), 0u);
    EXPECT_EQ(value(record.m_userHead.lScore), 0);
}

TEST(LordPlayerInfoTest, ScoreUpdateKeepsThePreviousScoreAndTheDistance)
{
    constexpr std::int64_t kMin = std::numeric_limits<std::int64_t>::min();
    constexpr std::int64_t kMax = std::numeric_limits<std::int64_t>::max();
    struct Case {
        std::int64_t before;
        std::int64_t after;
        std::int64_t change;
    };
    // The change is a distance without a sign: 100 to 250 and 250 to 100 both give 150. From -1 to
    // the maximum is 2^63, one more than a signed 64-bit value can hold, so it stays at the
    // maximum; from 0 the distance fits exactly.
    const std::vector<Case> cases = {
        {100, 250, 150},
        {250, 100, 150},
        {-50, 30, 80},
        {30, -50, 80},
        {400, 400, 0},
        // A distance past the s64 range is held at the maximum instead of overflowing.
        {kMin, kMax, kMax},
        {kMax, kMin, kMax},
        {kMin, 0, kMax},
        {-1, kMax, kMax},
        {0, kMax, kMax},
    };
    for (const Case& c : cases) {
        // A fresh record per case keeps the previous score of one case out of the next.
        LordPlayerInfo record;
        // The old score is read from the head, so it has to be there before the update overwrites
        // it.
        record.m_userHead.lScore = c.before;
        tagMobileUserScore score{};
        score.lScore = c.after;
        record.setUserScoreInfo(score);
        EXPECT_EQ(record.m_lPreviousScore, c.before) << c.before << " -> " << c.after;
        EXPECT_EQ(record.m_lScoreChange, c.change) << c.before << " -> " << c.after;
        EXPECT_EQ(value(record.m_userHead.lScore), c.after) << c.before << " -> " << c.after;
    }
}

TEST(LordPlayerInfoTest, ScoreUpdateMovesTheCountersAndNothingElse)
{
    LordPlayerInfo record;
    record.m_userHead.dwUserID = 42;
    record.m_userHead.wChairID = 2;
    // Markers in fields that the update must leave alone; a copy that ran over its target would
    // change one of them.
    record.m_userHead.dwUnread29 = 0xAAAA;
    record.m_userHead.dwClientAddr = 0x0100007F;
    record.m_userHead.lScore = 10;
    record.setUserNewScore(1000);

    // The second value, 0xBBBB, differs from the 0xAAAA in the head so that copying it into
    // dwUnread29 would be noticed.
    tagMobileUserScore score{25, 0xBBBB, {11, 22, 33, 44}};
    record.setUserScoreInfo(score);

    // The packed fields are copied into a plain array first, which allows one comparison for all
    // five.
    const std::array<std::uint32_t, 5> counters{record.m_userHead.dwCounter[0], record.m_userHead.dwCounter[1],
                                                record.m_userHead.dwCounter[2], record.m_userHead.dwCounter[3],
                                                record.m_userHead.dwCounter[4]};
    // Four counters arrive and five are stored: 11, 22 and 33 go to positions 1 to 3, and 44 goes
    // to both position 0 and position 4.
    EXPECT_EQ(counters, (std::array<std::uint32_t, 5>{44, 11, 22, 33, 44}));
    EXPECT_EQ(value(record.m_userHead.dwUserID), 42u);
    EXPECT_EQ(value(record.m_userHead.wChairID), 2);
    EXPECT_EQ(value(record.m_userHead.dwUnread29), 0xAAAAu);
    EXPECT_EQ(value(record.m_userHead.dwClientAddr), 0x0100007Fu);
    // The new score is kept apart from the score in the head, so moving that one from 10 to 25
    // leaves the 1000 as it was.
    EXPECT_EQ(record.getUserNewScore(), 1000);

    // A second update measures from the first one's score.
    score.lScore = 5;
    record.setUserScoreInfo(score);
    // The previous score is now 25, not the original 10, and the distance from 25 to 5 is 20.
    EXPECT_EQ(record.m_lPreviousScore, 25);
    EXPECT_EQ(record.m_lScoreChange, 20);
}

} // namespace
