/*
 * Gives the shared turn clock this table's art and seat positions and passes its events to a
 * listener. The base class calls the overrides, while create supplies the look and the listener. A
 * null listener is allowed: the clock then just hides itself on timeout.
 */
#include "zmz/ui/Clock.h"

#include "core/VisibleRect.h"

#include <algorithm>
#include <cstdio>
#include <cstring>

namespace zmz {

Clock* Clock::create(ClockListener* listener)
{
    auto* clock = new Clock();
    Look look;
    look.face = "zmz/lord/alarm_btn.png";
    look.digits = "zmz/lord/alarm_num.png";
    look.glyphWidth = 11;
    look.glyphHeight = 14;
    look.digitsAt = {0, 4};
    look.warnAt = {10, 2};
    look.warnPosition = 1;
    if (!clock->initWithLook(look)) {
        clock->release();
        return nullptr;
    }
    clock->autorelease();
    // Kept as a plain pointer and never released here, so the listener must outlive its use by the
    // clock.
    clock->m_pListener = listener;
    return clock;
}

void Clock::setPos(int pos)
{
    const engine::Vec2 lb = VisibleRect::leftBottom();
    const engine::Vec2 rt = VisibleRect::rightTop();
    switch (pos) {
    case 1: setPosition(lb.x + 120, lb.y + 200); break;
    case 2: setPosition(rt.x - 120, rt.y - 120); break;
    case 0: setPosition(lb.x + 120, rt.y - 120); break;
    // Any other position leaves the clock where it was.
    default: break;
    }
}

void Clock::onWarning(int pos, int secondsLeft)
{
    if (m_pListener != nullptr) {
        m_pListener->onClockTimeAlert(pos, secondsLeft);
    }
}

void Clock::onTimeout()
{
    if (m_pListener != nullptr) {
        m_pListener->onClockTimeout();
    }
    setVisible(false);
}

} // namespace zmz
