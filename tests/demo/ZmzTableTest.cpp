// The demo's Pao De Kuai table on its own: hands of three bots played out under many deals, each
// play checked against the game's rules by replaying the messages; a person's turn waits for
// him, and a play that does not go is replaced by one that does.
#include "RecordingTable.h"

#include "demo/ZmzTable.h"

#include "zmz/GameRecords.h"
#include "zmz/LordUtil.h"

#include <gtest/gtest.h>

#include <optional>

namespace {

using demotest::isGame;
using demotest::playUntilHandEnds;
using demotest::read;
using demotest::RecordingTable;
using demotest::Sent;

// Replays the hand: every play comes from the player's hand and goes by the rules (the heart 3
// first, the last-card rule, a pass only when nothing beats), and the end scores what is left.
void checkHand(const std::vector<Sent>& sent, unsigned seed)
{
    std::array<zmz::CardList, 3> hands;
    zmz::CardList last;
    int lastChair = -1;
    std::optional<zmz::LordGameOverRecord> end;
    for (const Sent& s : sent) {
        const auto& m = s.message;
        if (isGame(m, zmz::SUB_S_SEND_CARD)) {
            const auto deal = read<zmz::LordSendCardRecord>(m);
            hands[static_cast<std::size_t>(s.chair)].assign(deal.cbCardData[s.chair], deal.cbCardData[s.chair] + zmz::kHandCards);
            zmz::sortCards(hands[static_cast<std::size_t>(s.chair)]);
        } else if (isGame(m, zmz::SUB_S_OUT_CARD) && s.chair == -1) {
            const auto out = read<zmz::LordOutCardRecord>(m);
            const int chair = out.wOutCardUser;
            auto& hand = hands[static_cast<std::size_t>(chair)];
            const zmz::CardList cards(out.cbCardData, out.cbCardData + out.cbCardCount);
            zmz::CardList lastSorted = last;
            zmz::sortCards(lastSorted);
            const zmz::CardsInfo lastInfo = zmz::CardPattern::parseCards(lastSorted);
            const bool leads = last.empty() || lastChair == chair;
            const int nextCount = static_cast<int>(hands[static_cast<std::size_t>((chair + 1) % 3)].size());
            EXPECT_TRUE(zmz::LordUtil::isValidTakeOutCards(cards, leads ? nullptr : &lastInfo, hand, nextCount,
                                                           zmz::LeadRule{true}))
                << "seed " << seed << ": chair " << chair << " cards " << testing::PrintToString(cards) << " last " << testing::PrintToString(last) << " hand " << testing::PrintToString(hand) << " next " << nextCount;
            for (zmz::Card card : cards) {
                const auto it = std::find(hand.begin(), hand.end(), card);
                ASSERT_NE(it, hand.end()) << "seed " << seed << ": chair " << chair << " played a card it lacks";
                hand.erase(it);
            }
            EXPECT_EQ(out.cbLeftCount, hand.size()) << "seed " << seed;
            // the last play hands the turn to nobody: the protocol's none chair
            EXPECT_EQ(out.wCurrentUser, hand.empty() ? INVALID_CHAIR : static_cast<std::uint16_t>((chair + 1) % 3))
                << "seed " << seed;
            last = cards;
            lastChair = chair;
        } else if (isGame(m, zmz::SUB_S_PASS_CARD) && s.chair == -1) {
            const auto p = read<zmz::LordPassCardRecord>(m);
            EXPECT_FALSE(last.empty() || lastChair == static_cast<int>(p.wPassUser)) << "seed " << seed << ": a lead was passed";
            if (p.cbNewTurn != 0) {
                EXPECT_EQ(static_cast<int>(p.wCurrentUser), lastChair) << "seed " << seed;
                last.clear();
            }
        } else if (isGame(m, zmz::SUB_S_GAME_END) && s.chair == -1) {
            end = read<zmz::LordGameOverRecord>(m);
        }
    }
    ASSERT_TRUE(end.has_value()) << "seed " << seed;
    EXPECT_EQ(end->lGameScore[0] + end->lGameScore[1] + end->lGameScore[2], 0) << "seed " << seed;
    for (int chair = 0; chair < 3; ++chair) {
        EXPECT_EQ(static_cast<std::size_t>(end->cbCardCount[chair]), hands[static_cast<std::size_t>(chair)].size()) << "seed " << seed;
    }
}

TEST(ZmzTable, BotsPlayWholeHandsByTheRulesUnderManyDeals)
{
    for (unsigned seed = 1; seed <= 30; ++seed) {
        demo::ZmzTable game(seed);
        RecordingTable table({true, true, true});
        double now = 100;
        game.onTick(table, now);
        game.onAllReady(table);
        ASSERT_TRUE(game.inHand());
        ASSERT_TRUE(playUntilHandEnds(game, table, now)) << "seed " << seed << ": the hand never ended";
        checkHand(table.sent, seed);
        EXPECT_EQ(table.currentGame(), 1) << "seed " << seed;
        EXPECT_EQ(table.score(0) + table.score(1) + table.score(2), 3000) << "seed " << seed;
    }
}

TEST(ZmzTable, APersonsTurnWaitsAndAPlayThatDoesNotGoIsReplaced)
{
    demo::ZmzTable game(5);
    RecordingTable table({false, true, true});
    double now = 100;
    game.onTick(table, now);
    game.onAllReady(table);
    // Until the person leads (or it is his turn later), the bots wait.
    while (game.turn() != 0) {
        now += 0.1;
        game.onTick(table, now);
        ASSERT_TRUE(game.inHand());
    }
    const std::size_t before = table.sent.size();
    for (int i = 0; i < 50; ++i) {
        now += 0.1;
        game.onTick(table, now);
    }
    EXPECT_EQ(table.sent.size(), before) << "the table waits for the person";
    // A card he does not hold: the table plays for him instead of stopping.
    game.onGameMessage(table, 0, zmz::SUB_C_OUT_CARD, {1, 0xEE});
    EXPECT_NE(game.turn(), 0);
    EXPECT_GT(table.sent.size(), before);
}

} // namespace

