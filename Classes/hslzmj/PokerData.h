#pragma once
// Everything the red-dragon-wild mahjong client knows about its table: whose turn it is, the
// banker, the room's configuration, the private table's round and final settlement, and one
// record per user known at the table. The message controller writes it from the server's
// messages; the table scene and its widgets read it. Main thread only.

#include "core/RoomRecords.h"
#include "hslzmj/PokerPlayerInfo.h"

#include <array>
#include <cstdint>
#include <map>

namespace engine {
class Animate;
}

namespace hslzmj {

// The voice set of the game's sounds.
enum SoundType : std::int32_t { SOUND_TYPE_DEFAULT = 0, SOUND_TYPE_LOCAL = 1 };

class PokerData final {
public:
    // Ordered by user ID, which is the order getPlayerInfoBySeatId searches in.
    using PlayerMap = std::map<std::int32_t, PokerPlayerInfoPtr>;

    static PokerData* instance();
    PokerData(const PokerData&) = delete;
    PokerData& operator=(const PokerData&) = delete;

    virtual std::uint32_t getDismissUser() const { return m_dwDismissUser; }
    virtual void setDismissUser(std::uint32_t userID) { m_dwDismissUser = userID; }
    virtual std::uint32_t getCurrentGameCount() const { return m_dwCurrentGameCount; }
    virtual void setCurrentGameCount(std::uint32_t count) { m_dwCurrentGameCount = count; }
    virtual std::uint32_t getOpenUserID() const { return m_dwOpenUserID; }
    virtual void setOpenUserID(std::uint32_t userID) { m_dwOpenUserID = userID; }
    virtual bool getReplaying() const { return m_bReplaying; }
    virtual void setReplaying(bool replaying) { m_bReplaying = replaying; }
    virtual bool getIsGameEnd() const { return m_bIsGameEnd; }
    virtual void setIsGameEnd(bool end) { m_bIsGameEnd = end; }
    virtual SoundType getSoundType() const { return m_soundType; }
    virtual void setSoundType(SoundType type) { m_soundType = type; }
    virtual bool getIsShowGameEnd() const { return m_bIsShowGameEnd; }
    virtual void setIsShowGameEnd(bool show) { m_bIsShowGameEnd = show; }

    // Resets the per-game state; the opener, the players and the room's configuration stay.
    void init();

    // Stores the record unless the user already has one. A null record is not stored.
    void setPlayerInfo(std::int32_t userID, PokerPlayerInfoPtr info);
    PokerPlayerInfoPtr getPlayerInfo(std::int32_t userID) const;
    // The first record in user-ID order at this chair of the own table.
    PokerPlayerInfoPtr getPlayerInfoBySeatId(int chair) const;
    // Drops the map's hold; the record lives on with whoever still shows it.
    void removePlayerInfo(std::int32_t userID);
    void resetPlayerInfo();
    const PlayerMap& players() const { return m_mapPlayerInfo; }

    // View position of a chair: 1 own (bottom), 0 next, 3 opposite, 2 previous.
    int getPosBySeat(int chair) const;
    // The cached animation of that name as an action, or null.
    engine::Animate* createAnimate(const char* name) const;

    static bool validChair(int chair) { return chair >= 0 && chair < kGameChairs; }

    std::uint16_t m_wCurUserSeatId = kNoChair;
    std::int64_t m_lMinScore = 0;
    // The room's cell score (room configuration), shown in the table list's rows.
    std::uint32_t m_dwCellScore = 0;
    std::uint32_t m_dwServerRule = 0;
    std::uint8_t m_cbUserStatus = 0;
    std::uint8_t m_cbGameStatus = 0;
    std::uint16_t m_wBankerUser = 255;
    std::uint16_t m_wTableCount = 0;
    std::array<RoomNewTableOffRecord, kGameChairs> m_TableOffInfo{};

private:
    PokerData();
    ~PokerData() = default;

    PlayerMap m_mapPlayerInfo;
    std::uint32_t m_dwDismissUser = 0;
    std::uint32_t m_dwCurrentGameCount = 0;
    std::uint32_t m_dwOpenUserID = 0xFFFF;
    bool m_bReplaying = false;
    bool m_bIsGameEnd = false;
    SoundType m_soundType = SOUND_TYPE_DEFAULT;
    bool m_bIsShowGameEnd = false;
};

} // namespace hslzmj
