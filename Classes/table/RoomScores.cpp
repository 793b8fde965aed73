/*
 * Does the parts of a private table score update that don't depend on the game: checking and
 * copying the body, setting the own user's score, telling the hall that the table is joined, and
 * logging. The roomUpdateScore template calls them around the game's callbacks, so a body of the
 * wrong size changes neither a record nor the user.
 */
#include "table/RoomScores.h"

#include "core/UserInfo.h"
#include "core/ZTLog.h"

#include "engine/scene/NotificationCenter.h"

namespace table {

bool readRoomScoreUpdate(const RoomScoreRules& rules, const void* data, std::uint16_t length,
                         RoomUpdateScoreRecord& update)
{
    if (!roomReplySizeOk(ROOM_UPDATE_SCORE, length)) {
        if (rules.logs) {
            ZTErr(rules.tag, "handleUpdateScore ERROR !!!,bufLen=%d,sizeof=%d", static_cast<int>(length),
                  static_cast<int>(sizeof(RoomUpdateScoreRecord)));
        } else {
            ZTErr(rules.tag, "handleUpdateScore ERROR !!!");
        }
        return false;
    }
    // Reached only after the size check. On a refusal the caller's record is left untouched, which
    // in roomUpdateScore means still zeroed.
    update = roomCopyRecord<RoomUpdateScoreRecord>(data, length);
    return true;
}

bool takeOwnTableScore(const RoomUpdateScoreRecord& update)
{
    UserInfo* user = UserInfo::instance();
    if (update.dwUserID != user->m_dwUserID) {
        return false;
    }
    user->setFriendScore(update.lFriendScore);
    return true;
}

void postTableJoined()
{
    engine::NotificationCenter* centre = engine::NotificationCenter::getInstance();
    centre->postNotification("DELAY_CREATE_TABLE_SUCCESS", nullptr);
    centre->postNotification("DELAY_INSERT_TABLE_SUCCESS", nullptr);
}

void logMissingScoreRecord(const RoomScoreRules& rules)
{
    if (rules.logs) {
        ZTInfo(rules.tag, "handleUpdateScore--playerInfo is null !!");
    }
}

void logScoreUpdate(const RoomScoreRules& rules, const RoomUpdateScoreRecord& update)
{
    if (rules.logs) {
        ZTInfo(rules.tag, "handleUpdateScore,userId=%d,score=%lld", static_cast<int>(update.dwUserID),
               static_cast<long long>(update.lFriendScore));
    }
}

} // namespace table
