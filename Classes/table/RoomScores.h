#pragma once
// A private table's running score from the room (ROOM_UPDATE_SCORE), as every table game takes
// it: the score goes onto the user's record (a record is kept for a user not yet seen, so the
// score is not lost), the own score also onto the user, and the scene shows the seat again. The
// games differ in what a record holds of the score, in what the scene is asked and in whether
// they log.

#include "core/RoomRecords.h"

#include <cstdint>

namespace table {

struct RoomScoreRules {
    const char* tag;
    bool logs; // size error line with the sizes, and info lines on the update
};

// False (with the game's error line) when the body is not one update record.
bool readRoomScoreUpdate(const RoomScoreRules& rules, const void* data, std::uint16_t length,
                         RoomUpdateScoreRecord& update);
// True when the update is the user's own: the user's table score is then set.
bool takeOwnTableScore(const RoomUpdateScoreRecord& update);
// The table was created or joined: the hall's waiting dialogs may go.
void postTableJoined();
void logMissingScoreRecord(const RoomScoreRules& rules);
void logScoreUpdate(const RoomScoreRules& rules, const RoomUpdateScoreRecord& update);

// `scored(userID, score)`: the user's record with the score set, or null when there is none;
// `keepUnseated(userID, score)`: a new record at no table holding the score;
// `show(record, own)`: the scene shows the seat (own: the update is the user's).
template <typename Scored, typename KeepUnseated, typename Show>
int roomUpdateScore(const RoomScoreRules& rules, const void* data, std::uint16_t length, Scored scored,
                    KeepUnseated keepUnseated, Show show)
{
    RoomUpdateScoreRecord update{};
    if (!readRoomScoreUpdate(rules, data, length, update)) {
        return 0;
    }
    if (auto record = scored(update.dwUserID, update.lFriendScore)) {
        const bool own = takeOwnTableScore(update);
        show(record, own);
        if (own) {
            postTableJoined();
        }
    } else {
        logMissingScoreRecord(rules);
        keepUnseated(update.dwUserID, update.lFriendScore);
    }
    logScoreUpdate(rules, update);
    return 1;
}

} // namespace table
