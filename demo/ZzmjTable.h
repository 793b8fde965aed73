#pragma once
// Hua Shui mahjong at a demo table: a shuffled wall of the three suits, the deal with the banker
// on fourteen tiles, draws, discards, pengs and gangs (on a discard, concealed, or added to a
// peng), wins on a discard and on the own draw checked by the ordinary four-sets-and-a-pair
// rule, a drawn-out round when the wall is empty, the next round once everyone is ready again,
// and the final settlement after the rounds the table was opened for. Bots discard their least
// connected tile after a short delay and take every peng, gang and win they are offered.

#include "demo/TableGame.h"

#include "zzmj/SparrowRecords.h"

#include <array>
#include <cstdint>
#include <random>
#include <vector>

namespace demo {

class ZzmjTable final : public TableGame {
public:
    using Tile = zzmj::Tile;
    using Hand = std::vector<Tile>;
    static constexpr int kChairs = 4;
    static constexpr double kThinkTime = 1.0;
    static constexpr double kReadyDelay = 2.0;

    static void setThinkTime(double seconds);

    ZzmjTable();
    explicit ZzmjTable(unsigned seed);

    void onAllReady(TableHost& table) override;
    bool inHand() const override { return m_phase != Phase::Idle; }
    void onGameMessage(TableHost& table, int chair, std::uint16_t subId, const std::vector<std::uint8_t>& payload) override;
    void onRejoin(TableHost& table, int chair) override;
    void onTick(TableHost& table, double now) override;

    // Four sets (runs within a suit or triples) and a pair, from the tiles in the hand.
    static bool isWinningHand(const Hand& hand);
    // The tile a bot lets go: the one with the fewest partners in the hand.
    static Tile botDiscard(const Hand& hand);

    const Hand& hand(int chair) const { return m_hands[chair]; }
    int turn() const { return m_turn; }

private:
    enum class Phase { Idle, Discard, Answers };

    void deal(TableHost& table);
    void draw(TableHost& table, int chair);
    void discard(TableHost& table, int chair, Tile tile);
    void selfOperate(TableHost& table, int chair, std::uint8_t code, Tile tile);
    void answer(TableHost& table, int chair, std::uint8_t code);
    void resolveAnswers(TableHost& table);
    void endRound(TableHost& table, int winner, int provider, Tile tile);
    void botMove(TableHost& table);
    std::uint8_t selfMask(int chair, Tile drawn) const;
    std::uint8_t offerMask(int chair, Tile tile) const;
    bool isBot(const TableHost& table, int chair) const;

    std::mt19937 m_random;
    double m_now = 0;
    Phase m_phase = Phase::Idle;
    std::vector<Tile> m_wall;
    std::size_t m_next = 0;
    std::array<Hand, kChairs> m_hands;
    std::array<std::vector<zzmj::CMD_WeaveItem>, kChairs> m_melds;
    std::array<Hand, kChairs> m_discards;
    int m_banker = 0;
    int m_turn = -1;
    Tile m_drawn = 0;
    double m_botAt = 0;
    // The discard being answered and each chair's offer and answer (-1 none yet).
    int m_discarder = -1;
    Tile m_offered = 0;
    std::array<std::uint8_t, kChairs> m_offers{};
    std::array<int, kChairs> m_answers{};
    double m_readyAt = 0;
    bool m_over = false;
    // For the final settlement: concealed kongs, open kongs, self-drawn wins, wins on a discard,
    // discards won on.
    std::array<std::array<std::uint32_t, 5>, kChairs> m_counters{};
};

} // namespace demo
