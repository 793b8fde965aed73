#pragma once
// Everything the Pao De Kuai client knows about its room, its table and the hand in play. The
// message controller writes it from the server's messages; the table scene, its widgets and the
// result screens read it. Main thread only.
//
// init() starts a new hand: it resets the per-hand fields and keeps the players, the cards, the
// room's rules and tables, the private-table counters and the table's heart-3 rule.

#include "core/RoomRecords.h"
#include "table/RoomPlayers.h"
#include "zmz/CardPattern.h"
#include "zmz/LordPlayerInfo.h"

#include <array>
#include <cstdint>
#include <map>
#include <memory>

namespace zmz {

using LordPlayerInfoPtr = std::shared_ptr<LordPlayerInfo>;

class LordData final {
public:
    static constexpr int kChairCount = 3;
    static constexpr std::size_t kDealCount = 16;
    static constexpr std::size_t kBottomCount = 3;
    static constexpr std::uint16_t kNoChair = 255;

    // Game statuses.
    static constexpr std::uint8_t kStatusFree = 0;
    static constexpr std::uint8_t kStatusCall = 100;
    static constexpr std::uint8_t kStatusPlay = 101;

    using PlayerMap = table::PlayerRegistry<LordPlayerInfo>::Map;

    static LordData* instance();

    LordData(const LordData&) = delete;
    LordData& operator=(const LordData&) = delete;

    // ---- private-table state, reached through the virtual table ----

    virtual std::uint32_t getDismissUser() const { return m_dwDismissUser; }
    virtual void setDismissUser(std::uint32_t userID) { m_dwDismissUser = userID; }
    virtual std::uint32_t getCurrentGameCount() const { return m_dwCurrentGameCount; }
    virtual void setCurrentGameCount(std::uint32_t count) { m_dwCurrentGameCount = count; }
    virtual std::uint32_t getOpenUserID() const { return m_dwOpenUserID; }
    virtual void setOpenUserID(std::uint32_t userID) { m_dwOpenUserID = userID; }
    virtual std::uint32_t getIsSameGame() const { return m_dwIsSameGame; }
    virtual void setIsSameGame(std::uint32_t same) { m_dwIsSameGame = same; }
    virtual bool getReplaying() const { return m_bReplaying; }
    virtual void setReplaying(bool replaying) { m_bReplaying = replaying; }
    virtual bool getIsGameEnd() const { return m_bIsGameEnd; }
    virtual void setIsGameEnd(bool end) { m_bIsGameEnd = end; }
    virtual bool getIsShowGameEnd() const { return m_bIsShowGameEnd; }
    virtual void setIsShowGameEnd(bool show) { m_bIsShowGameEnd = show; }

    void init();

    // ---- players ----

    // The record of this user, or null. Keep the returned pointer for as long as the record is
    // shown: a player who leaves is dropped from the map at once.
    LordPlayerInfoPtr getPlayerInfo(std::uint32_t userID) const;
    // Stores the record unless the user already has one (the old record stays). True when stored.
    bool setPlayerInfo(std::uint32_t userID, LordPlayerInfoPtr record);
    // Drops the map's hold on the record and hands it back; null when the user had none.
    LordPlayerInfoPtr removePlayerInfo(std::uint32_t userID);
    void resetPlayerInfo();
    // The first record in user-ID order at this chair of this table; table -1 is the own table.
    LordPlayerInfoPtr getPlayerInfoBySeatId(int chair, int table = -1) const;
    const PlayerMap& getPlayers() const { return m_players.all(); }

    // ---- cards ----

    CardList& getHandCards() { return m_vecHandCards; }
    CardList& getBottomCards() { return m_vecBottomCards; }
    // Replaces the hand with the bytes that are cards (neither 0x00 nor 0xFF); a count <= 0
    // leaves it empty.
    void setHandCards(const Card* cards, int count);
    void addHandCards(const Card* cards, int count);
    // Takes one equal byte out of the hand for each card; cards not in the hand are skipped.
    void removeHandCards(const Card* cards, int count);
    void setBottomCards(const Card* cards);

    void setTableStatus(std::uint16_t table, const tagTableStatus& status) { m_mapTableStatus[table] = status; }

    std::uint8_t getStatus() const { return m_cbUserStatus; }
    std::uint8_t getGameStatus() const { return m_cbGameStatus; }
    bool isCanpass() const { return m_bCanPass; }
    bool isTrust() const { return m_bTrust; }

    static bool isChair(int chair) { return chair >= 0 && chair < kChairCount; }

    // ---- fields read and written directly by the controller and the scene ----

    std::uint32_t m_dwServerRule = 0;
    std::uint16_t m_wTableCount = 0;
    std::uint8_t m_cbUserStatus = 0;
    std::uint8_t m_cbGameStatus = kStatusFree;
    std::uint16_t m_wCurUserSeatId = kNoChair;
    std::uint16_t m_wBankerUser = kNoChair;
    std::array<std::int32_t, kChairCount> m_nCardCount{};
    bool m_bCanPass = true;
    bool m_bTrust = false;
    std::int32_t m_nBaseScore = 0;
    std::uint8_t m_cbCallClock = 0;
    std::uint8_t m_cbLeadClock = 0;
    std::uint8_t m_cbTurnClock = 0;
    bool m_bSelfWin = false;
    std::array<std::int64_t, kChairCount> m_lGameScore{};
    bool m_bHeartThreeRule = false;
    std::uint16_t m_wLastOutUser = 0;
    std::uint8_t m_cbLastCardCount = 0;
    std::array<Card, kDealCount> m_cbLastCards{};
    std::map<std::uint16_t, tagTableStatus> m_mapTableStatus;
    std::array<RoomNewTableOffRecord, kChairCount> m_TableOffInfo{};

private:
    LordData();
    // Never destroyed while the process runs.
    ~LordData() = default;

    std::uint32_t m_dwDismissUser = 0;
    std::uint32_t m_dwCurrentGameCount = 0;
    std::uint32_t m_dwOpenUserID = 0;
    std::uint32_t m_dwIsSameGame = 0;
    bool m_bReplaying = false;
    bool m_bIsGameEnd = false;
    bool m_bIsShowGameEnd = false;

    table::PlayerRegistry<LordPlayerInfo> m_players;
    CardList m_vecHandCards;
    CardList m_vecBottomCards;
};

} // namespace zmz
