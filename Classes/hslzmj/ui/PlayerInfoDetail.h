#pragma once
// The popup with a seated player's details at the red-dragon-wild mahjong table.

#include "table/Toast.h"

namespace hslzmj {

// Nickname, game ID and IP of a seated player; the scene opens and closes it.
class PlayerInfoDetail {
public:
    static table::PlayerCard* create();
};

} // namespace hslzmj
