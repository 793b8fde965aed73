/*
 * Holds the table state in one process-wide object that the controller fills and the scene reads.
 * Construction runs init(), which can be called again for each new table to return the per-hand
 * fields to their starting values. Players live in a map keyed by user ID and shared with whoever
 * shows them, while a seat lookup scans that map against the own table. The hand is a plain byte
 * list: a deal replaces it, later cards are appended, and played ones are taken out by value.
 */
#include "ddz/LordData.h"

#include "core/UserInfo.h"
#include "core/ZTLog.h"

#include <algorithm>

namespace ddz {

namespace {

constexpr const char* kTag = "LordData";

constexpr Card kFaceDownCard = 0;
constexpr Card kEmptySlot = 255;

constexpr std::int32_t kDealtCardCount = 17;
constexpr std::uint8_t kCallSeconds = 20;
constexpr std::uint8_t kLeadSeconds = 20;
constexpr std::uint8_t kFollowSeconds = 15;
constexpr int kClockPositions = 3;

// Takes an int so that negative chairs fail here, before the callers cast the chair to an array
// index; kNoChair (255) fails too.
bool validChair(int chair)
{
    return chair >= 0 && chair < LordData::kChairCount;
}

} // namespace

LordData* LordData::instance()
{
    // Allocated once and not deleted, so the pointer stays usable even while other static objects
    // are destroyed at exit.
    static LordData* s_instance = new LordData();
    return s_instance;
}

LordData::LordData()
{
    init();
}

void LordData::init()
{
    m_dwIsSameGame = 0;
    m_bReplaying = false;
    m_bIsShowGameEnd = false;

    m_cbUserStatus = 0;
    m_cbGameStatus = kStatusFree;
    m_wCurrentSeat = kNoChair;
    m_wLandlord = kNoChair;
    m_cbCallScore = 0;
    m_cbBombCount = 0;
    m_cbAddMultiple = 0;
    m_nCardCount.fill(kDealtCardCount);
    m_cbCanPass = 1;
    m_cbTrust = 0;
    m_lCellScore = 0;
    m_cbCallTime = kCallSeconds;
    m_cbLeadTime = kLeadSeconds;
    m_cbOutTime = kFollowSeconds;
    m_cbOwnWin = 0;
    m_wWinner = kNoChair;
    m_wTotalMultiple = 0;
    m_cbSpring = 0;

    for (int position = 0; position < kClockPositions; ++position) {
        // Indexing creates the missing entries, so positions 0 to 2 exist in the map after init().
        m_clockAlertLevels[position] = 0;
    }
    m_settlement.fill(RoomNewTableOffRecord{});
}

LordPlayerInfoPtr LordData::getPlayerInfo(std::uint32_t userID) const
{
    const auto it = m_players.find(userID);
    return it != m_players.end() ? it->second : nullptr;
}

bool LordData::setPlayerInfo(std::uint32_t userID, LordPlayerInfoPtr record)
{
    if (!record) {
        return false;
    }
    // try_emplace leaves an existing entry untouched, and its second result is false in that case.
    return m_players.try_emplace(userID, std::move(record)).second;
}

LordPlayerInfoPtr LordData::removePlayerInfo(std::uint32_t userID)
{
    const auto it = m_players.find(userID);
    if (it == m_players.end()) {
        return nullptr;
    }
    // The pointer must be moved out before the erase, which destroys the map's element.
    LordPlayerInfoPtr removed = std::move(it->second);
    m_players.erase(it);
    return removed;
}

void LordData::resetPlayerInfo()
{
    m_players.clear();
}

LordPlayerInfoPtr LordData::getPlayerInfoBySeatId(std::uint16_t chair) const
{
    const std::uint16_t ownTable = UserInfo::instance()->m_wTableID;
    for (const auto& [userID, record] : m_players) {
        // The map may hold users of other tables with the same chair number, so both fields must
        // match. No null check is needed because setPlayerInfo refuses null records.
        if (record->m_userHead.wChairID == chair && record->m_userHead.wTableID == ownTable) {
            return record;
        }
    }
    return nullptr;
}

void LordData::setHandCards(std::span<const Card, kDealCount> cards)
{
    setHandCards(cards.data(), static_cast<int>(cards.size()));
}

void LordData::setHandCards(const Card* cards, int count)
{
    // Clearing comes first, so null input also empties the hand; the source must not point into
    // the hand itself.
    m_handCards.clear();
    if (cards == nullptr) {
        return;
    }
    for (int i = 0; i < count; ++i) {
        // For example, the bytes 5, 0, 255, 7 leave a hand of 5, 7.
        if (cards[i] != kFaceDownCard && cards[i] != kEmptySlot) {
            m_handCards.push_back(cards[i]);
        }
    }
}

void LordData::addHandCards(const Card* cards, int count)
{
    if (cards == nullptr || count <= 0) {
        return;
    }
    m_handCards.insert(m_handCards.end(), cards, cards + count);
}

void LordData::removeHandCards(const Card* cards, int count)
{
    ZTInfo(kTag, "removeHandCards IN");
    if (cards != nullptr) {
        for (int i = 0; i < count; ++i) {
            const auto it = std::find(m_handCards.begin(), m_handCards.end(), cards[i]);
            if (it != m_handCards.end()) {
                // Only the first match goes: removing one 5 from 5, 5, 7 leaves 5, 7.
                m_handCards.erase(it);
            }
        }
    }
    ZTInfo(kTag, "removeHandCards OUT");
}

void LordData::setBottomCards(std::span<const Card, kBottomCount> cards)
{
    m_bottomCards.assign(cards.begin(), cards.end());
}

void LordData::setResultScore(int chair, std::int64_t score)
{
    if (validChair(chair)) {
        m_lResultScore[static_cast<std::size_t>(chair)] = score;
    }
}

std::int64_t LordData::getResultScore(int chair) const
{
    return validChair(chair) ? m_lResultScore[static_cast<std::size_t>(chair)] : 0;
}

} // namespace ddz
