#pragma once
// Zha Jin Hua at a demo table: random deals to the five seats, antes, follows and raises, looks,
// compares, give-ups, the end of the hand with the pot to the last player left, and the next
// hand once everyone is ready again. The bots bet by the kind of their hand: strong hands raise,
// middling ones follow or compare from the compare round on, weak ones give up after a while.
// After the last hand a private table ends with every seat's final record.

#include "demo/TableGame.h"
#include "demo/TurnTimer.h"

#include <array>
#include <cstdint>
#include <random>

namespace demo {

class ZjhTable final : public TableGame {
public:
    static constexpr int kChairs = 5;
    static constexpr std::int64_t kCell = 10;
    static constexpr std::uint16_t kMaxRounds = 10;
    static constexpr std::uint16_t kCompareRound = 2;
    static constexpr double kThinkTime = 1.0;
    static constexpr double kReadyDelay = 2.0;
    // The turn clock the client shows, and what its first round spends on the deal first.
    static constexpr double kTurnTime = 15;
    static constexpr double kDealShown = 2.0;
    // The round result waits for a tap on continue: a person away from the table is made
    // ready this long after the bots, so that the private table goes on to its end.
    static constexpr double kAwayReadyWait = 20;

    ZjhTable();
    explicit ZjhTable(unsigned seed);

    void onAllReady(TableHost& table) override;
    bool inHand() const override { return m_inHand; }
    void onGameMessage(TableHost& table, int chair, std::uint16_t subId, const std::vector<std::uint8_t>& payload) override;
    void onRejoin(TableHost& table, int chair) override;
    void onTick(TableHost& table, double now) override;

    // What a bot does with a hand of this kind in this round: 0 give up, 1 follow, 2 raise,
    // 3 compare.
    static int botChoice(int kind, std::uint16_t round, unsigned luck);

    int turn() const { return m_turn; }
    const std::array<std::uint8_t, 3>& hand(int chair) const { return m_hands[static_cast<std::size_t>(chair)]; }
    bool playing(int chair) const { return m_playing[static_cast<std::size_t>(chair)]; }

private:
    int nextPlaying(int chair) const;
    int playingCount() const;
    std::int64_t stake(int chair) const;
    void bet(TableHost& table, int chair, std::int64_t amount, bool compare);
    void giveUp(TableHost& table, int chair);
    void compare(TableHost& table, int chair, int target);
    void pass(TableHost& table, int from);
    void endHand(TableHost& table, int winner);
    void botMove(TableHost& table);
    void schedule(TableHost& table);

    std::mt19937 m_random;
    double m_now = 0;
    double m_botAt = 0;
    double m_readyAt = 0;
    double m_awayReadyAt = 0;
    TurnTimer m_timer;
    bool m_inHand = false;
    int m_turn = -1;
    int m_banker = 0;
    std::uint16_t m_times = 1;
    std::uint16_t m_round = 1;
    std::int64_t m_pot = 0;
    std::array<std::array<std::uint8_t, 3>, kChairs> m_hands{};
    std::array<bool, kChairs> m_playing{};
    std::array<bool, kChairs> m_looked{};
    std::array<bool, kChairs> m_gaveUp{};
    std::array<std::int64_t, kChairs> m_bets{};
    // For the final settlement: hands won, the current and the longest run of wins, the best win.
    std::array<std::uint32_t, kChairs> m_wins{};
    std::array<std::uint32_t, kChairs> m_streak{};
    std::array<std::uint32_t, kChairs> m_bestStreak{};
    std::array<std::int64_t, kChairs> m_bestWin{};
    bool m_over = false;
};

} // namespace demo
