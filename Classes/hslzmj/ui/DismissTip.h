#pragma once
// The dismissal vote of the red-dragon-wild mahjong table: the kit's dialog with this game's art
// (under "zzmj/"), its four chairs and its sounds. The refusal notice shares the look and hooks.

#include "table/DismissDialogs.h"

namespace hslzmj {

table::DismissHooks sparrowDismissHooks();
table::DismissLook sparrowDismissLook();

class DismissTip {
public:
    static table::DismissVote* create();
};

} // namespace hslzmj
