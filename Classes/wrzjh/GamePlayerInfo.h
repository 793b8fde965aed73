#pragma once
// One player at the Zha Jin Hua table: the room header as last received, the private-table score
// and what the player has at stake in the hand being played. Records live in GameData's player
// map under shared ownership, so a seat still showing a player who just left keeps the record
// alive until it lets go.

#include "core/RoomRecords.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace wrzjh {

// Nothing derives from a player record, so the accessors need no virtual destructor beside them.
class GamePlayerInfo final {
public:
    static constexpr std::int64_t kInitialNewScore = 1000;

    GamePlayerInfo() = default;

    // The running score at the private table, from ROOM_UPDATE_SCORE.
    virtual std::int64_t getUserNewScore() const { return m_llUserNewScore; }
    virtual void setUserNewScore(std::int64_t score) { m_llUserNewScore = score; }

    // Clears what the player had at stake in a hand. Who the player is stays (the header, the
    // nickname and the faces, which pick the voice and the head picture), and so does the
    // private-table score: a score the server sent is what the player's chips start from in every
    // hand that follows.
    void init();

    // A room score update: the header's score before it becomes the limit shown, the update's
    // score goes into the header, its counters into the header's counters.
    void setUserScoreInfo(const tagMobileUserScore& score);
    void setUserScore(std::int64_t score);
    void addUserScore(std::int64_t score);

    // ---- fields read and written directly by the controller and the scene ----

    std::int64_t m_llUserNewScore = kInitialNewScore;
    RoomUserHeadRecord m_head{};
    std::int64_t m_llScoreLimit = 0;
    std::string m_strNickName;
    std::uint16_t m_wFaceID = 0;
    std::uint8_t m_cbPlaying = 0;
    std::vector<std::uint8_t> m_handCards; // empty or three bytes; 0 is a face-down card
    std::int64_t m_llChip = 0;
    std::int64_t m_llLastBet = 0;
    std::int64_t m_llBetSum = 0;
    std::int64_t m_llTotalBet = 0;
    std::uint8_t m_cbOut = 0;
    std::int64_t m_llRoundScore = 0;
    std::uint8_t m_cbLooked = 0;
    std::uint32_t m_dwCustomFaceID = 0;
};

using GamePlayerInfoPtr = std::shared_ptr<GamePlayerInfo>;

} // namespace wrzjh
