/*
 * Applies a score update to the player's record through shared table code.
 */
#include "zmz/LordPlayerInfo.h"

#include "table/RoomPlayers.h"

namespace zmz {

void LordPlayerInfo::setUserScoreInfo(const tagMobileUserScore& score)
{
    tablekit::applyUserScore(m_UserHead, score, m_lOldScore, m_lScoreDelta);
}

} // namespace zmz
