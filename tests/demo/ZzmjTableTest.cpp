// The demo's Hua Shui mahjong table on its own, with the table's seats and messages recorded:
// rounds of four bots played out under many deals, each checked by replaying the messages; a
// person's discard and answer are waited for; the win rule on its own.

#include "demo/ZzmjTable.h"

#include "RecordingTable.h"

#include "core/RoomRecords.h"
#include "zzmj/GameRecords.h"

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

// A private table opened for two rounds: the bots make themselves ready for the second, and after
// it every player's final record goes to the table with the running score as its total and
// counters that agree with the rounds' ends.
TEST(ZzmjTable, TheLastRoundOfAPrivateTableSendsEveryPlayersFinalRecord)
{
    demo::ZzmjTable::setThinkTime(0.1);
    demo::ZzmjTable game(5);
    RecordingTable table({true, true, true, true}, 2);
    double now = 0;
    game.onAllReady(table);
    auto count = [&](std::uint16_t main, std::uint16_t sub) {
        return std::count_if(table.sent.begin(), table.sent.end(),
                             [&](const Sent& s) { return s.message.mainId == main && s.message.subId == sub; });
    };
    ASSERT_TRUE(tickUntil(game, table, now, [&] { return count(ROOM_MAIN_GAME, zzmj::MJ_GAME_END) == 2; }));
    ASSERT_TRUE(tickUntil(game, table, now, [&] { return count(ROOM_NEW_TABLE_OFF.mainId, ROOM_NEW_TABLE_OFF.subId) == 4; }));
    EXPECT_EQ(table.currentGame(), 2);
    for (int i = 0; i < 100; ++i) {
        now += 0.1;
        game.onTick(table, now);
    }
    EXPECT_FALSE(game.inHand()) << "no third round";

    int wins = 0;
    int selfDrawn = 0;
    for (const Sent& s : table.sent) {
        if (!isGame(s.message, zzmj::MJ_GAME_END)) {
            continue;
        }
        const auto end = read<zzmj::CMD_S_GameEnd>(s.message);
        for (int chair = 0; chair < 4; ++chair) {
            if (end.dwChiHuKind[chair] != 0) {
                ++wins;
                selfDrawn += end.wProvideUser == chair ? 1 : 0;
            }
        }
    }
    std::uint32_t zimo = 0;
    std::uint32_t jiepao = 0;
    std::uint32_t dianpao = 0;
    for (const Sent& s : table.sent) {
        if (s.message.mainId != ROOM_NEW_TABLE_OFF.mainId || s.message.subId != ROOM_NEW_TABLE_OFF.subId) {
            continue;
        }
        const auto off = read<RoomNewTableOffRecord>(s.message);
        const int chair = static_cast<int>(off.dwUserID - 1000);
        ASSERT_GE(chair, 0);
        ASSERT_LT(chair, 4);
        EXPECT_EQ(static_cast<std::int64_t>(off.lTotalScore), table.score(chair));
        zimo += off.zimo;
        jiepao += off.jiepao;
        dianpao += off.dianpao;
    }
    EXPECT_EQ(static_cast<int>(zimo), selfDrawn);
    EXPECT_EQ(static_cast<int>(zimo + jiepao), wins);
    EXPECT_EQ(jiepao, dianpao) << "every win on a discard has its discarder";
}

// A person who never touches anything: when his clock and two seconds more have run out the table
// lets his drawn tile go and passes his offers; after two such turns in a row it tells the table
// he is trustee and from then on plays for him at once, until the round ends; the private table
// reaches its final settlement (his client readies him on its own countdown between rounds).
TEST(ZzmjTable, APersonWhoNeverMovesIsPlayedForAndMadeTrusteeUntilThePrivateTableEnds)
{
    demo::ZzmjTable::setThinkTime(0.1);
    demo::ZzmjTable game(8);
    RecordingTable table({false, true, true, true}, 2);
    ASSERT_TRUE(demotest::playUntilTheTableEnds(game, table, demotest::readiesOnItsOwn(game, table, 0)));
    const auto rounds = demotest::splitHands(table.sent, zzmj::MJ_GAME_START, zzmj::MJ_GAME_END);
    ASSERT_EQ(rounds.size(), 2u);
    for (const auto& round : rounds) {
        constexpr double kClock = 10; // the client's turn clock at this table
        bool trustee = false;
        bool marked = false;
        bool offerPending = false; // an offer to him that nothing has answered yet
        int slow = 0;
        zzmj::Tile drawn = 0;
        double turnAt = 0;
        for (const Sent& s : round) {
            if (isGame(s.message, zzmj::MJ_SEND_CARD) && s.chair == 0) {
                const auto draw = read<zzmj::MjSendCardRecord>(s.message);
                drawn = draw.wCurrentUser == 0 ? draw.cbCardData : 0;
                turnAt = s.at;
            } else if (isGame(s.message, zzmj::MJ_OPERATE_RESULT) && s.chair == -1) {
                const auto result = read<zzmj::CMD_S_OperateResult>(s.message);
                EXPECT_NE(result.wOperateUser, 0) << "no offer is taken for him";
                turnAt = s.at;
            } else if (isGame(s.message, zzmj::MJ_OPERATE_NOTIFY) && s.chair == 0 && !trustee) {
                ++slow; // an offer he lets run out
                offerPending = true;
            } else if (isGame(s.message, zzmj::MJ_TRUSTEE)) {
                const auto mark = read<zzmj::MjTrusteeRecord>(s.message);
                EXPECT_EQ(mark.wChairID, 0);
                EXPECT_EQ(mark.bTrustee, 1);
                // Told as the second turn runs out, before the table plays it for him: a discard
                // still to come, or the offer that has just run out.
                if (offerPending) {
                    EXPECT_EQ(slow, demo::TurnTimer::kTakeOverAfter) << "trustee after two turns run out in a row";
                    trustee = true;
                } else {
                    EXPECT_EQ(slow + 1, demo::TurnTimer::kTakeOverAfter) << "trustee after two turns run out in a row";
                    marked = true;
                }
            } else if (isGame(s.message, zzmj::MJ_OUT_CARD) && s.chair == -1) {
                const auto out = read<zzmj::MjOutCardRecord>(s.message);
                offerPending = false;
                if (out.wOutCardUser != 0) {
                    drawn = 0;
                    continue;
                }
                if (drawn != 0) {
                    EXPECT_EQ(out.cbOutCardData, drawn) << "his drawn tile goes";
                }
                if (!trustee) {
                    ++slow;
                    EXPECT_GE(s.at - turnAt, kClock + demo::TurnTimer::kGrace - 1e-6)
                        << "his tile went before his clock ran out";
                    trustee = marked;
                } else {
                    EXPECT_LT(s.at - turnAt, 1.0) << "a trustee's tile goes at once";
                }
                drawn = 0;
            }
        }
    }
}

} // namespace
