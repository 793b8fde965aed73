// The demo's Zha Jin Hua table on its own, with the table's seats and messages recorded: hands of
// five bots played out under many deals, the pot always going to one player and the scores
// adding up; a person's turn waits for him, his bets are checked, and his look shows him his
// cards alone; a re-entry mid-hand gets the hand's state.
#include "demo/ZjhTable.h"

#include "RecordingTable.h"

#include "wrzjh/GameLogic.h"
#include "wrzjh/GameRecords.h"

#include <gtest/gtest.h>

#include <numeric>

namespace {

using demotest::isGame;
using demotest::read;
using demotest::RecordingTable;
using testsupport::StandInReply;

// Ticks of a tenth of a second until a hand ends; false when it never does.
bool playOut(demo::ZjhTable& game, RecordingTable& table, double& now, int maxTicks = 5000)
{
    const std::size_t before = table.sent.size();
    for (int i = 0; i < maxTicks; ++i) {
        now += 0.1;
        game.onTick(table, now);
        for (std::size_t k = before; k < table.sent.size(); ++k) {
            if (isGame(table.sent[k].message, wrzjh::SUB_S_GAME_END)) {
                return true;
            }
        }
    }
    return false;
}

std::vector<std::uint8_t> bytesOf(const wrzjh::MSG_C_AddScore& r)
{
    std::vector<std::uint8_t> out(sizeof r);
    std::memcpy(out.data(), &r, sizeof r);
    return out;
}

TEST(ZjhTable, BotsPlayWholeHandsWhoseScoresAddUp)
{
    for (unsigned seed = 1; seed <= 40; ++seed) {
        demo::ZjhTable game(seed);
        RecordingTable table(std::vector<bool>(5, true));
        double now = 0;
        game.onAllReady(table);
        ASSERT_TRUE(playOut(game, table, now)) << "seed " << seed;
        const auto end = read<wrzjh::MSG_S_GameEnd>(table.sent.back().message);
        std::int64_t sum = 0;
        int winners = 0;
        for (int c = 0; c < 5; ++c) {
            const std::int64_t result = end.lGameScore[c];
            sum += result;
            winners += result > 0 ? 1 : 0;
            EXPECT_EQ(table.score(c), 1000 + result);
        }
        EXPECT_EQ(sum, 0) << "seed " << seed;
        EXPECT_EQ(winners, 1) << "seed " << seed;
        // Every bet is the stake or more, in whole stakes; the table is ready for another hand.
        for (const auto& s : table.sent) {
            if (isGame(s.message, wrzjh::SUB_S_ADD_SCORE)) {
                const auto bet = read<wrzjh::MSG_S_AddScore>(s.message);
                EXPECT_EQ(bet.lAddScoreCount % demo::ZjhTable::kCell, 0);
            }
        }
        EXPECT_FALSE(game.inHand());
        now += 3;
        game.onTick(table, now);
        EXPECT_TRUE(game.inHand()) << "the bots are ready again and the next hand starts";
    }
}

TEST(ZjhTable, APersonsTurnWaitsAndHisBetsAreChecked)
{
    // The person at chair 1 acts first after the banker at chair 0.
    demo::ZjhTable game(3);
    RecordingTable table({true, false, true, true, true});
    game.onAllReady(table);
    ASSERT_EQ(game.turn(), 1);
    double now = 0;
    for (int i = 0; i < 100; ++i) {
        game.onTick(table, now += 0.1);
    }
    EXPECT_EQ(game.turn(), 1) << "nobody acts for the person";

    // Looking: his cards go to him alone.
    const std::size_t before = table.sent.size();
    game.onGameMessage(table, 1, wrzjh::SUB_C_LOOK_CARD, {});
    ASSERT_EQ(table.sent.size(), before + 1);
    EXPECT_EQ(table.sent.back().chair, 1);
    const auto look = read<wrzjh::MSG_S_LookCard>(table.sent.back().message);
    EXPECT_TRUE(std::equal(game.hand(1).begin(), game.hand(1).end(), look.cbCardData));

    // Bets the table does not allow change nothing: below the looked stake, not whole stakes.
    for (std::int64_t amount : {10, 7, 0, -20, 2000}) {
        wrzjh::MSG_C_AddScore bad{};
        bad.lScore = amount;
        game.onGameMessage(table, 1, wrzjh::SUB_C_ADD_SCORE, bytesOf(bad));
        EXPECT_EQ(game.turn(), 1) << amount;
    }
    // A short record and a bet out of turn are ignored too.
    game.onGameMessage(table, 1, wrzjh::SUB_C_ADD_SCORE, {1, 2});
    wrzjh::MSG_C_AddScore follow{};
    follow.lScore = 20;
    game.onGameMessage(table, 2, wrzjh::SUB_C_ADD_SCORE, bytesOf(follow));
    EXPECT_EQ(game.turn(), 1);
    // The looked follow goes, and the next player is on.
    game.onGameMessage(table, 1, wrzjh::SUB_C_ADD_SCORE, bytesOf(follow));
    EXPECT_EQ(game.turn(), 2);
    const auto bet = read<wrzjh::MSG_S_AddScore>(table.sent.back().message);
    EXPECT_EQ(static_cast<int>(bet.wAddScoreUser), 1);
    EXPECT_EQ(static_cast<int>(bet.wCurrentUser), 2);
    EXPECT_EQ(static_cast<long long>(bet.lAddScoreCount), 20);

    // A person back at the table mid-hand gets the hand's state, his looked cards with it.
    table.sent.clear();
    game.onRejoin(table, 1);
    ASSERT_EQ(table.sent.size(), 2u);
    const auto scene = read<wrzjh::MSG_S_StatusPlay>(table.sent.back().message);
    EXPECT_EQ(static_cast<int>(scene.wCurrentUser), 2);
    EXPECT_EQ(static_cast<int>(scene.cbLooked[1]), 1);
    EXPECT_TRUE(std::equal(game.hand(1).begin(), game.hand(1).end(), scene.cbHandCardData));
}

TEST(ZjhTable, BotsBetByTheirHandsKind)
{
    using demo::ZjhTable;
    EXPECT_EQ(ZjhTable::botChoice(wrzjh::CT_BAO_ZI, 1, 0), 2) << "three of a kind raises";
    EXPECT_EQ(ZjhTable::botChoice(wrzjh::CT_JIN_HUA, 5, 0), 3) << "a flush compares late";
    EXPECT_EQ(ZjhTable::botChoice(wrzjh::CT_DOUBLE, 1, 0), 1) << "a pair follows before the compare round";
    EXPECT_EQ(ZjhTable::botChoice(wrzjh::CT_SINGLE, 1, 1), 1);
    EXPECT_EQ(ZjhTable::botChoice(wrzjh::CT_SINGLE, 4, 1), 0) << "a high card gives up later";
}

TEST(ZjhTable, TheLastHandEndsThePrivateTableWithEverySeatsFinalRecord)
{
    demo::ZjhTable game(3);
    RecordingTable table(std::vector<bool>(5, true), 2);
    double now = 0;
    const auto finals = [&table] {
        std::vector<RoomNewTableOffRecord> out;
        for (const demotest::Sent& s : table.sent) {
            if (s.message.mainId == ROOM_NEW_TABLE_OFF.mainId && s.message.subId == ROOM_NEW_TABLE_OFF.subId) {
                out.push_back(read<RoomNewTableOffRecord>(s.message));
            }
        }
        return out;
    };
    game.onAllReady(table);
    ASSERT_TRUE(playOut(game, table, now));
    EXPECT_TRUE(finals().empty()) << "not after the first of two hands";
    game.onAllReady(table);
    ASSERT_TRUE(playOut(game, table, now));
    const std::vector<RoomNewTableOffRecord> records = finals();
    ASSERT_EQ(records.size(), 5u);
    std::uint32_t wins = 0;
    for (int c = 0; c < 5; ++c) {
        const RoomNewTableOffRecord& r = records[static_cast<std::size_t>(c)];
        EXPECT_EQ(r.dwUserID, table.seats()[static_cast<std::size_t>(c)].userID);
        const std::int64_t total = r.lTotalScore;
        EXPECT_EQ(total, table.score(c));
        EXPECT_LE(r.dwLinWinCount, r.dwWinCount);
        wins += r.dwWinCount;
    }
    EXPECT_EQ(wins, 2u) << "one winner a hand";
    // A table that is over deals no more.
    const std::size_t after = table.sent.size();
    game.onAllReady(table);
    EXPECT_EQ(table.sent.size(), after);
}

} // namespace

