#pragma once
// The turn bar of the Pao De Kuai table: the kit's bar with this game's buttons.

#include "zmz/ui/LordListeners.h"

#include "table/TurnBar.h"

namespace zmz {

class Takeout : public table::TurnBar {
public:
    static Takeout* create(TakeoutListener* listener);
    void setTakeout(int mask, bool keepVisibility);

protected:
    Takeout() = default;
};

} // namespace zmz
