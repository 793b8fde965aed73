#pragma once
// What every game keeps about the players of a room: records by user ID under shared ownership
// (a scene still showing a player who just left keeps the record alive until it lets go), and
// the room score update that moves the score block into the room header.

#include "core/RoomRecords.h"

#include <cstdint>
#include <map>
#include <memory>

namespace table {

// |a - b| without signed overflow, held at the s64 maximum: scores come from the server and may
// be anything.
std::int64_t scoreDistance(std::int64_t a, std::int64_t b);

// A room score update on a header: the score before it goes to `previous`, the distance between
// the two to `change`; the score block's four counters become the header's last four, and the
// header's first counter repeats the last of them.
void applyUserScore(RoomUserHeadRecord& head, const tagMobileUserScore& score, std::int64_t& previous,
                    std::int64_t& change);

template <typename Record>
class PlayerRegistry {
public:
    using Ptr = std::shared_ptr<Record>;
    // Ordered by user ID, the order the seat lookups search in.
    using Map = std::map<std::uint32_t, Ptr>;

    Ptr get(std::uint32_t userID) const
    {
        const auto it = m_players.find(userID);
        return it != m_players.end() ? it->second : nullptr;
    }
    // Stores the record unless the user already has one; a null record is not stored.
    bool add(std::uint32_t userID, Ptr record)
    {
        return record && m_players.try_emplace(userID, std::move(record)).second;
    }
    // Drops the registry's hold and hands the record back; null when there was none.
    Ptr remove(std::uint32_t userID)
    {
        const auto it = m_players.find(userID);
        if (it == m_players.end()) {
            return nullptr;
        }
        Ptr removed = std::move(it->second);
        m_players.erase(it);
        return removed;
    }
    void clear() { m_players.clear(); }
    // The first record in user-ID order whose header has this table and chair.
    Ptr atSeat(std::uint16_t table, std::uint16_t chair) const
    {
        for (const auto& [userID, record] : m_players) {
            if (record->m_userHead.wChairID == chair && record->m_userHead.wTableID == table) {
                return record;
            }
        }
        return nullptr;
    }
    const Map& all() const { return m_players; }

private:
    Map m_players;
};

} // namespace table
