#include "ddz/LordPlayerInfo.h"

#include <limits>

namespace ddz {

namespace {

// |a - b| without signed overflow: the scores come from the server and may be anything.
std::int64_t scoreDistance(std::int64_t a, std::int64_t b)
{
    const auto ua = static_cast<std::uint64_t>(a);
    const auto ub = static_cast<std::uint64_t>(b);
    const std::uint64_t distance = a >= b ? ua - ub : ub - ua;
    constexpr auto kMax = static_cast<std::uint64_t>(std::numeric_limits<std::int64_t>::max());
    return static_cast<std::int64_t>(distance > kMax ? kMax : distance);
}

} // namespace

LordPlayerInfo::LordPlayerInfo() = default;

void LordPlayerInfo::setUserScoreInfo(const tagMobileUserScore& score)
{
    const std::int64_t before = m_userHead.lScore;
    const std::int64_t after = score.lScore;
    m_lPreviousScore = before;
    m_lScoreChange = scoreDistance(before, after);
    m_userHead.lScore = after;

    // The score record's four counters are the header's last four; the header's first counter
    // repeats the last of them.
    m_userHead.dwCounter[1] = score.dwCounter[0];
    m_userHead.dwCounter[2] = score.dwCounter[1];
    m_userHead.dwCounter[3] = score.dwCounter[2];
    m_userHead.dwCounter[4] = score.dwCounter[3];
    m_userHead.dwCounter[0] = score.dwCounter[3];
}

} // namespace ddz
