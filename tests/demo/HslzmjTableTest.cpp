// The demo's red-dragon-wild table on its own, with the table's seats and messages recorded:
// rounds of four bots played out under many deals, each winner's hand checked against the wild
// win rule, the red dragon never thrown away while another tile is left, and the rule itself.

#include "demo/HslzmjTable.h"

#include "RecordingTable.h"

#include "hslzmj/GameRecords.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace {

using demo::HslzmjTable;
using demotest::isGame;
using demotest::read;
using demotest::RecordingTable;
using demotest::Sent;
using Hand = HslzmjTable::Hand;

TEST(HslzmjTable, FourBotsPlayRoundsToTheirEndAndNeverThrowTheRedDragonFirst)
{
    HslzmjTable::setThinkTime(0.1);
    int won = 0;
    for (unsigned seed = 1; seed <= 20; ++seed) {
        HslzmjTable game(seed);
        RecordingTable table({true, true, true, true});
        double now = 0;
        game.onAllReady(table);
        auto ended = [&] {
            return std::any_of(table.sent.begin(), table.sent.end(), [](const Sent& s) { return isGame(s.message, hslzmj::SUB_S_GAME_END); });
        };
        for (int i = 0; i < 5000 && !ended(); ++i) {
            now += 0.1;
            game.onTick(table, now);
        }
        ASSERT_TRUE(ended()) << "seed " << seed;
        for (const Sent& s : table.sent) {
            if (isGame(s.message, hslzmj::SUB_S_OUT_CARD)) {
                EXPECT_NE(read<hslzmj::CMD_S_OutCard>(s.message).cbOutCardData, HslzmjTable::kRedDragon) << "seed " << seed;
            }
        }
        const auto end = std::find_if(table.sent.begin(), table.sent.end(), [](const Sent& s) { return isGame(s.message, hslzmj::SUB_S_GAME_END); });
        const auto record = read<hslzmj::CMD_S_GameEnd>(end->message);
        for (int chair = 0; chair < 4; ++chair) {
            if (record.dwChiHuKind[chair] != 0) {
                ++won;
                EXPECT_TRUE(HslzmjTable::isWinningHand(game.hand(chair), HslzmjTable::kRedDragon)) << "seed " << seed;
            }
        }
    }
    EXPECT_GT(won, 0) << "some deals are won";
}

TEST(HslzmjTable, EachRedDragonStandsForAnyMissingTile)
{
    struct Case {
        Hand hand;
        bool wins;
    };
    const Case cases[] = {
        {{0x01, 0x02, 0x35, 0x11, 0x11, 0x11, 0x25, 0x26, 0x27, 0x08, 0x08, 0x08, 0x19, 0x19}, true}, // the run's top
        {{0x01, 0x35, 0x03, 0x19, 0x19}, true},       // the run's middle
        {{0x09, 0x35, 0x35, 0x12, 0x12}, true},       // two wilds with a nine
        {{0x35, 0x35}, true},                         // the pair of wilds
        {{0x05, 0x35}, true},                         // a pair by one wild
        {{0x35, 0x35, 0x35, 0x35, 0x07}, true},       // three wilds as a set, one with the 7
        {{0x01, 0x02, 0x04, 0x35, 0x35}, true},       // 1 2 W and 4 W
        {{0x01, 0x04, 0x07, 0x35, 0x35}, false},      // two wilds cannot mend three gaps
        {{0x08, 0x09, 0x11, 0x35, 0x19}, false},      // no run across suits
    };
    for (const Case& c : cases) {
        EXPECT_EQ(HslzmjTable::isWinningHand(c.hand, HslzmjTable::kRedDragon), c.wins) << ::testing::PrintToString(c.hand);
        EXPECT_FALSE(HslzmjTable::isWinningHand(c.hand) && !c.wins);
    }
    EXPECT_EQ(HslzmjTable::botDiscard({0x01, 0x02, 0x03, 0x35}, HslzmjTable::kRedDragon), 0x03);
    EXPECT_EQ(HslzmjTable::botDiscard({0x35}, HslzmjTable::kRedDragon), 0x35) << "only when nothing else is left";
}

// A person who never touches anything at the red-dragon-wild table: his offers are passed and his
// tiles let go when his clock has run out, he is made trustee once per round after two such
// turns, and the private table reaches its final settlement.
TEST(HslzmjTable, APersonWhoNeverMovesIsPlayedForAndMadeTrusteeUntilThePrivateTableEnds)
{
    HslzmjTable::setThinkTime(0.1);
    HslzmjTable game(4);
    RecordingTable table({false, true, true, true}, 2);
    ASSERT_TRUE(demotest::playUntilTheTableEnds(game, table, demotest::readiesOnItsOwn(game, table, 0)));
    int marks = 0;
    int rounds = 0;
    for (const Sent& s : table.sent) {
        if (isGame(s.message, hslzmj::SUB_S_TRUSTEE)) {
            const auto mark = read<hslzmj::CMD_S_Trustee>(s.message);
            EXPECT_EQ(mark.wChairID, 0);
            EXPECT_EQ(mark.bTrustee, 1);
            ++marks;
        } else if (isGame(s.message, hslzmj::SUB_S_OPERATE_RESULT)) {
            EXPECT_NE(read<hslzmj::CMD_S_OperateResult>(s.message).wOperateUser, 0) << "no offer is taken for him";
        } else if (isGame(s.message, hslzmj::SUB_S_GAME_END) && s.chair == -1) {
            ++rounds;
            EXPECT_EQ(marks, rounds) << "trustee once in each round, which gives it back at its end";
        }
    }
    EXPECT_EQ(rounds, 2);
}

} // namespace
