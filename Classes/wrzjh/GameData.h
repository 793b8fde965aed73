#pragma once
// Everything the Zha Jin Hua client knows about its table: the stakes of the hand, whose turn it
// is, the round counters, the pot, the room's configuration, the players (one record per user),
// the last game end and the private table's running totals, which survive a restart. The message
// controller writes it from the server's messages; the table scene and its widgets read it.
// Main thread only.

#include "core/RoomRecords.h"
#include "wrzjh/GamePlayerInfo.h"

#include <array>
#include <cstdint>
#include <map>
#include <vector>

namespace wrzjh {

class GameData final {
public:
    static constexpr int kChairCount = 5;
    static constexpr std::uint16_t kNoChair = 0xFFFF;
    // The own chair's view position; the others follow it round the table.
    static constexpr int kOwnViewPosition = 2;

    // Game statuses of the table.
    static constexpr std::uint8_t kStatusFree = 0;
    static constexpr std::uint8_t kStatusPlaying = 100;
    static constexpr std::uint8_t kStatusWaiting = 200;

    // Settings keys of the persisted totals (chair number appended).
    static constexpr const char* kEndScoreKey = "M_END_SCORE_%d";
    static constexpr const char* kEndTypeKey = "wintype_%d";
    static constexpr const char* kUserIDKey = "m_UserID_%d";

    // Ordered by user ID, which is the order getPlayerInfoBySeatId searches in.
    using PlayerMap = std::map<std::uint32_t, GamePlayerInfoPtr>;

    static GameData* instance();

    GameData(const GameData&) = delete;
    GameData& operator=(const GameData&) = delete;

    virtual bool getIsAllIn() const { return m_bIsAllIn; }
    virtual void setIsAllIn(bool allIn) { m_bIsAllIn = allIn; }
    virtual std::uint32_t getDismissUser() const { return m_dwDismissUser; }
    virtual void setDismissUser(std::uint32_t userID) { m_dwDismissUser = userID; }
    virtual std::uint32_t getCurrentGameCount() const { return m_dwCurrentGameCount; }
    virtual void setCurrentGameCount(std::uint32_t count) { m_dwCurrentGameCount = count; }
    virtual std::uint32_t getIsSameGame() const { return m_dwIsSameGame; }
    virtual void setIsSameGame(std::uint32_t same) { m_dwIsSameGame = same; }
    virtual bool getIsGameEnd() const { return m_bIsGameEnd; }
    virtual void setIsGameEnd(bool end) { m_bIsGameEnd = end; }
    virtual bool getIsShowGameEnd() const { return m_bIsShowGameEnd; }
    virtual void setIsShowGameEnd(bool show) { m_bIsShowGameEnd = show; }
    virtual bool getReplaying() const { return m_bReplaying; }
    virtual void setReplaying(bool replaying) { m_bReplaying = replaying; }

    // Resets the hand: stakes, turn, rounds, flags and the final settlement. The players, the
    // winners, the persisted totals and the room's rule bits stay.
    void init();

    // ---- players ----

    // Stores the record unless the user already has one (the first record stays). A null record
    // is not stored. True when stored.
    bool setPlayerInfo(std::uint32_t userID, GamePlayerInfoPtr record);
    GamePlayerInfoPtr getPlayerInfo(std::uint32_t userID) const;
    // The first player in user-ID order seated at this chair of the own table (the last table
    // after standing up); after standing up the own record also answers for the own last chair.
    GamePlayerInfoPtr getPlayerInfoBySeatId(int chair) const;
    // Drops the map's hold; the record lives on with whoever still shows it.
    GamePlayerInfoPtr removePlayerInfo(std::uint32_t userID);
    void resetPlayerInfo();
    const PlayerMap& getPlayers() const { return m_mapPlayers; }

    // View position 0-4 of a chair: the own chair at 2, the following chairs at 3, 4, 0, 1.
    // Without an own chair the chair itself.
    int getPosBySeat(int chair) const;

    // ---- last game end and the private table's totals, persisted at once ----
    // Chairs outside 0-4 are neither stored nor read (they read as 0 / true).

    void setUserID(int chair, std::uint32_t id);
    std::uint32_t getUserID(int chair) const;
    void clearUserID();
    // Also stores whether the total is 0 or more; the size of the total is persisted as a
    // 32-bit number, held at its largest when it does not fit.
    void setEndScoreIn(int chair, std::int64_t score);
    std::int64_t getEndScoreIn(int chair) const;
    void setEndType(int chair, bool notNegative);
    bool getEndType(int chair) const;
    void clearAllGameEndScoreAndType();

    static bool validChair(int chair) { return chair >= 0 && chair < kChairCount; }
    // A seat, or no chair at all (0xFFFF), as the server names whose turn it is.
    static bool validChairOrNone(int chair) { return validChair(chair) || chair == kNoChair; }

    // ---- fields read and written directly by the controller and the scene ----

    std::int64_t m_llCellScore = 0;
    std::int64_t m_llMaxBet = 0;
    std::int64_t m_llPot = 0;
    std::uint16_t m_wCurrentUser = kNoChair;
    std::uint16_t m_wBankerUser = kNoChair;
    std::uint16_t m_wSelfChair = kNoChair;
    std::uint16_t m_wTimes = 0;
    std::uint16_t m_wLimitTimes = 0;
    std::int64_t m_llBlindAllIn = 0;
    std::int64_t m_llLookedAllIn = 0;
    std::uint16_t m_wMaxRounds = 0;
    std::uint16_t m_wRound = 0;
    std::uint16_t m_wLookRound = 0;
    std::uint16_t m_wCompareRound = 0;
    bool m_bFollowToEnd = false;
    bool m_bLeaveAfterHand = false;
    bool m_bGameOver = false;
    std::vector<int> m_vecWinners;
    std::uint32_t m_dwServerRule = 0;
    // The room's table count and minimum table score, for the table list.
    std::uint16_t m_wTableCount = 0;
    std::int64_t m_llMinTableScore = 0;
    std::uint8_t m_cbSelfStatus = 0;
    std::uint8_t m_cbGameStatus = kStatusFree;
    std::array<RoomNewTableOffRecord, kChairCount> m_bigSettlement{};
    std::uint32_t m_dwOpenerUserID = 0;
    std::array<std::uint8_t, kChairCount> m_bOut{};

private:
    GameData();
    // Never destroyed while the process runs.
    ~GameData() = default;

    bool m_bIsAllIn = false;
    std::uint32_t m_dwDismissUser = 0;
    std::uint32_t m_dwCurrentGameCount = 0;
    std::uint32_t m_dwIsSameGame = 0;
    bool m_bIsGameEnd = false;
    bool m_bIsShowGameEnd = false;
    bool m_bReplaying = false;
    std::array<std::int64_t, kChairCount> m_llEndScore{};
    std::array<bool, kChairCount> m_bEndType{};
    PlayerMap m_mapPlayers;
    std::array<std::uint32_t, kChairCount> m_UserID{};
};

} // namespace wrzjh
