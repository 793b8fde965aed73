/*
 * Holds the client's view of the table in one shared object: players, the user's hand, turn,
 * clocks and round marks. The message handlers write it and then draw the scene from it. Players
 * are looked up by user ID or by seat, and the hand is replaced at a deal and shortened by each
 * own play.
 */
#include "zmz/LordData.h"

#include "core/UserInfo.h"
#include "core/ZTLog.h"

#include <algorithm>

namespace zmz {
namespace {

constexpr const char* kTag = "LordData";

constexpr Card kNoCard = 0x00;
constexpr Card kEmptySlot = 0xFF;
constexpr std::uint8_t kClockSeconds = 20;

} // namespace

LordData* LordData::instance()
{
    // Created on the first call and never deleted, so the pointer stays valid until the program
    // ends.
    static LordData* s_instance = new LordData();
    return s_instance;
}

LordData::LordData()
{
    init();
}

// Resets turn, clocks and marks, but not the player list or the stored hand; these have their own
// methods.
void LordData::init()
{
    m_cbUserStatus = 0;
    m_cbGameStatus = kStatusFree;
    m_wCurUserSeatId = kNoChair;
    m_wBankerUser = kNoChair;
    m_nCardCount.fill(static_cast<std::int32_t>(kDealCount));
    m_bCanPass = true;
    m_bTrust = false;
    m_nBaseScore = 0;
    m_cbCallClock = kClockSeconds;
    m_cbLeadClock = kClockSeconds;
    m_cbTurnClock = kClockSeconds;
    m_bSelfWin = false;
    m_TableOffInfo.fill(RoomNewTableOffRecord{});
    m_dwIsSameGame = 0;
    m_bIsShowGameEnd = false;
    m_bReplaying = false;
}

LordPlayerInfoPtr LordData::getPlayerInfo(std::uint32_t userID) const
{
    return m_players.get(userID);
}

bool LordData::setPlayerInfo(std::uint32_t userID, LordPlayerInfoPtr record)
{
    return m_players.add(userID, std::move(record));
}

LordPlayerInfoPtr LordData::removePlayerInfo(std::uint32_t userID)
{
    return m_players.remove(userID);
}

void LordData::resetPlayerInfo()
{
    m_players.clear();
}

LordPlayerInfoPtr LordData::getPlayerInfoBySeatId(int chair, int table) const
{
    // A table of -1 means the user's own. The range test comes before the narrowing casts, since
    // 65536 would otherwise turn into seat 0.
    const int wanted = table == -1 ? UserInfo::instance()->m_wTableID : table;
    if (chair < 0 || chair > 0xFFFF || wanted < 0 || wanted > 0xFFFF) {
        return nullptr;
    }
    return m_players.atSeat(static_cast<std::uint16_t>(wanted), static_cast<std::uint16_t>(chair));
}

// Replaces the hand and skips filler bytes, so callers may pass a full 16-slot row. A null pointer
// leaves the hand empty.
void LordData::setHandCards(const Card* cards, int count)
{
    m_vecHandCards.clear();
    for (int i = 0; cards != nullptr && i < count; ++i) {
        ZTInfo(kTag, "setHandCards, cards[%d]=0x%x", i, static_cast<unsigned>(cards[i]));
        if (cards[i] != kNoCard && cards[i] != kEmptySlot) {
            m_vecHandCards.push_back(cards[i]);
        }
    }
}

void LordData::addHandCards(const Card* cards, int count)
{
    for (int i = 0; cards != nullptr && i < count; ++i) {
        m_vecHandCards.push_back(cards[i]);
    }
}

void LordData::removeHandCards(const Card* cards, int count)
{
    ZTInfo(kTag, "removeHandCards IN");
    if (cards != nullptr && count > 0) {
        table::eraseFirstEqual(m_vecHandCards, CardList(cards, cards + count));
    }
    ZTInfo(kTag, "removeHandCards OUT");
}

void LordData::setBottomCards(const Card* cards)
{
    m_vecBottomCards.assign(cards, cards + kBottomCount);
}

} // namespace zmz
