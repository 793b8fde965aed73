// The demo's Dou Dizhu table on its own, with the table's seats and messages recorded: hands of
// three bots played out under many deals, each play checked against the game's rules by replaying
// the messages; a person's turn waits for him; a play that does not go never stops the table; the
// final settlement after the hands the table was opened for.
#include "RecordingTable.h"

#include "demo/DdzTable.h"

#include "RecordingTable.h"

#include "core/RoomRecords.h"
#include "ddz/CardPattern.h"
#include "ddz/GameRecords.h"
#include "ddz/LordUtil.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <atomic>
#include <cstring>
#include <optional>
#include <thread>

namespace {

using demotest::isGame;
using demotest::read;
using demotest::RecordingTable;
using demotest::Sent;
using testsupport::StandInReply;

// Ticks of a tenth of a second until the hand ends; false when it never does.
bool playOut(demo::DdzTable& game, RecordingTable& table, double& now, int maxTicks = 3000)
{
    std::size_t seen = 0;
    for (int i = 0; i < maxTicks; ++i) {
        now += 0.1;
        game.onTick(table, now);
        for (; seen < table.sent.size(); ++seen) {
            if (isGame(table.sent[seen].message, ddz::SUB_S_GAME_END)) {
                return true;
            }
        }
    }
    return false;
}

// A hand dealt at once to the ready table and played out; false when none was dealt or it never
// ended.
bool playBotHand(demo::DdzTable& game, RecordingTable& table)
{
    double now = 100;
    game.onTick(table, now);
    game.onAllReady(table);
    return game.inHand() && playOut(game, table, now);
}

// Replays the hand from the messages: every play comes from the player's hand and goes by the
// rules, nobody passes a lead, and the end names what is left in every hand.
void checkHand(const std::vector<Sent>& sent, unsigned seed)
{
    std::array<ddz::CardList, 3> hands;
    ddz::CardList last;
    int lastChair = -1;
    int landlord = -1;
    std::optional<ddz::CMD_S_GameConclude> end;
    for (const Sent& s : sent) {
        const StandInReply& m = s.message;
        if (isGame(m, ddz::SUB_S_GAME_START)) {
            const auto start = read<ddz::CMD_S_GameStart>(m);
            hands[s.chair].assign(start.cbCardData, start.cbCardData + ddz::kLordDealCards);
            last.clear();
        } else if (isGame(m, ddz::SUB_S_BANKER_INFO)) {
            const auto info = read<ddz::CMD_S_BankerInfo>(m);
            landlord = info.wBankerUser;
            hands[landlord].insert(hands[landlord].end(), info.cbBankerCard, info.cbBankerCard + 3);
        } else if (isGame(m, ddz::SUB_S_OUT_CARD)) {
            const auto out = read<ddz::CMD_S_OutCard>(m);
            const int chair = out.wOutCardUser;
            ddz::CardList cards(out.cbCardData, out.cbCardData + out.cbCardCount);
            ddz::CardList lastSorted = last;
            ddz::sortCards(lastSorted);
            const ddz::CardsInfo lastInfo = ddz::CardPattern::parseCards(lastSorted);
            const bool leads = last.empty() || lastChair == chair;
            EXPECT_TRUE(ddz::LordUtil::isValidTakeOutCards(cards, leads ? nullptr : &lastInfo)) << "seed " << seed;
            for (ddz::Card card : cards) {
                const auto it = std::find(hands[chair].begin(), hands[chair].end(), card);
                ASSERT_NE(it, hands[chair].end()) << "seed " << seed << ": chair " << chair << " played a card it lacks";
                hands[chair].erase(it);
            }
            last = cards;
            lastChair = chair;
        } else if (isGame(m, ddz::SUB_S_PASS_CARD)) {
            const auto p = read<ddz::CMD_S_PassCard>(m);
            EXPECT_FALSE(last.empty() || lastChair == static_cast<int>(p.wPassCardUser)) << "seed " << seed << ": a lead was passed";
            if (p.cbTurnOver != 0) {
                EXPECT_EQ(static_cast<int>(p.wCurrentUser), lastChair) << "seed " << seed;
                last.clear();
            }
        } else if (isGame(m, ddz::SUB_S_GAME_END)) {
            end = read<ddz::CMD_S_GameConclude>(m);
        }
    }
    ASSERT_TRUE(end.has_value()) << "seed " << seed;
    ASSERT_GE(landlord, 0);
    std::array<std::int64_t, 3> scores{};
    std::memcpy(scores.data(), end->lGameScore, sizeof scores);
    EXPECT_EQ(scores[0] + scores[1] + scores[2], 0) << "seed " << seed;
    EXPECT_EQ(scores[landlord], -2 * scores[(landlord + 1) % 3]) << "seed " << seed;
    const bool someoneOut = std::any_of(hands.begin(), hands.end(), [](const ddz::CardList& h) { return h.empty(); });
    EXPECT_TRUE(someoneOut) << "seed " << seed;
    for (int chair = 0; chair < 3; ++chair) {
        EXPECT_EQ(static_cast<std::size_t>(end->cbCardCount[chair]), hands[chair].size()) << "seed " << seed;
    }
}

TEST(DdzTable, BotsPlayWholeHandsByTheRulesUnderManyDeals)
{
    for (unsigned seed = 1; seed <= 40; ++seed) {
        demo::DdzTable game(seed);
        RecordingTable table({true, true, true});
        ASSERT_TRUE(playBotHand(game, table)) << "seed " << seed << ": the hand never ended";
        EXPECT_FALSE(game.inHand());
        checkHand(table.sent, seed);
        EXPECT_EQ(table.currentGame(), 1) << "seed " << seed;
        EXPECT_EQ(table.score(0) + table.score(1) + table.score(2), 3000) << "seed " << seed;
    }
}

TEST(DdzTable, APersonsTurnWaitsForHimAndAPlayThatDoesNotGoIsAPass)
{
    // Find a deal where the person at chair 0 bids first.
    for (unsigned seed = 1; seed < 200; ++seed) {
        demo::DdzTable game(seed);
        RecordingTable table({false, true, true});
        double now = 100;
        game.onTick(table, now);
        game.onAllReady(table);
        if (game.turn() != 0) {
            continue;
        }
        const std::size_t before = table.sent.size();
        for (int i = 0; i < 50; ++i) {
            game.onTick(table, now += 0.1);
        }
        EXPECT_EQ(table.sent.size(), before) << "nobody moves while the person thinks";
        // Back after a reconnection, he is told the game status and the scene to redraw.
        const auto rejoinStatus = [&] {
            game.onRejoin(table, 0);
            const Sent& status = table.sent[table.sent.size() - 2];
            EXPECT_EQ(status.chair, 0);
            EXPECT_EQ(table.sent.back().message.subId, ROOM_GAME_SCENE.subId);
            return static_cast<int>(read<RoomGameStatusRecord>(status.message).cbGameStatus);
        };
        EXPECT_EQ(rejoinStatus(), 100) << "calling";
        game.onGameMessage(table, 0, ddz::SUB_C_CALL_SCORE.subId, {3});
        ASSERT_EQ(game.landlord(), 0) << "a bid of 3 takes the landlord at once";
        EXPECT_EQ(game.hand(0).size(), 20u);
        EXPECT_EQ(rejoinStatus(), 102) << "playing";
        // He leads; then, following, he plays cards he does not hold: the table takes it as a pass.
        const ddz::Card lowest = game.hand(0).back();
        game.onGameMessage(table, 0, ddz::SUB_C_OUT_CARD.subId, {1, lowest});
        EXPECT_EQ(game.hand(0).size(), 19u);
        for (int i = 0; i < 50 && game.turn() != 0; ++i) {
            game.onTick(table, now += 0.1);
        }
        ASSERT_EQ(game.turn(), 0);
        if (!table.sent.empty() && isGame(table.sent.back().message, ddz::SUB_S_PASS_CARD) &&
            read<ddz::CMD_S_PassCard>(table.sent.back().message).cbTurnOver != 0) {
            GTEST_SKIP() << "both bots passed; the lead came back";
        }
        const std::size_t held = game.hand(0).size();
        game.onGameMessage(table, 0, ddz::SUB_C_OUT_CARD.subId, {1, lowest});
        EXPECT_EQ(game.hand(0).size(), held);
        ASSERT_TRUE(isGame(table.sent.back().message, ddz::SUB_S_PASS_CARD));
        EXPECT_EQ(static_cast<int>(read<ddz::CMD_S_PassCard>(table.sent.back().message).wPassCardUser), 0);
        return;
    }
    FAIL() << "no deal let chair 0 bid first";
}

TEST(DdzTable, TheLastHandEndsTheTableWithTheFinalSettlement)
{
    demo::DdzTable game(7);
    RecordingTable table({true, true, true}, 1);
    double now = 100;
    game.onTick(table, now);
    game.onAllReady(table);
    ASSERT_TRUE(playOut(game, table, now));
    const auto finals = std::count_if(table.sent.begin(), table.sent.end(), [](const Sent& s) {
        return s.message.mainId == ROOM_NEW_TABLE_OFF.mainId && s.message.subId == ROOM_NEW_TABLE_OFF.subId;
    });
    EXPECT_EQ(finals, 3);
    const auto record = read<RoomNewTableOffRecord>(table.sent.back().message);
    const std::int64_t total = record.lTotalScore;
    EXPECT_EQ(total, table.score(2));
    const std::size_t after = table.sent.size();
    game.onAllReady(table);
    for (int i = 0; i < 50; ++i) {
        game.onTick(table, now += 0.1);
    }
    EXPECT_FALSE(game.inHand());
    EXPECT_EQ(table.sent.size(), after) << "no hand after the last";
}

// A person who never touches anything: the table bids nothing for him, leads his lowest group and
// passes when he follows, each only after his clock and two seconds more, and the private table
// reaches its final settlement (his client readies him on its own countdown between hands).
TEST(DdzTable, APersonWhoNeverMovesIsPlayedForUntilThePrivateTableEnds)
{
    demo::DdzTable game(11);
    RecordingTable table({false, true, true}, 2);
    ASSERT_TRUE(demotest::playUntilTheTableEnds(game, table, demotest::readiesOnItsOwn(game, table, 0)));
    const auto hands = demotest::splitHands(table.sent, ddz::SUB_S_GAME_START, ddz::SUB_S_GAME_END);
    ASSERT_EQ(hands.size(), 2u);
    for (const auto& hand : hands) {
        checkHand(hand, 11);
    }
    int playedFor = 0;
    for (std::size_t i = 1; i < table.sent.size(); ++i) {
        const StandInReply& m = table.sent[i].message;
        int mover = -1;
        if (isGame(m, ddz::SUB_S_CALL_SCORE)) {
            const auto bid = read<ddz::CMD_S_CallScore>(m);
            mover = bid.wCallScoreUser;
            if (mover == 0) {
                EXPECT_EQ(bid.cbUserCallScore, 0) << "nothing is bid for him";
            }
        } else if (isGame(m, ddz::SUB_S_OUT_CARD)) {
            mover = read<ddz::CMD_S_OutCard>(m).wOutCardUser;
        } else if (isGame(m, ddz::SUB_S_PASS_CARD)) {
            mover = read<ddz::CMD_S_PassCard>(m).wPassCardUser;
        }
        if (mover == 0) {
            ++playedFor;
            EXPECT_GE(table.sent[i].at - table.sent[i - 1].at, demo::DdzTable::kOutTime + demo::TurnTimer::kGrace - 1e-6)
                << "his move came before his clock ran out";
        }
    }
    EXPECT_GT(playedFor, 2);
    // His leads are his lowest rank, whole.
    ddz::CardList hand = {0x4F, 0x0D, 0x1D, 0x05, 0x15, 0x25, 0x03};
    ddz::sortCards(hand);
    ddz::CardList lead = demo::DdzTable::lowestLead(hand);
    EXPECT_EQ(lead, (ddz::CardList{0x03}));
    hand.pop_back();
    lead = demo::DdzTable::lowestLead(hand);
    ASSERT_EQ(lead.size(), 4u) << "a triple takes the next card along";
    EXPECT_EQ(std::count_if(lead.begin(), lead.end(), [](ddz::Card c) { return ddz::getCardValue(c) == 5; }), 3);
    EXPECT_EQ(ddz::getCardValue(lead.back()), 13);
}

TEST(DdzTable, BotsBidByTheStrengthOfTheirHandsAndLeadTheirLongestStraight)
{
    const ddz::CardList strong = {0x4F, 0x4E, 0x02, 0x12, 0x22, 0x01, 0x0D, 0x0C, 0x0B, 0x0A, 0x09, 0x08, 0x07, 0x06, 0x05, 0x04, 0x03};
    const ddz::CardList weak = {0x0D, 0x1B, 0x0A, 0x19, 0x08, 0x17, 0x06, 0x15, 0x04, 0x13, 0x03, 0x2A, 0x38, 0x26, 0x24, 0x33, 0x35};
    EXPECT_EQ(demo::DdzTable::botBid(strong, 0), 3);
    EXPECT_EQ(demo::DdzTable::botBid(weak, 0), 0);
    EXPECT_EQ(demo::DdzTable::botBid(strong, 3), 0) << "nothing above 3";

    ddz::CardList hand = {0x07, 0x16, 0x25, 0x34, 0x03, 0x0D, 0x1D, 0x02};
    ddz::sortCards(hand);
    ddz::CardList lead = demo::DdzTable::botLead(hand);
    ddz::sortCards(lead);
    EXPECT_EQ(lead, (ddz::CardList{0x07, 0x16, 0x25, 0x34, 0x03}));
    ddz::CardList pairs = {0x0D, 0x1D, 0x03, 0x13, 0x23, 0x05, 0x09};
    ddz::sortCards(pairs);
    ddz::CardList three = demo::DdzTable::botLead(pairs);
    ddz::sortCards(three);
    ddz::CardList expected = {0x05, 0x23, 0x13, 0x03};
    ddz::sortCards(expected);
    EXPECT_EQ(three, expected) << "the lowest triple with the lowest single";
    const ddz::CardList rocket = {0x4F, 0x4E};
    EXPECT_EQ(demo::DdzTable::botLead(rocket), rocket) << "a hand that is one play goes at once";
}

// The demo server's bots run the game's hint on the server's thread while the player presses the
// hint button on the main thread: neither may move the other's place in the pair hint's cycle
// (true pairs first, then the pairs split from triples).
TEST(DdzTable, BotsOnTheServersThreadLeaveThePlayersHintCycleAlone)
{
    ddz::CardList hand = {0x08, 0x18, 0x28, 0x06, 0x16};
    ddz::sortCards(hand);
    ddz::CardList pair = {0x05, 0x15};
    ddz::sortCards(pair);
    const ddz::CardsInfo last = ddz::CardPattern::parseCards(pair);
    std::atomic<bool> botsDone{false};
    std::thread server([&] {
        for (unsigned seed = 1; seed <= 10; ++seed) {
            demo::DdzTable game(seed);
            RecordingTable table({true, true, true});
            playBotHand(game, table);
        }
        botsDone = true;
    });
    int presses = 0;
    int wrong = 0;
    ddz::CardList shown;
    while (!botsDone.load() || presses < 100) {
        const ddz::FoundCards hint = ddz::LordUtil::prompt(hand, &last, shown);
        // Pairs of sixes and of eights split from the triple take turns.
        const int want = presses % 2 == 0 ? 6 : 8;
        const bool pairOfWant = hint && hint->size() == 2 && ddz::getCardValue((*hint)[0]) == want &&
                                ddz::getCardValue((*hint)[1]) == want;
        if (!pairOfWant || ddz::LordUtil::getrefind() != (want == 8)) {
            ++wrong;
        }
        shown = hint ? *hint : ddz::CardList{};
        ++presses;
    }
    server.join();
    EXPECT_EQ(wrong, 0) << "of " << presses << " presses";
}

} // namespace
