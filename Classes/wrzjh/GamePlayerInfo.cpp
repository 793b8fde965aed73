/*
 * Resets a player's stakes between hands and keeps the room score paired with a previous score.
 */
#include "wrzjh/GamePlayerInfo.h"

#include "wrzjh/Amount.h"

namespace wrzjh {

void GamePlayerInfo::init()
{
    m_lPreviousScore = 0;
    m_llChip = 0;
    m_llLastBet = 0;
    m_llBetSum = 0;
    m_llTotalBet = 0;
    m_llRoundScore = 0;
    m_cbPlaying = 0;
    m_cbOut = 0;
    m_cbLooked = 0;
}

void GamePlayerInfo::setUserScore(std::int64_t score)
{
    // Taken before the overwrite, so going from 500 to 800 leaves 500 here; addUserScore instead
    // leaves both fields at the new sum.
    m_lPreviousScore = m_userHead.lScore;
    m_userHead.lScore = score;
}

void GamePlayerInfo::addUserScore(std::int64_t score)
{
    m_userHead.lScore = addAmount(m_userHead.lScore, score);
    m_lPreviousScore = m_userHead.lScore;
}

} // namespace wrzjh