namespace {

// A person who never touches anything, not even continue on the round result: when his clock
// and two seconds more have run out he gives up the hand, the table readies him when the bots
// have long been ready, and the private table reaches its final settlement.
TEST(ZjhTable, APersonWhoNeverMovesGivesUpEachHandUntilThePrivateTableEnds)
{
    demo::ZjhTable game(3);
    RecordingTable table({false, true, true, true, true}, 3);
    ASSERT_TRUE(demotest::playUntilTheTableEnds(game, table, [] {}));
    EXPECT_EQ(table.currentGame(), 3);
    std::int64_t total = 0;
    int givenUp = 0;
    for (std::size_t i = 1; i < table.sent.size(); ++i) {
        const auto& s = table.sent[i];
        if (isGame(s.message, wrzjh::SUB_S_GIVE_UP) && read<std::uint16_t>(s.message) == 0) {
            ++givenUp;
            EXPECT_GE(s.at - table.sent[i - 1].at, demo::ZjhTable::kTurnTime + demo::TurnTimer::kGrace - 1e-6)
                << "he gave up before his clock ran out";
        } else if (isGame(s.message, wrzjh::SUB_S_GAME_END)) {
            const auto end = read<wrzjh::MSG_S_GameEnd>(s.message);
            std::int64_t sum = 0;
            for (int c = 0; c < 5; ++c) {
                sum += end.lGameScore[c];
            }
            EXPECT_EQ(sum, 0);
            total += end.lGameScore[0];
        } else if (isGame(s.message, wrzjh::SUB_S_ADD_SCORE)) {
            const auto bet = read<wrzjh::MSG_S_AddScore>(s.message);
            const std::int64_t amount = bet.lAddScoreCount;
            if (bet.wAddScoreUser == 0) {
                EXPECT_EQ(amount, 0) << "nothing is bet for him: his turn only passes on";
            }
        }
    }
    EXPECT_GE(givenUp, 1);
    EXPECT_EQ(table.score(0), 1000 + total);
}

} // namespace
