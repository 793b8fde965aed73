#pragma once
// Dou Dizhu at a demo table: real random deals, the bidding, the landlord's bottom cards, plays
// and passes checked by the game's own rules, the end of the hand with its scores, the next hand
// once everyone is ready again, and the final settlement after the hands the table was opened
// for. The bots bid by the strength of their hands and play the game's own hint after a short
// delay; farmers do not beat each other.

#include "demo/TableGame.h"
#include "demo/TurnTimer.h"

#include "ddz/CardPattern.h"

#include <array>
#include <atomic>
#include <cstdint>
#include <random>
#include <vector>

namespace demo {

class DdzTable final : public TableGame {
public:
    static constexpr double kThinkTime = 1.0;  // seconds a bot thinks before it bids or plays
    static constexpr double kReadyDelay = 2.0; // seconds after a hand before the bots are ready again
    // The clocks the client shows: a bid, the landlord's first lead, any other play.
    static constexpr double kCallTime = 20;
    static constexpr double kLeadTime = 20;
    static constexpr double kOutTime = 15;
    // What the client spends before its clock starts: the deal's animation, the bottom cards'.
    static constexpr double kDealShown = 2.0;
    static constexpr double kBottomShown = 1.0;

    // How long the bots of every table think from now on (tests play faster).
    static void setThinkTime(double seconds);

    DdzTable();
    // For tests: the deals come from this seed, and time from the ticks alone.
    explicit DdzTable(unsigned seed);

    void onAllReady(TableHost& table) override;
    bool inHand() const override { return m_phase != Phase::Idle; }
    void onGameMessage(TableHost& table, int chair, std::uint16_t subId, const std::vector<std::uint8_t>& payload) override;
    void onRejoin(TableHost& table, int chair) override;
    void onTick(TableHost& table, double now) override;

    // What a bot bids with this hand, above `highest` (0: none).
    static std::uint8_t botBid(const ddz::CardList& hand, std::uint8_t highest);
    // What a bot leads with this hand.
    static ddz::CardList botLead(const ddz::CardList& hand);
    // What the table leads for a person whose time ran out: his lowest rank with all of its
    // cards (a triple takes the next card along), as the client's own trusteeship does.
    static ddz::CardList lowestLead(const ddz::CardList& hand);

    int landlord() const { return m_landlord; }
    int turn() const { return m_turn; }
    const ddz::CardList& hand(int chair) const { return m_hands[chair]; }

private:
    enum class Phase { Idle, Bidding, Playing };

    void deal(TableHost& table);
    void bid(TableHost& table, int chair, std::uint8_t value);
    void play(TableHost& table, int chair, ddz::CardList cards);
    void pass(TableHost& table, int chair);
    void endHand(TableHost& table, int winner);
    void botMove(TableHost& table);
    void nextTurn(TableHost& table, int chair, double seconds, double shown = 0);
    void playFor(TableHost& table, int chair);
    bool leading(int chair) const { return m_last.empty() || m_lastChair == chair; }

    std::mt19937 m_random;
    double m_now = 0;
    Phase m_phase = Phase::Idle;
    std::array<ddz::CardList, 3> m_hands;
    ddz::CardList m_bottom;
    int m_turn = -1;
    double m_botAt = 0;
    TurnTimer m_timer;
    int m_bidsMade = 0;
    std::array<std::uint8_t, 3> m_bids{};
    std::uint8_t m_highest = 0;
    int m_highestChair = -1;
    int m_landlord = -1;
    ddz::CardList m_last;
    int m_lastChair = -1;
    int m_bombs = 0;
    bool m_rocket = false;
    std::array<int, 3> m_plays{};
    double m_readyAt = 0;
    bool m_over = false;
    // For the final settlement.
    std::array<std::uint32_t, 3> m_wins{};
    std::array<std::uint32_t, 3> m_streak{};
    std::array<std::uint32_t, 3> m_bestStreak{};
    std::array<std::uint32_t, 3> m_bombsPlayed{};
};

} // namespace demo
