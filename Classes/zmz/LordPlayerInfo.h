#pragma once
// One player of the Pao De Kuai room: what the room keeps for every game's player. Records live in
// LordData's player map under shared ownership.

#include "table/RoomPlayerRecord.h"

namespace zmz {

class LordPlayerInfo final : public table::RoomPlayerRecord {
public:
    LordPlayerInfo() = default;

    void init() {}
};

} // namespace zmz
