#pragma once
// One player at the Zha Jin Hua table: who the room says the player is (the kit's record) and
// what the player has at stake in the hand being played. Records live in GameData's player map
// under shared ownership, so a seat still showing a player who just left keeps the record alive
// until it lets go. The previous score of the room record is the limit the seat shows.

#include "table/RoomPlayerRecord.h"

#include <cstdint>
#include <memory>
#include <vector>

namespace wrzjh {

class GamePlayerInfo final : public table::RoomPlayerRecord {
public:
    static constexpr std::int64_t kInitialNewScore = 1000;

    GamePlayerInfo() { RoomPlayerRecord::setUserNewScore(kInitialNewScore); }

    // The running score a private table sends is also what the player's chips are until a hand
    // stakes them.
    void setUserNewScore(std::int64_t score) override
    {
        RoomPlayerRecord::setUserNewScore(score);
        m_llChip = score;
    }

    // Clears what the player had at stake in a hand. Who the player is stays (the header, the
    // nickname and the faces, which pick the voice and the head picture), and so does the
    // private-table score: a score the server sent is what the player's chips start from in every
    // hand that follows.
    void init();

    void setUserScore(std::int64_t score);
    void addUserScore(std::int64_t score);

    // ---- fields read and written directly by the controller and the scene ----

    std::uint8_t m_cbPlaying = 0;
    std::vector<std::uint8_t> m_handCards; // empty or three bytes; 0 is a face-down card
    std::int64_t m_llChip = 0;
    std::int64_t m_llLastBet = 0;
    std::int64_t m_llBetSum = 0;
    std::int64_t m_llTotalBet = 0;
    std::uint8_t m_cbOut = 0;
    std::int64_t m_llRoundScore = 0;
    std::uint8_t m_cbLooked = 0;
};

using GamePlayerInfoPtr = std::shared_ptr<GamePlayerInfo>;

} // namespace wrzjh
