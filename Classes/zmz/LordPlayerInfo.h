#pragma once
// One player of the Pao De Kuai room: the room header as last received, the private-table
// running score and the movement of the last room score update. Records live in LordData's
// player map under shared ownership.

#include "core/RoomRecords.h"

#include <cstdint>
#include <string>

namespace zmz {

// Nothing derives from a player record, so the accessors need no virtual destructor beside them.
class LordPlayerInfo final {
public:
    LordPlayerInfo() = default;

    // The running score at the private table, from ROOM_UPDATE_SCORE.
    virtual std::int64_t getUserNewScore() const { return m_lUserNewScore; }
    virtual void setUserNewScore(std::int64_t score) { m_lUserNewScore = score; }

    // A room score update (3/101): the header score before it becomes the old score, the
    // distance between the two the delta, and the counters move into the header.
    void setUserScoreInfo(const tagMobileUserScore& score);

    void init() {}

    // ---- fields read and written directly by the controller and the scene ----

    std::int64_t m_lUserNewScore = 0;
    RoomUserHeadRecord m_UserHead{};
    std::int64_t m_lOldScore = 0;
    // Always >= 0.
    std::int64_t m_lScoreDelta = 0;
    std::string m_strNickName;
    std::uint16_t m_wFaceID = 0;
    std::uint32_t m_dwCustomFaceID = 0;
};

} // namespace zmz
