// The shared table-list model and winner rule: counts stay within the chairs whatever statuses
// arrive, a sit for a seated user moves nothing, the choices of quick enter and of a new room,
// and the cap that keeps the widget tags of a list apart.

#include "table/FinalSettlement.h"
#include "table/TableList.h"

#include <gtest/gtest.h>

namespace {

using table::TableListModel;

constexpr std::uint8_t kIdle = 1;
constexpr std::uint8_t kSeated = 2;
constexpr std::uint8_t kWatching = 4;
constexpr std::uint8_t kPlaying = 5;
constexpr std::uint8_t kOffline = 6;

TEST(TableListModel, CountsStayWithinTheChairsWhateverArrives)
{
    TableListModel model;
    model.reset(4, 3);
    EXPECT_FALSE(model.applyStatus(9, 0, 0, kIdle, 0)) << "a leave of an unknown user changes nothing";
    ASSERT_TRUE(model.applyStatus(1, 0, 0, kSeated, 10));
    ASSERT_TRUE(model.applyStatus(2, 0, 1, kPlaying, 11));
    ASSERT_TRUE(model.applyStatus(3, 0, 2, kSeated, 12));
    EXPECT_EQ(model.find(0)->count, 3);
    EXPECT_FALSE(model.applyStatus(4, 0, 2, kSeated, 13)) << "no fourth sitter on a taken chair";
    EXPECT_EQ(model.find(0)->count, 3);
    EXPECT_FALSE(model.applyStatus(1, 1, 0, kSeated, 10)) << "a seated user does not move without a leave";
    EXPECT_EQ(model.seatOf(1)->table, 0);
    EXPECT_FALSE(model.applyStatus(1, 0, 0, kOffline, 10));
    for (std::uint32_t user : {1u, 2u, 3u, 1u}) {
        model.applyStatus(user, 0, 0, kWatching, 0);
    }
    EXPECT_EQ(model.find(0)->count, 0);
    EXPECT_FALSE(model.applyStatus(5, 0xFFFF, 0, kSeated, 0));
    EXPECT_FALSE(model.applyStatus(5, 9, 0, kSeated, 0)) << "no such table";
    EXPECT_FALSE(model.applyStatus(5, 0, 3, kSeated, 0)) << "no such chair";
}

TEST(TableListModel, QuickEnterAndNewRoomChoices)
{
    TableListModel model;
    model.reset(3, 3);
    model.setStatus(0, false, true);
    model.applyStatus(1, 1, 0, kSeated, 0);
    EXPECT_EQ(model.quickChoice(), (std::pair<std::uint16_t, std::uint16_t>{1, 1}));
    EXPECT_EQ(model.emptyChoice(), (std::pair<std::uint16_t, std::uint16_t>{2, 0}));
    model.applyStatus(2, 2, 1, kSeated, 0);
    EXPECT_FALSE(model.emptyChoice());
}

TEST(TableListModel, TheTableCountIsCappedSoThatTagsStayApart)
{
    TableListModel model;
    model.reset(999, 3);
    EXPECT_EQ(model.count(), TableListModel::kMaxTables);
    // The last chair tag of the capped list is still below the first figure tag.
    EXPECT_LT(2000 + 3 * (model.count() - 1) + 2, 3000);
}

TEST(FinalSettlement, TheWinnerIsTheFirstHighestTotalAboveZero)
{
    struct Case {
        std::vector<std::int64_t> totals;
        int winner;
    };
    const Case cases[] = {{{0, -5, 0}, -1}, {{3, 7, 7}, 1}, {{-1, 5'000'000'000LL, 4}, 1}, {{0, 0, 1}, 2}};
    for (const Case& c : cases) {
        EXPECT_EQ(table::FinalSettlement::winnerOf(c.totals), c.winner);
    }
}

} // namespace
