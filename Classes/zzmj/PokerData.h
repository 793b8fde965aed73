#pragma once
// Everything the Hua Shui mahjong client knows about its table: the private-table counters, the
// turn, the banker, the pending action mask, the room configuration, the player records by user
// ID and the final settlement of a finished private table. The client keeps no rules engine: the
// message controller mirrors the server here, the scene and its widgets read it. Main thread
// only.

#include "core/RoomRecords.h"
#include "zzmj/PokerPlayerInfo.h"
#include "zzmj/GameRecords.h"

#include <array>
#include <cstdint>
#include <map>
#include <memory>

namespace engine {
class Animate;
}

namespace zzmj {

using PokerPlayerInfoPtr = std::shared_ptr<PokerPlayerInfo>;

class PokerData final {
public:
    // User IDs compare as signed numbers, which is the order getPlayerInfoBySeatId searches in.
    struct SignedUserOrder {
        bool operator()(std::uint32_t a, std::uint32_t b) const
        {
            return static_cast<std::int32_t>(a) < static_cast<std::int32_t>(b);
        }
    };
    using PlayerMap = std::map<std::uint32_t, PokerPlayerInfoPtr, SignedUserOrder>;

    // The banker and the current user read 255 until a deal names them.
    static constexpr std::uint16_t kUnsetChair = 0x00FF;

    static PokerData* instance();

    PokerData(const PokerData&) = delete;
    PokerData& operator=(const PokerData&) = delete;

    // ---- private-table state, reached through the virtual table ----

    virtual std::uint32_t getDismissUser() const { return dismissUser; }
    virtual void setDismissUser(std::uint32_t userID) { dismissUser = userID; }
    virtual std::uint32_t getCurrentGameCount() const { return currentGameCount; }
    virtual void setCurrentGameCount(std::uint32_t count) { currentGameCount = count; }
    virtual std::uint32_t getOpenUserID() const { return openUserID; }
    virtual void setOpenUserID(std::uint32_t userID) { openUserID = userID; }
    virtual bool getReplaying() const { return replaying; }
    virtual void setReplaying(bool value) { replaying = value; }
    virtual bool getIsGameEnd() const { return isGameEnd; }
    virtual void setIsGameEnd(bool value) { isGameEnd = value; }
    virtual std::uint32_t getSoundType() const { return soundType; }
    virtual void setSoundType(std::uint32_t type) { soundType = type; }
    virtual bool getIsShowGameEnd() const { return isShowGameEnd; }
    virtual void setIsShowGameEnd(bool value) { isShowGameEnd = value; }

    // Resets the per-table state; the opener, the room configuration, the last discard, the
    // action mask and the player map stay.
    void init();

    // ---- players ----

    // Stores the record unless the user already has one (the old one stays). A null record is
    // not stored. True when stored.
    bool setPlayerInfo(std::uint32_t userID, PokerPlayerInfoPtr record);
    PokerPlayerInfoPtr getPlayerInfo(std::uint32_t userID) const;
    // The first record in key order seated at this chair of the own table; null otherwise.
    PokerPlayerInfoPtr getPlayerInfoBySeatId(int chair) const;
    // Drops the map's hold on the record and hands it back (null when unknown).
    PokerPlayerInfoPtr removePlayerInfo(std::uint32_t userID);
    void resetPlayerInfo();
    const PlayerMap& getPlayers() const { return m_players; }

    // View position 0-3 of a chair: the own seat 1, the next chair 0, the opposite 3, the
    // previous 2. Without an own chair the chair itself is the turn. A chair outside 0-3 gets
    // kNoView: it has no seat on screen.
    static constexpr int kNoView = 4;
    int getPosBySeat(int chair) const;

    // An animate action of the named animation in the engine's cache, or null.
    static engine::Animate* createAnimate(const char* name);

    // ---- fields read and written directly by the controller and the scene ----

    std::uint16_t m_wCurUserSeatId = kNoChair; // the chair that may act now
    std::int64_t m_lMinTableScore = 0;
    std::int32_t m_lCellScore = 0;   // the room's, for its table list
    std::uint16_t m_wOutCardUser = kNoChair;
    Tile m_cbOutCardData = 0;
    std::uint8_t m_cbActionMask = 0;
    std::uint32_t m_dwServerRule = 0;
    std::uint8_t m_cbSelfStatus = USER_STATUS_NONE;
    std::uint8_t m_cbGameStatus = MJ_STATUS_FREE;
    std::uint16_t m_wCurrentUser = kUnsetChair;
    std::uint16_t m_wBankerUser = kUnsetChair;
    std::uint16_t m_wTableCount = 0;
    bool m_bForbidOutCard = false;
    // Final settlement by chair: user ID, the five counters and the total only.
    std::array<RoomNewTableOffRecord, kChairCount> m_finalRecords{};

private:
    PokerData();
    // Never destroyed while the process runs.
    ~PokerData() = default;

    std::uint32_t dismissUser = 0;
    std::uint32_t currentGameCount = 0;
    std::uint32_t openUserID = 0xFFFF;
    bool replaying = false;
    bool isGameEnd = false;
    std::uint32_t soundType = 0;
    bool isShowGameEnd = false;

    PlayerMap m_players;
};

} // namespace zzmj
