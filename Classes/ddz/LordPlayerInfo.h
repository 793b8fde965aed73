#pragma once
// One player at the Dou Dizhu table: what the room session keeps of every player (the room header
// as last received, the private-table running score and the score movement of the last update).
// Records live in LordData's player map under shared ownership, so a scene that is still showing
// a player who just left can keep its record alive until it lets go.

#include "table/RoomPlayerRecord.h"

namespace ddz {

class LordPlayerInfo final : public table::RoomPlayerRecord {
public:
    LordPlayerInfo();

    void init() {}
};

} // namespace ddz
