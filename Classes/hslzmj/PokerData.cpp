/*
 * Holds the one shared state of the table and looks up players by user ID or by chair. The player
 * map shares its records with callers, so a known player is changed through the record, and init()
 * leaves the map alone; emptying it takes resetPlayerInfo().
 */
#include "hslzmj/PokerData.h"

#include "core/UserInfo.h"
#include "core/ZTLog.h"

#include "engine/anim/Animation.h"

namespace hslzmj {

PokerData* PokerData::instance()
{
    static PokerData* s_instance = new PokerData();
    return s_instance;
}

PokerData::PokerData()
{
    init();
}

void PokerData::init()
{
    m_dwDismissUser = 0;
    m_dwCurrentGameCount = 0;
    m_bReplaying = false;
    m_bIsGameEnd = false;
    m_soundType = SOUND_TYPE_DEFAULT;
    m_bIsShowGameEnd = false;
    m_wCurUserSeatId = kNoChair;
    m_cbUserStatus = 0;
    m_cbGameStatus = 0;
    // Outside 0 to 3, so no chair counts as banker yet.
    m_wBankerUser = 255;
    m_TableOffInfo.fill(RoomNewTableOffRecord{});
}

void PokerData::setPlayerInfo(std::int32_t userID, PokerPlayerInfoPtr info)
{
    if (info) {
        m_mapPlayerInfo.emplace(userID, std::move(info));
    }
}

PokerPlayerInfoPtr PokerData::getPlayerInfo(std::int32_t userID) const
{
    const auto it = m_mapPlayerInfo.find(userID);
    return it != m_mapPlayerInfo.end() ? it->second : nullptr;
}

PokerPlayerInfoPtr PokerData::getPlayerInfoBySeatId(int chair) const
{
    const std::uint16_t table = UserInfo::instance()->m_wTableID;
    for (const auto& [id, record] : m_mapPlayerInfo) {
        if (record->m_userHead.wChairID == chair && record->m_userHead.wTableID == table) {
            return record;
        }
    }
    return nullptr;
}

void PokerData::removePlayerInfo(std::int32_t userID)
{
    m_mapPlayerInfo.erase(userID);
}

void PokerData::resetPlayerInfo()
{
    m_mapPlayerInfo.clear();
}

int PokerData::getPosBySeat(int chair) const
{
    const std::uint16_t self = UserInfo::instance()->m_wChairID;
    int r = chair;
    if (self != kNoChair) {
        // The own chair lands on 1 and the others count up from it; the second modulo keeps a
        // negative remainder out. With self 1, chairs 1, 2, 3 and 0 give 1, 2, 3 and 0, and
        // swapping 0 with 2 below yields positions 1, 0, 3 and 2.
        r = ((chair - self + 5) % 4 + 4) % 4;
    }
    const int pos = r == 0 ? 2 : r == 2 ? 0 : r;
    ZTInfo("PokerData", "getPosBySeat, seat=%d, self=%d, pos=%d", chair, static_cast<int>(self), pos);
    return pos;
}

engine::Animate* PokerData::createAnimate(const char* name) const
{
    engine::Animation* animation = engine::AnimationCache::getInstance()->getAnimation(name != nullptr ? name : "");
    return animation != nullptr ? engine::Animate::create(animation) : nullptr;
}

} // namespace hslzmj
