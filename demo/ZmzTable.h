#pragma once
// Pao De Kuai at a demo table: random deals of sixteen cards from the game's 48, the heart 3
// leads the first trick, plays and passes checked by the game's own rules (a player who can beat
// the last play must), the end of the hand when a player is out with the cards left scored, the
// next hand once everyone is ready again, and the final settlement after the hands the table was
// opened for. The bots play the game's own hint after a short delay.

#include "demo/TableGame.h"
#include "demo/TurnTimer.h"

#include "zmz/CardPattern.h"
#include "zmz/LordUtil.h"

#include <array>
#include <cstdint>
#include <random>

namespace demo {

class ZmzTable final : public TableGame {
public:
    static constexpr double kReadyDelay = 2.0; // seconds after a hand before the bots are ready again
    // The turn clock the client shows, and the deal's animation before its first turn.
    static constexpr double kTurnTime = 20;
    static constexpr double kDealShown = 2.0;
    static constexpr double kThinkTime = 1.0;  // seconds a bot thinks before it plays
    // For tests: quicker bots (every table of the program).
    static void setThinkTime(double seconds);

    ZmzTable();
    // For tests: the deals come from this seed, and time from the ticks alone.
    explicit ZmzTable(unsigned seed);

    void onAllReady(TableHost& table) override;
    bool inHand() const override { return m_playing; }
    void onGameMessage(TableHost& table, int chair, std::uint16_t subId, const std::vector<std::uint8_t>& payload) override;
    void onRejoin(TableHost& table, int chair) override;
    void onTick(TableHost& table, double now) override;

    // What a bot plays: the hint against the last play (null: it leads); empty for a pass.
    static zmz::CardList botPlay(const zmz::CardList& hand, const zmz::CardsInfo* last, int nextCount,
                                 const zmz::LeadRule& rule);

    int turn() const { return m_turn; }
    const zmz::CardList& hand(int chair) const { return m_hands[static_cast<std::size_t>(chair)]; }

private:
    void deal(TableHost& table);
    void play(TableHost& table, int chair, zmz::CardList cards);
    void pass(TableHost& table, int chair);
    void endHand(TableHost& table, int winner);
    void nextTurn(TableHost& table, int chair, double shown = 0);
    void move(TableHost& table, int chair);
    bool leading(int chair) const { return m_last.empty() || m_lastChair == chair; }
    int nextCount(int chair) const { return static_cast<int>(hand((chair + 1) % 3).size()); }

    std::mt19937 m_random;
    double m_now = 0;
    bool m_playing = false;
    bool m_over = false;
    std::array<zmz::CardList, 3> m_hands;
    int m_turn = -1;
    double m_botAt = 0;
    TurnTimer m_timer;
    zmz::CardList m_last;
    int m_lastChair = -1;
    double m_readyAt = 0;
    // every lead of a hand dealt here takes the heart 3 while its holder has it; the table's own
    // rule, apart from the client's running on another thread
    zmz::LeadRule m_leadRule{true};
    std::array<std::uint32_t, 3> m_wins{};
    std::array<std::uint32_t, 3> m_bombs{};
};

} // namespace demo
