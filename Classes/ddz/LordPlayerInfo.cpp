#include "ddz/LordPlayerInfo.h"

#include "table/RoomPlayers.h"

namespace ddz {

LordPlayerInfo::LordPlayerInfo() = default;

void LordPlayerInfo::setUserScoreInfo(const tagMobileUserScore& score)
{
    tablekit::applyUserScore(m_userHead, score, m_lPreviousScore, m_lScoreChange);
}

} // namespace ddz
