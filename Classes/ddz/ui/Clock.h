#pragma once
// The Dou Dizhu turn clock: the table kit's countdown, placed beside the seat to move, warning the
// own seat at 10 and 2 seconds left.

#include "ddz/ui/LordListeners.h"

#include "table/TurnClock.h"

namespace ddz {

class Clock : public table::TurnClock {
public:
    static Clock* create(ClockListener* listener);
    void setPos(int position);

protected:
    Clock() = default;
    void placeFor(int position) override { setPos(position); }
    void onTick(int position, int secondsLeft) override;
    void onWarning(int position, int secondsLeft) override;
    void onTimeout() override;
    void onStopped() override;

private:
    ClockListener* m_pListener = nullptr;
};

} // namespace ddz
