#pragma once
// The card of a seat's player (nickname, ID, IP) as the kit draws it, in this game's art.

#include "table/Toast.h"

namespace ddz {

class PlayerInfoDetail {
public:
    static table::PlayerCard* create();
};

} // namespace ddz
