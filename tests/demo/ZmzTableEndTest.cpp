// The demo's Pao De Kuai table at the end of a private table: after the last hand every seat's
// final record goes out with its running total, and a table that is over deals no more.
#include "RecordingTable.h"

#include "demo/ZmzTable.h"

#include "core/RoomRecords.h"

#include <gtest/gtest.h>

namespace {

using demotest::playUntilHandEnds;
using demotest::read;
using demotest::RecordingTable;

TEST(ZmzTableEnd, TheLastHandSendsEveryFinalRecordAndTheTableDealsNoMore)
{
    demo::ZmzTable game(11);
    RecordingTable table({true, true, true}, 1);
    double now = 100;
    game.onTick(table, now);
    game.onAllReady(table);
    ASSERT_TRUE(playUntilHandEnds(game, table, now));
    std::vector<RoomNewTableOffRecord> finals;
    for (const demotest::Sent& s : table.sent) {
        if (s.message.mainId == ROOM_NEW_TABLE_OFF.mainId && s.message.subId == ROOM_NEW_TABLE_OFF.subId) {
            EXPECT_EQ(s.chair, -1) << "to everybody";
            finals.push_back(read<RoomNewTableOffRecord>(s.message));
        }
    }
    ASSERT_EQ(finals.size(), 3u);
    for (int chair = 0; chair < 3; ++chair) {
        EXPECT_EQ(finals[static_cast<std::size_t>(chair)].dwUserID, table.seats()[static_cast<std::size_t>(chair)].userID);
        const std::int64_t total = finals[static_cast<std::size_t>(chair)].lTotalScore;
        EXPECT_EQ(total, table.score(chair));
    }

    const std::size_t before = table.sent.size();
    game.onAllReady(table);
    for (int tick = 0; tick < 50; ++tick) {
        game.onTick(table, now += 0.1);
    }
    EXPECT_FALSE(game.inHand());
    EXPECT_EQ(table.sent.size(), before);
}

} // namespace
