#pragma once
// Dou Dizhu as the game-server stand-in plays it: the hand's messages (main 200), the three game
// scenes of a reconnection, deals, and whole hands as table steps for TableScript::run. The
// player at the client sits at `viewer`; where he has to bid, play or pass the script waits for
// his request (with the bytes a player following the script sends) before it answers.

#include "support/TableScript.h"

#include <array>
#include <cstdint>
#include <string>
#include <vector>

namespace testsupport {

class LordScript : public TableScript {
public:
    using Cards = std::vector<std::uint8_t>;
    static constexpr std::uint16_t kNobody = 0xFFFF;

    struct Deal {
        std::array<Cards, 3> hands; // 17 cards per chair, as dealt
        Cards bottom;               // the three bottom cards
    };

    struct End {
        std::int32_t cell = 1;
        std::array<std::int64_t, 3> scores{};
        std::uint8_t spring = 0;
        std::uint8_t antiSpring = 0;
        std::uint8_t bombs = 0;
        std::array<Cards, 3> left; // cards left in each chair's hand
    };

    struct PlayScene {
        std::uint8_t outTime = 15;
        std::uint8_t callTime = 20;
        std::uint8_t leadTime = 20;
        std::int32_t cell = 1;
        std::uint8_t bombs = 0;
        std::uint16_t landlord = 0;
        std::uint16_t current = 0;
        std::uint8_t callScore = 1;
        std::uint16_t lastChair = kNobody;
        Cards last;                       // the play to beat; empty: the current chair leads
        Cards bottom;
        Cards hand;                       // the viewer's hand
        std::array<std::uint8_t, 3> counts{};
    };

    LordScript(GameServerStandIn& server, std::uint16_t table, std::uint16_t viewer)
        : TableScript(server, table), m_viewer(viewer)
    {
    }
    std::uint16_t viewer() const { return m_viewer; }

    // ---- cards ----

    // Ranks as text ("3 4 5 T J Q K A 2 x X"); repeated ranks take the suits diamond, club,
    // heart, spade in turn.
    static Cards cards(const std::string& text);
    // The 54 cards of the deck without the given ones, in deck order.
    static Cards deckWithout(const Cards& taken);

    // A deal whose landlord-to-be (who bids first) wins with a spring: his 20 cards are the
    // rocket, the four twos, a straight 3-7, a pair chain T-Q and three eights (the bottom).
    static Deal springDeal(std::uint16_t landlord);
    // A shuffled deal, the same for the same seed.
    static Deal shuffledDeal(unsigned seed);

    // ---- the hand's messages ----

    static StandInReply gameStart(std::uint16_t current, const Cards& hand);
    static StandInReply callScore(std::uint16_t next, std::uint16_t caller, std::uint8_t highest, std::uint8_t bid);
    static StandInReply landlord(std::uint16_t landlordChair, std::uint16_t current, std::uint8_t score,
                                 const Cards& bottom);
    static StandInReply outCard(std::uint16_t next, std::uint16_t player, const Cards& played);
    static StandInReply pass(bool newTrick, std::uint16_t next, std::uint16_t passer);
    static StandInReply gameEnd(const End& end);
    static StandInReply addMuti(std::uint16_t chair, std::uint8_t choice);

    // ---- the game scenes (100/101) ----

    static std::vector<std::uint8_t> sceneFree(std::int32_t cell, std::uint8_t outTime = 15, std::uint8_t callTime = 20,
                                               std::uint8_t leadTime = 20);
    static std::vector<std::uint8_t> sceneCall(std::int32_t cell, std::uint16_t current, std::uint8_t highest,
                                               const std::array<std::uint8_t, 3>& bids, const Cards& hand);
    static std::vector<std::uint8_t> scenePlay(const PlayScene& scene);

    // ---- whole hands ----

    // The spring hand: the landlord bids 3, then leads the straight, the pair chain, the triple,
    // the bomb and the rocket, each passed by both farmers; the hand ends in a spring.
    std::vector<TableStep> springHand(const Deal& deal, std::uint16_t landlordChair) const;
    // A short ordinary hand: chair `first` bids 1, the next declines, the third bids 2 and is the
    // landlord; he leads his lowest card, the next farmer beats it with his highest, the others
    // pass, and the hand ends with the landlord two cards short.
    std::vector<TableStep> ordinaryHand(const Deal& deal, std::uint16_t first) const;

    // The room login of a player who lost his connection in the middle of a hand.
    void reconnectMidHand(const RoomConfigRecord& config, const std::vector<TablePlayer>& players,
                          const PlayScene& scene);

private:
    // The player's turn is awaited when it is the viewer's, else pushed as the server's answer.
    void bid(std::vector<TableStep>& steps, std::uint16_t next, std::uint16_t caller, std::uint8_t highest,
             std::uint8_t bidValue) const;
    void play(std::vector<TableStep>& steps, std::uint16_t next, std::uint16_t player, const Cards& played) const;
    void passTurn(std::vector<TableStep>& steps, bool newTrick, std::uint16_t next, std::uint16_t passer) const;

    std::uint16_t m_viewer;
};

} // namespace testsupport
