/*
 * Holds the state of the one table the client is at: plain fields that callers write directly and
 * a map of shared player records keyed by user ID. Lookups by chair and the chair-to-screen
 * mapping read the own table and chair from UserInfo, so their answers change as soon as those do.
 */
#include "zzmj/PokerData.h"

#include "core/UserInfo.h"
#include "core/ZTLog.h"

#include "engine/anim/Animation.h"

namespace zzmj {

namespace {
constexpr const char* kTag = "PokerData";
} // namespace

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
    m_wCurUserSeatId = kNoChair;
    m_wCurrentUser = kUnsetChair;
    m_wBankerUser = kUnsetChair;
    m_cbSelfStatus = USER_STATUS_NONE;
    m_cbGameStatus = MJ_STATUS_FREE;
    m_bForbidOutCard = false;
    m_finalRecords.fill(RoomNewTableOffRecord{});
    dismissUser = 0;
    currentGameCount = 0;
    soundType = 0;
    isGameEnd = false;
    isShowGameEnd = false;
    replaying = false;
}

bool PokerData::setPlayerInfo(std::uint32_t userID, PokerPlayerInfoPtr record)
{
    if (!record) {
        return false;
    }
    // For a known user try_emplace neither replaces nor moves anything, so an update has to go
    // through the record already stored.
    return m_players.try_emplace(userID, std::move(record)).second;
}

PokerPlayerInfoPtr PokerData::getPlayerInfo(std::uint32_t userID) const
{
    const auto it = m_players.find(userID);
    return it != m_players.end() ? it->second : nullptr;
}

PokerPlayerInfoPtr PokerData::getPlayerInfoBySeatId(int chair) const
{
    const std::uint16_t ownTable = UserInfo::instance()->m_wTableID;
    for (const auto& [userID, record] : m_players) {
        // Records of users at other tables can carry the same chair number, so the table must
        // match too.
        if (static_cast<int>(record->m_userHead.wChairID) == chair && record->m_userHead.wTableID == ownTable) {
            return record;
        }
    }
    return nullptr;
}

PokerPlayerInfoPtr PokerData::removePlayerInfo(std::uint32_t userID)
{
    const auto it = m_players.find(userID);
    if (it == m_players.end()) {
        return nullptr;
    }
    PokerPlayerInfoPtr removed = std::move(it->second);
    m_players.erase(it);
    return removed;
}

void PokerData::resetPlayerInfo()
{
    m_players.clear();
}

int PokerData::getPosBySeat(int chair) const
{
    const int own = UserInfo::instance()->m_wChairID;
    int r = kNoView;
    // A chair that is no seat of the table (0xFFFF among them) has no view on screen.
    if (own != kNoChair && own >= kChairCount) {
        // An own chair that is no seat puts nobody anywhere rather than a wrapped guess.
        ZTErr(kTag, "getPosBySeat, self=%d ERROR !!!", own);
    } else if (chair >= 0 && chair < kChairCount) {
        // Adding 5 puts the own chair at 1 and keeps the sum positive (at least 0 + 5 - 3 = 2).
        // With own chair 2, chair 3 gives 6 % 4 = 2 and chair 1 gives 0; the swap below turns
        // these into 0 and 2, while 1 and 3 stay.
        r = own == kNoChair ? chair : (chair + 5 - own) % kChairCount;
        if (r == 0) {
            r = 2;
        } else if (r == 2) {
            r = 0;
        }
    }
    ZTInfo(kTag, "getPosBySeat, seat=%d, self=%d, pos=%d", chair, own, r);
    return r;
}

engine::Animate* PokerData::createAnimate(const char* name)
{
    engine::Animation* animation =
        name != nullptr ? engine::AnimationCache::getInstance()->getAnimation(name) : nullptr;
    return animation != nullptr ? engine::Animate::create(animation) : nullptr;
}

} // namespace zzmj
