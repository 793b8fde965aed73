#pragma once
// The notice that a player refused to end the red-dragon-wild mahjong table.

#include "table/DismissDialogs.h"

namespace hslzmj {

class NoDismissTip {
public:
    static table::DismissRefusal* create();
};

} // namespace hslzmj
