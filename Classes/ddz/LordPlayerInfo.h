#pragma once
// One player at the Dou Dizhu table: the room header as last received, the private-table running
// score and the score movement of the last update. Records live in LordData's player map under
// shared ownership, so a scene that is still showing a player who just left can keep its record
// alive until it lets go.

#include "core/RoomRecords.h"

#include <cstdint>
#include <string>

namespace ddz {

// Nothing derives from a player record, so the accessors need no virtual destructor beside them.
class LordPlayerInfo final {
public:
    LordPlayerInfo();

    // The running score at the private table, from ROOM_UPDATE_SCORE.
    virtual std::int64_t getUserNewScore() const { return m_lNewScore; }
    virtual void setUserNewScore(std::int64_t score) { m_lNewScore = score; }

    // Applies a room score update: the header score before it becomes the previous score, the
    // distance between the two becomes the score change, and the counters move into the header.
    void setUserScoreInfo(const tagMobileUserScore& score);

    void init() {}

    // ---- fields read and written directly by the controller and the scene ----

    RoomUserHeadRecord m_userHead{};
    std::int64_t m_lPreviousScore = 0;
    // Always >= 0; a distance too large for s64 is held at its maximum.
    std::int64_t m_lScoreChange = 0;
    std::string m_strNickName;
    std::uint16_t m_wFaceID = 0;
    std::uint32_t m_dwCustomFaceID = 0;

private:
    std::int64_t m_lNewScore = 0;
};

} // namespace ddz
