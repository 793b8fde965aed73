#pragma once
// Everything the Dou Dizhu client knows about its table and the hand in play. The message
// controller writes it from the server's messages; the table scene and its widgets read it.
// Main thread only.
//
// init() starts a new table: it resets the per-hand fields and leaves the private-table
// counters, the room's rule bits, the player map, the cards, the last result scores and the last
// play as they are, for later messages to replace.

#include "core/RoomRecords.h"
#include "ddz/CardPattern.h"
#include "ddz/LordPlayerInfo.h"

#include <array>
#include <cstdint>
#include <map>
#include <memory>
#include <span>

namespace ddz {

using LordPlayerInfoPtr = std::shared_ptr<LordPlayerInfo>;

class LordData final {
public:
    static constexpr int kChairCount = 3;
    static constexpr std::size_t kDealCount = 17;
    static constexpr std::size_t kBottomCount = 3;
    static constexpr std::size_t kMaxOutCards = 20;
    static constexpr std::uint16_t kNoChair = 255;

    // Game statuses.
    static constexpr std::uint8_t kStatusFree = 0;
    static constexpr std::uint8_t kStatusCall = 100;
    static constexpr std::uint8_t kStatusCallAgain = 101;
    static constexpr std::uint8_t kStatusPlay = 102;

    // Ordered by user ID, which is the order getPlayerInfoBySeatId searches in.
    using PlayerMap = std::map<std::uint32_t, LordPlayerInfoPtr>;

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
    // No landlord chosen yet in this hand: the bids are still going round.
    bool isBidding() const { return m_cbGameStatus == kStatusCall || m_cbGameStatus == kStatusFree; }
    virtual bool getIsGameEnd() const { return m_bIsGameEnd; }
    virtual void setIsGameEnd(bool end) { m_bIsGameEnd = end; }
    virtual bool getIsShowGameEnd() const { return m_bIsShowGameEnd; }
    virtual void setIsShowGameEnd(bool show) { m_bIsShowGameEnd = show; }

    void init();

    // ---- players ----

    // The record of this user, or null. Keep the returned pointer (not a raw one) for as long as
    // the record is shown: a player who leaves is dropped from the map at once.
    LordPlayerInfoPtr getPlayerInfo(std::uint32_t userID) const;
    // Stores the record unless the user already has one (then the old record stays and the given
    // one is not kept). A null record is not stored. True when the record was stored.
    bool setPlayerInfo(std::uint32_t userID, LordPlayerInfoPtr record);
    // Drops the map's hold on the record and hands it back; it is freed when the last holder
    // lets go. Null when the user had no record.
    LordPlayerInfoPtr removePlayerInfo(std::uint32_t userID);
    // Drops every record from the map; records still held elsewhere live on with their holders.
    void resetPlayerInfo();
    // The first player in user-ID order seated at this chair of the own table, or null.
    LordPlayerInfoPtr getPlayerInfoBySeatId(std::uint16_t chair) const;
    const PlayerMap& getPlayers() const { return m_players; }

    // ---- cards ----

    CardList& getHandCards() { return m_handCards; }
    const CardList& getHandCards() const { return m_handCards; }
    CardList& getBottomCards() { return m_bottomCards; }
    const CardList& getBottomCards() const { return m_bottomCards; }

    // A dealt hand: the bytes that are cards (neither 0 nor 255) replace the hand, in order.
    void setHandCards(std::span<const Card, kDealCount> cards);
    // The same over `count` bytes; a count <= 0 leaves the hand empty.
    void setHandCards(const Card* cards, int count);
    // Appends `count` bytes as they are.
    void addHandCards(const Card* cards, int count);
    // Takes one equal byte out of the hand for each card; cards not in the hand are skipped.
    void removeHandCards(const Card* cards, int count);
    void setBottomCards(std::span<const Card, kBottomCount> cards);

    // Chairs 0-2 only: another chair is not stored and reads as 0.
    void setResultScore(int chair, std::int64_t score);
    std::int64_t getResultScore(int chair) const;

    // ---- fields read and written directly by the controller and the scene ----

    std::uint32_t m_dwServerRule = 0;  // ROOM_RULE_* bits of the room
    std::uint8_t m_cbUserStatus = 0;   // own USER_STATUS_*
    std::uint8_t m_cbGameStatus = 0;   // kStatus*
    std::uint16_t m_wCurrentSeat = 0;  // chair whose turn it is
    std::uint16_t m_wLandlord = 0;     // kNoChair: none yet
    std::uint8_t m_cbCallScore = 0;    // highest bid so far, then the landlord's bid
    std::uint8_t m_cbBombCount = 0;
    // 1: the hand's multiple doubles once more at game end (a rocket was played on the table).
    std::uint8_t m_cbAddMultiple = 0;
    std::array<std::int32_t, kChairCount> m_nCardCount{};
    std::uint8_t m_cbCanPass = 0;
    std::uint8_t m_cbTrust = 0;        // 1: the client plays for the own player
    std::int32_t m_lCellScore = 0;
    std::uint8_t m_cbCallTime = 0;     // seconds for a bid
    std::uint8_t m_cbLeadTime = 0;     // seconds for leading a trick
    std::uint8_t m_cbOutTime = 0;      // seconds for following
    std::uint8_t m_cbOwnWin = 0;
    std::uint16_t m_wWinner = 0;       // kNoChair: none
    std::uint16_t m_wTotalMultiple = 0;
    std::uint8_t m_cbSpring = 0;
    std::uint16_t m_wLastOutSeat = 0;
    std::uint8_t m_cbLastOutCount = 0;
    std::array<Card, kMaxOutCards> m_cbLastOutCards{};
    // Urgency of each seat's turn clock by screen position 0-2.
    std::map<int, int> m_clockAlertLevels;
    std::uint16_t m_wTableCount = 0;   // tables in the room
    std::uint16_t m_wFirstSeat = 0;    // chair that had the turn when the hand was dealt
    std::array<RoomNewTableOffRecord, kChairCount> m_settlement{};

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

    PlayerMap m_players;
    CardList m_handCards;
    CardList m_bottomCards;
    std::array<std::int64_t, kChairCount> m_lResultScore{};
};

} // namespace ddz
