#pragma once
// The room's private-table replies every table game takes alike: a table that could not be
// created or joined, the count of tables the user may still open and a player's answer to a
// dismissal request. The games differ in how much their error lines tell, which layer shows the
// creation failure and the texts of a failed join.

#include "core/RoomRecords.h"

#include <cstdint>
#include <functional>
#include <initializer_list>

namespace table {

enum class RoomNotice { Prompt, Tip };

struct RoomTableRules {
    const char* tag;
    bool sizesInErrors; // the size error lines carry the length and the record size
    RoomNotice createNotice;
};

// `inRoomPlaying`: a table or table list is open (a lost connection is then announced).
int roomCreateTableFailure(const RoomTableRules& rules, const void* data, std::uint16_t length,
                           bool inRoomPlaying);
// `texts` by reason; a null entry or a reason past them shows `otherwise` (nothing when null).
int roomInsertTableFailure(const RoomTableRules& rules, const void* data, std::uint16_t length,
                           std::initializer_list<const char*> texts, const char* otherwise = nullptr);
// With the refusals most games show: table full, no such table, too few room cards.
int roomInsertTableFailure(const RoomTableRules& rules, const void* data, std::uint16_t length);
int roomOpenTableCount(const char* tag, const void* data, std::uint16_t length);

// The table states of an ordinary room (main 4: every table's, or one table's), each handed to
// `status` as (table, playing, locked).
using TableStatusSink = std::function<void(std::uint16_t table, bool playing, bool locked)>;
int roomTableStatus(const char* tag, int subId, const void* data, std::uint16_t length, const TableStatusSink& status);

struct RoomVoteRules {
    const char* tag;
    const char* handler; // names the handler in the error line
    bool chairLast;      // "handler ERROR !!! chair=N" rather than "handler chair=N ERROR !!!"
    bool onlyWithScene;  // with no scene the answer is not looked at
};

void logBadVoteChair(const RoomVoteRules& rules, int chair);

// A player's answer to a dismissal request, shown at the player's seat.
template <typename Scene, typename ValidChair>
int showRoomDismissVote(const RoomVoteRules& rules, const void* data, std::uint16_t length, ValidChair validChair,
                        Scene* scene)
{
    const auto vote = roomCopyRecord<RoomDismissVoteRecord>(data, length);
    if (rules.onlyWithScene && scene == nullptr) {
        return 1;
    }
    if (!validChair(vote.wChairID)) {
        logBadVoteChair(rules, vote.wChairID);
        return 0;
    }
    if (scene != nullptr) {
        if (vote.cbAgree == 1) {
            scene->updateUserDismissInfo(vote.wChairID, 1);
        } else {
            scene->showNoDismissInfo(vote.wChairID);
        }
    }
    return 1;
}

} // namespace table
