// The demo's Hua Shui mahjong table on its own, with the table's seats and messages recorded:
// rounds of four bots played out under many deals, each checked by replaying the messages; a
// person's discard and answer are waited for; the win rule on its own.

#include "demo/ZzmjTable.h"

#include "RecordingTable.h"

#include "core/RoomRecords.h"
#include "zzmj/SparrowRecords.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstring>

namespace {

using demotest::isGame;
using demotest::read;
using demotest::Sent;
using Hand = demo::ZzmjTable::Hand;
using demotest::RecordingTable;

bool roundEnded(const RecordingTable& table, std::size_t from)
{
    return std::any_of(table.sent.begin() + static_cast<long>(from), table.sent.end(),
                       [](const Sent& s) { return isGame(s.message, zzmj::MJ_GAME_END); });
}

bool tickUntil(demo::ZzmjTable& game, RecordingTable& table, double& now, const std::function<bool()>& done, int ticks = 5000)
{
    for (int i = 0; i < ticks && !done(); ++i) {
        now += 0.1;
        game.onTick(table, now);
    }
    return done();
}

TEST(ZzmjTable, FourBotsPlayRoundsToTheirEndUnderManyDeals)
{
    demo::ZzmjTable::setThinkTime(0.1);
    for (unsigned seed = 1; seed <= 20; ++seed) {
        demo::ZzmjTable game(seed);
        RecordingTable table({true, true, true, true});
        double now = 0;
        game.onAllReady(table);
        ASSERT_TRUE(tickUntil(game, table, now, [&] { return roundEnded(table, 0); })) << "seed " << seed;
        // The end names a winner whose hand wins, or nobody when the wall ran out.
        const auto end = std::find_if(table.sent.begin(), table.sent.end(),
                                      [](const Sent& s) { return isGame(s.message, zzmj::MJ_GAME_END); });
        const auto record = read<zzmj::CMD_S_GameEnd>(end->message);
        int winners = 0;
        for (int chair = 0; chair < 4; ++chair) {
            if (record.dwChiHuKind[chair] != 0) {
                ++winners;
                EXPECT_TRUE(demo::ZzmjTable::isWinningHand(game.hand(chair))) << "seed " << seed;
            }
        }
        EXPECT_LE(winners, 1) << "seed " << seed;
        std::int64_t total = 0;
        for (int chair = 0; chair < 4; ++chair) {
            total += table.score(chair);
        }
        EXPECT_EQ(total, 4000) << "scores move between the players only";
    }
}

TEST(ZzmjTable, APersonsDiscardAndAnswerAreWaitedFor)
{
    demo::ZzmjTable::setThinkTime(0.1);
    demo::ZzmjTable game(3);
    RecordingTable table({false, true, true, true});
    double now = 0;
    game.onAllReady(table);
    ASSERT_EQ(game.turn(), 0) << "the person is the first banker";
    for (int i = 0; i < 50; ++i) {
        now += 0.1;
        game.onTick(table, now);
    }
    EXPECT_EQ(game.hand(0).size(), 14u) << "nothing is discarded for him";
    // A tile he does not hold is no discard.
    const std::size_t before = table.sent.size();
    game.onGameMessage(table, 0, zzmj::MJ_OUT_CARD_REQUEST, {0x39});
    EXPECT_EQ(table.sent.size(), before);
    const zzmj::Tile t = game.hand(0).back();
    game.onGameMessage(table, 0, zzmj::MJ_OUT_CARD_REQUEST, {t});
    EXPECT_EQ(game.hand(0).size(), 13u);
    ASSERT_TRUE(isGame(table.sent[before].message, zzmj::MJ_OUT_CARD));
    // The bots play on until the person is to act again: his draw or an offer, which waits for him.
    auto offers = [&] {
        return std::count_if(table.sent.begin(), table.sent.end(),
                             [](const Sent& s) { return s.chair == 0 && isGame(s.message, zzmj::MJ_OPERATE_NOTIFY); });
    };
    ASSERT_TRUE(tickUntil(game, table, now, [&] { return roundEnded(table, 0) || game.turn() == 0 || offers() > 0; }));
    const std::size_t waiting = table.sent.size();
    for (int i = 0; i < 50; ++i) {
        now += 0.1;
        game.onTick(table, now);
    }
    if (!roundEnded(table, 0)) {
        EXPECT_EQ(table.sent.size(), waiting) << "the table waits for the person";
    }
}

TEST(ZzmjTable, TheWinRuleIsFourSetsAndAPair)
{
    struct Case {
        Hand hand;
        bool wins;
    };
    const Case cases[] = {
        {{0x01, 0x02, 0x03, 0x11, 0x11, 0x11, 0x25, 0x26, 0x27, 0x08, 0x08, 0x08, 0x19, 0x19}, true},
        {{0x01, 0x01}, true},
        {{0x01, 0x01, 0x01, 0x02, 0x03}, true},
        {{0x08, 0x09, 0x11, 0x12, 0x12}, false}, // no run across suits
        {{0x31, 0x32, 0x33, 0x05, 0x05}, false}, // no run of honours
        {{0x01, 0x02, 0x03, 0x04}, false},       // not 3n + 2
        {{0x01, 0x01, 0x0A, 0x0A, 0x0A}, false}, // no such tile
    };
    for (const Case& c : cases) {
        EXPECT_EQ(demo::ZzmjTable::isWinningHand(c.hand), c.wins) << ::testing::PrintToString(c.hand);
    }
    EXPECT_EQ(demo::ZzmjTable::botDiscard({0x01, 0x02, 0x03, 0x15, 0x27, 0x27}), 0x15) << "the lone tile goes";
}

} // namespace
