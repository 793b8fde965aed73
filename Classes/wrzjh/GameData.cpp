/*
 * Holds the table's state in one shared object and keeps part of it in the user settings. The
 * constructor resets the hand and then loads each chair's total, sign and user ID; the setters for
 * these write memory and settings together and flush at once, so the two stay in step. Player
 * records are shared pointers in a map by user ID, and the seat lookups read the own chair and
 * table from UserInfo each time instead of keeping a copy.
 */
#include "wrzjh/GameData.h"

#include "core/UserInfo.h"
#include "core/ZTLog.h"
#include "wrzjh/Amount.h"

#include "engine/platform/UserDefault.h"

#include <string>

namespace wrzjh {

namespace {

constexpr const char* kTag = "GameData";

// The key names end in "_%d": the chair number takes its place.
std::string chairKey(const char* format, int chair)
{
    // Cuts the two characters of "%d": "wintype_%d" with chair 3 gives "wintype_3". A format
    // ending in anything else would lose part of its name.
    std::string key(format);
    return key.substr(0, key.size() - 2) + std::to_string(chair);
}

engine::UserDefault* store()
{
    return engine::UserDefault::getInstance();
}

} // namespace

GameData* GameData::instance()
{
    static GameData* s_instance = new GameData();
    return s_instance;
}

GameData::GameData()
{
    init();
    for (int chair = 0; chair < kChairCount; ++chair) {
        const auto i = static_cast<std::size_t>(chair);
        // The size and the sign are stored under separate keys: -250 is kept as 250 with false and
        // put together again here. With nothing stored, the total is 0 and counts as not negative.
        const std::int64_t size = store()->getIntegerForKey(chairKey(kEndScoreKey, chair), 0);
        const bool notNegative = store()->getBoolForKey(chairKey(kEndTypeKey, chair), true);
        m_bEndType[i] = notNegative;
        m_llEndScore[i] = notNegative ? size : -size;
    }
    for (int chair = 0; chair < kChairCount; ++chair) {
        // IDs are stored as signed numbers; the cast brings back those above INT32_MAX, such as
        // 4,000,000,000 from -294,967,296.
        m_UserID[static_cast<std::size_t>(chair)] =
            static_cast<std::uint32_t>(store()->getIntegerForKey(chairKey(kUserIDKey, chair), 0));
    }
}

// The game-end flag, the dismissing user, the game count, the opener and the table-list values are
// also left alone, so whoever needs them cleared must do it separately.
void GameData::init()
{
    m_llCellScore = 0;
    m_llMaxBet = 0;
    m_llPot = 0;
    m_llBlindAllIn = 0;
    m_llLookedAllIn = 0;
    m_cbSelfStatus = 0;
    m_cbGameStatus = kStatusFree;
    m_wCurrentUser = kNoChair;
    m_wBankerUser = kNoChair;
    m_wSelfChair = kNoChair;
    m_bFollowToEnd = false;
    m_bLeaveAfterHand = false;
    m_bGameOver = false;
    m_bIsAllIn = false;
    m_wTimes = 0;
    m_wLimitTimes = 0;
    m_wMaxRounds = 0;
    m_wRound = 0;
    m_wLookRound = 0;
    m_wCompareRound = 0;
    m_bigSettlement.fill(RoomNewTableOffRecord{});
    m_dwIsSameGame = 0;
    m_bIsShowGameEnd = false;
    m_bReplaying = false;
    m_bOut.fill(0);
}

bool GameData::setPlayerInfo(std::uint32_t userID, GamePlayerInfoPtr record)
{
    if (!record) {
        return false;
    }
    // An existing entry is not replaced; to swap a record, call removePlayerInfo first.
    return m_mapPlayers.emplace(userID, std::move(record)).second;
}

GamePlayerInfoPtr GameData::getPlayerInfo(std::uint32_t userID) const
{
    const auto it = m_mapPlayers.find(userID);
    return it != m_mapPlayers.end() ? it->second : nullptr;
}

GamePlayerInfoPtr GameData::getPlayerInfoBySeatId(int chair) const
{
    const UserInfo* user = UserInfo::instance();
    const std::uint16_t table = user->m_wTableID != INVALID_TABLE ? user->m_wTableID : user->m_wLastTableID;
    for (const auto& [id, record] : m_mapPlayers) {
        if (record->m_userHead.wChairID == chair && record->m_userHead.wTableID == table) {
            return record;
        }
    }
    // Reached only when no record sits at this chair, so someone who has since taken the own last
    // chair is found before the own record.
    if (user->m_wChairID == INVALID_CHAIR && user->m_wLastChairID == chair) {
        return getPlayerInfo(user->m_dwUserID);
    }
    return nullptr;
}

GamePlayerInfoPtr GameData::removePlayerInfo(std::uint32_t userID)
{
    const auto it = m_mapPlayers.find(userID);
    if (it == m_mapPlayers.end()) {
        return nullptr;
    }
    // The pointer is moved out first because erase destroys the map's entry and makes the iterator
    // invalid.
    GamePlayerInfoPtr record = std::move(it->second);
    m_mapPlayers.erase(it);
    return record;
}

void GameData::resetPlayerInfo()
{
    m_mapPlayers.clear();
}

int GameData::getPosBySeat(int chair) const
{
    const int own = UserInfo::instance()->m_wChairID;
    int pos = chair;
    if (own != INVALID_CHAIR) {
        // Kept non-negative for any chair: a chair the caller has not checked still maps somewhere.
        pos = ((chair - own + 7) % kChairCount + kChairCount) % kChairCount;
    }
    ZTInfo(kTag, "getPosBySeat, seat=%d, self=%d, pos=%d", chair, own, pos);
    return pos;
}

void GameData::setUserID(int chair, std::uint32_t id)
{
    if (!validChair(chair)) {
        return;
    }
    m_UserID[static_cast<std::size_t>(chair)] = id;
    store()->setIntegerForKey(chairKey(kUserIDKey, chair), static_cast<int>(id));
    store()->flush();
}

std::uint32_t GameData::getUserID(int chair) const
{
    return validChair(chair) ? m_UserID[static_cast<std::size_t>(chair)] : 0;
}

void GameData::clearUserID()
{
    for (int chair = 0; chair < kChairCount; ++chair) {
        setUserID(chair, 0);
    }
}

void GameData::setEndScoreIn(int chair, std::int64_t score)
{
    if (!validChair(chair)) {
        return;
    }
    // Memory keeps the full 64-bit total, while the settings hold at most INT32_MAX: 5,000,000,000
    // reads back as 2,147,483,647 after a restart.
    m_llEndScore[static_cast<std::size_t>(chair)] = score;
    setEndType(chair, score >= 0);
    const std::int64_t size = absAmount(score);
    store()->setIntegerForKey(chairKey(kEndScoreKey, chair), size > INT32_MAX ? INT32_MAX : static_cast<int>(size));
    store()->flush();
}

std::int64_t GameData::getEndScoreIn(int chair) const
{
    return validChair(chair) ? m_llEndScore[static_cast<std::size_t>(chair)] : 0;
}

// Changes only the stored sign. A total already in memory keeps its own sign until the next start,
// when the constructor applies this one.
void GameData::setEndType(int chair, bool notNegative)
{
    if (!validChair(chair)) {
        return;
    }
    store()->setBoolForKey(chairKey(kEndTypeKey, chair), notNegative);
    store()->flush();
    m_bEndType[static_cast<std::size_t>(chair)] = notNegative;
}

bool GameData::getEndType(int chair) const
{
    return validChair(chair) ? m_bEndType[static_cast<std::size_t>(chair)] : true;
}

void GameData::clearAllGameEndScoreAndType()
{
    for (int chair = 0; chair < kChairCount; ++chair) {
        // Storing 0 also sets the chair's type to true, so no separate call is needed.
        setEndScoreIn(chair, 0);
    }
}

} // namespace wrzjh
