/*
 * Applies a room score update to a player's head record, handing back the old score and its
 * clamped distance to the new one.
 */
#include "table/RoomPlayers.h"

#include <limits>

namespace table {

std::int64_t scoreDistance(std::int64_t a, std::int64_t b)
{
    const auto ua = static_cast<std::uint64_t>(a);
    const auto ub = static_cast<std::uint64_t>(b);
    // Unsigned subtraction avoids signed overflow: from the s64 maximum to -1 the distance is
    // 2^63, one above the limit, and is clamped.
    const std::uint64_t distance = a >= b ? ua - ub : ub - ua;
    constexpr auto kMax = static_cast<std::uint64_t>(std::numeric_limits<std::int64_t>::max());
    return static_cast<std::int64_t>(distance > kMax ? kMax : distance);
}

void applyUserScore(RoomUserHeadRecord& head, const tagMobileUserScore& score, std::int64_t& previous,
                    std::int64_t& change)
{
    const std::int64_t before = head.lScore;
    previous = before;
    change = scoreDistance(before, score.lScore);
    head.lScore = score.lScore;
    // The counters move up one place, and the last one also fills index 0.
    head.dwCounter[1] = score.dwCounter[0];
    head.dwCounter[2] = score.dwCounter[1];
    head.dwCounter[3] = score.dwCounter[2];
    head.dwCounter[4] = score.dwCounter[3];
    head.dwCounter[0] = score.dwCounter[3];
}

} // namespace table