// A person who never touches anything: after his clock and two seconds more the table plays the
// game's lowest legal play for him, or passes where nothing beats the last play, and the private
// table reaches its final settlement (his client readies him on its own countdown between hands).
TEST(ZmzTable, APersonWhoNeverMovesIsPlayedForUntilThePrivateTableEnds)
{
    demo::ZmzTable game(9);
    RecordingTable table({false, true, true}, 2);
    // This game's ready is one of its own messages.
    ASSERT_TRUE(demotest::playUntilTheTableEnds(game, table, [&] {
        if (!table.seats()[0].ready) {
            game.onGameMessage(table, 0, zmz::ROOM_GAME_USER_READY, {});
        }
    }));
    const auto hands = demotest::splitHands(table.sent, zmz::SUB_S_SEND_CARD, zmz::SUB_S_GAME_END);
    ASSERT_EQ(hands.size(), 2u);
    for (const auto& hand : hands) {
        checkHand(hand, 9);
    }
    int playedFor = 0;
    for (std::size_t i = 1; i < table.sent.size(); ++i) {
        const Sent& s = table.sent[i];
        const bool own = (isGame(s.message, zmz::SUB_S_OUT_CARD) && read<zmz::LordOutCardRecord>(s.message).wOutCardUser == 0) ||
                         (isGame(s.message, zmz::SUB_S_PASS_CARD) && read<zmz::LordPassCardRecord>(s.message).wPassUser == 0);
        if (own) {
            ++playedFor;
            EXPECT_GE(s.at - table.sent[i - 1].at, demo::ZmzTable::kTurnTime + demo::TurnTimer::kGrace - 1e-6)
                << "his move came before his clock ran out";
        }
    }
    EXPECT_GT(playedFor, 2);
}
