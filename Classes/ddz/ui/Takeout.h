#pragma once
// The own turn's buttons: the kit's turn bar in this game's art, offering what the table's mask says.

#include "ddz/ui/LordListeners.h"

#include "table/TurnBar.h"

namespace ddz {

class Takeout : public table::TurnBar {
public:
    static Takeout* create(TakeoutListener* listener);
    void setTakeout(int mask, bool replaying);

protected:
    Takeout() = default;
};

} // namespace ddz
