#pragma once
// A four-seat mahjong hand at a demo table, as both mahjong games play it: a shuffled wall, the
// deal with the banker on fourteen tiles, draws, discards, pengs and kongs (on a discard,
// concealed, or added to a peng), wins on a discard and on the own draw checked by the ordinary
// four-sets-and-a-pair rule (a game's wild tile stands for any tile), a drawn-out round when the
// wall is empty, the next round once everyone is ready again, and the final settlement after the
// rounds the table was opened for. Bots discard their least connected tile (never the wild one)
// after a short delay and take every peng, kong and win they are offered. A game gives its wall,
// its wild tile and the layout of its messages.

#include "demo/TableGame.h"
#include "demo/TurnTimer.h"

#include "support/GameServerStandIn.h"

#include <array>
#include <cstdint>
#include <random>
#include <vector>

namespace demo {

class MahjongTable : public TableGame {
public:
    using Tile = std::uint8_t;
    using Hand = std::vector<Tile>;
    using Reply = testsupport::StandInReply;
    static constexpr int kChairs = 4;
    static constexpr double kThinkTime = 1.0;
    static constexpr double kReadyDelay = 2.0;
    static constexpr std::uint16_t kNoChair = 0xFFFF;
    static constexpr std::uint8_t kPeng = 0x08;
    static constexpr std::uint8_t kGang = 0x10;
    static constexpr std::uint8_t kHu = 0x40;

    static void setThinkTime(double seconds);

    void onAllReady(TableHost& table) override;
    bool inHand() const override { return m_phase != Phase::Idle; }
    void onGameMessage(TableHost& table, int chair, std::uint16_t subId, const std::vector<std::uint8_t>& payload) override;
    void onRejoin(TableHost& table, int chair) override;
    void onTick(TableHost& table, double now) override;

    // Four sets (runs within a suit or triples) and a pair from the tiles in the hand, each
    // `wild` tile (0: none) standing for whatever tile is missing.
    static bool isWinningHand(const Hand& hand, Tile wild = 0);
    // The tile a bot lets go: the one with the fewest partners in the hand; the wild one last.
    static Tile botDiscard(const Hand& hand, Tile wild = 0);

    const Hand& hand(int chair) const { return m_hands[static_cast<std::size_t>(chair)]; }
    int turn() const { return m_turn; }

protected:
    struct Meld {
        std::uint8_t kind = 0;
        Tile centre = 0;
        std::uint8_t open = 1;
        std::uint16_t provider = 0;
    };
    struct RoundEnd {
        std::uint16_t provider = kNoChair; // kNoChair: the wall ran out
        Tile winTile = 0;
        int winner = -1;
        std::array<std::int32_t, kChairs> score{};
        std::array<Hand, kChairs> hands;
    };
    // A running deal as a reconnected player gets it back.
    struct Snapshot {
        std::uint16_t banker = 0;
        std::uint16_t current = kNoChair;
        std::uint8_t actionMask = 0;
        Tile actionTile = 0;
        std::uint8_t tilesLeft = 0;
        std::uint16_t lastDiscarder = kNoChair;
        Tile lastDiscard = 0;
        std::array<Hand, kChairs> discards;
        std::array<std::vector<Meld>, kChairs> melds;
        Hand ownHand;
    };
    // The sub-commands of the player's requests.
    struct Requests {
        std::uint16_t outCard = 0;
        std::uint16_t operate = 0;
        std::uint16_t trustee = 0;
    };

    MahjongTable(unsigned seed, const char* logTag, Requests requests, Tile wild);

    // Every tile of one deal, before the shuffle: the three suits by default.
    virtual Hand wallTiles() const;
    // The turn clock the client shows.
    virtual double turnSeconds() const { return 10; }
    // Tiles at the end of the wall that are never drawn.
    virtual std::size_t keptTiles() const { return 0; }
    virtual Reply gameStart(int banker, std::uint8_t mask, const Hand& hand) const = 0;
    virtual Reply sendCard(int chair, Tile tile, std::uint8_t mask) const = 0;
    virtual Reply outCard(int chair, Tile tile) const = 0;
    virtual Reply operateNotify(std::uint8_t mask, Tile tile) const = 0;
    virtual Reply operateResult(int chair, int provider, std::uint8_t code, Tile tile) const = 0;
    virtual Reply trustee(int chair, bool on) const = 0;
    virtual Reply gameEnd(const RoundEnd& end) const = 0;
    // The status and the scene record of a waiting table, and of a running deal.
    virtual std::vector<Reply> freeTable() const = 0;
    virtual std::vector<Reply> runningTable(const Snapshot& snapshot) const = 0;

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
    // Starts the clock of a person who is to discard or to answer an offer, if any is.
    void armTimer(TableHost& table);
    // A person's time ran out: his drawn tile goes, his offers are passed.
    void playFor(TableHost& table, int chair);
    std::uint8_t selfMask(int chair) const;
    std::uint8_t offerMask(int chair, Tile tile) const;
    bool isBot(const TableHost& table, int chair) const;

    std::mt19937 m_random;
    const char* m_logTag;
    Requests m_requests;
    Tile m_wild;
    double m_now = 0;
    Phase m_phase = Phase::Idle;
    std::vector<Tile> m_wall;
    std::size_t m_next = 0;
    std::array<Hand, kChairs> m_hands;
    std::array<std::vector<Meld>, kChairs> m_melds;
    std::array<Hand, kChairs> m_discards;
    int m_banker = 0;
    int m_turn = -1;
    Tile m_drawn = 0;
    // The chair that drew `m_drawn` for this turn (-1: the turn came from a peng).
    int m_drewChair = -1;
    double m_botAt = 0;
    TurnTimer m_timer;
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
