#pragma once
// The turn clock of the Pao De Kuai table: the kit's clock placed at this game's seats.

#include "zmz/ui/LordListeners.h"

#include "table/TurnClock.h"

namespace zmz {

class Clock : public table::TurnClock {
public:
    static Clock* create(ClockListener* listener);
    void setPos(int pos);

protected:
    Clock() = default;
    void placeFor(int pos) override { setPos(pos); }
    void onWarning(int pos, int secondsLeft) override;
    void onTimeout() override;

private:
    ClockListener* m_pListener = nullptr;
};

} // namespace zmz
