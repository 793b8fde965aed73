#include "wrzjh/GamePlayerInfo.h"

#include "wrzjh/Amount.h"

namespace wrzjh {

void GamePlayerInfo::init()
{
    m_llScoreLimit = 0;
    m_llChip = 0;
    m_llLastBet = 0;
    m_llBetSum = 0;
    m_llTotalBet = 0;
    m_llRoundScore = 0;
    m_cbPlaying = 0;
    m_cbOut = 0;
    m_cbLooked = 0;
}

void GamePlayerInfo::setUserScoreInfo(const tagMobileUserScore& score)
{
    m_llScoreLimit = m_head.lScore;
    m_head.lScore = score.lScore;
    m_head.dwCounter[1] = score.dwCounter[0];
    m_head.dwCounter[2] = score.dwCounter[1];
    m_head.dwCounter[3] = score.dwCounter[2];
    m_head.dwCounter[4] = score.dwCounter[3];
    m_head.dwCounter[0] = score.dwCounter[3];
}

void GamePlayerInfo::setUserScore(std::int64_t score)
{
    m_llScoreLimit = m_head.lScore;
    m_head.lScore = score;
}

void GamePlayerInfo::addUserScore(std::int64_t score)
{
    m_head.lScore = addAmount(m_head.lScore, score);
    m_llScoreLimit = m_head.lScore;
}

} // namespace wrzjh
