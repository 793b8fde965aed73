#pragma once
// What the room tells every table game about one player, and so what the room session keeps for
// each: the header as last received, the nickname, the scores the seat panel shows and the faces.
// A game's record derives from it and adds what its own table needs.

#include "core/RoomRecords.h"

#include <cstdint>
#include <memory>
#include <string>

namespace table {

class RoomPlayerRecord {
public:
    virtual ~RoomPlayerRecord() = default;

    // The running score at a private table, from ROOM_UPDATE_SCORE.
    virtual std::int64_t getUserNewScore() const { return m_lNewScore; }
    virtual void setUserNewScore(std::int64_t score) { m_lNewScore = score; }

    // A room score update: the header score before it becomes the previous score, the distance
    // between the two the score change, and the counters move into the header.
    void setUserScoreInfo(const tagMobileUserScore& score);

    RoomUserHeadRecord m_userHead{};
    std::int64_t m_lPreviousScore = 0;
    // Always >= 0; a distance too large for s64 is held at its maximum.
    std::int64_t m_lScoreChange = 0;
    std::string m_strNickName;
    std::uint16_t m_wFaceID = 0;
    std::uint32_t m_dwCustomFaceID = 0;

protected:
    RoomPlayerRecord() = default;
    RoomPlayerRecord(const RoomPlayerRecord&) = default;
    RoomPlayerRecord& operator=(const RoomPlayerRecord&) = default;

private:
    std::int64_t m_lNewScore = 0;
};

using RoomPlayerPtr = std::shared_ptr<RoomPlayerRecord>;

} // namespace table
