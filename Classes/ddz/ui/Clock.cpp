/*
 * Sets up the kit's countdown with this table's pictures and passes its ticks, warnings and
 * timeout to a listener. The base class drives the on... hooks; the listener is a plain pointer
 * that is not owned, so it must outlive the clock or its last hook call.
 */
#include "ddz/ui/Clock.h"

#include "core/VisibleRect.h"
#include "core/ZTLog.h"

namespace ddz {

Clock* Clock::create(ClockListener* listener)
{
    auto* clock = new Clock();
    Look look;
    look.face = "ddz/lord/alarm_btn.png";
    look.faceScale = 0.7f;
    look.digits = "ddz/lord/alarm_num.png";
    look.glyphWidth = 11;
    look.glyphHeight = 14;
    look.digitsAt = {0, 2};
    look.warnAt = {10, 2};
    look.warnPosition = 1;
    if (!clock->initWithLook(look)) {
        // Drops the one reference from new, which destroys the half-built clock.
        clock->release();
        return nullptr;
    }
    clock->autorelease();
    clock->m_pListener = listener;
    return clock;
}

void Clock::setPos(int position)
{
    // Position 1 is measured from the bottom left, 2 from the top right, and 0 takes its x from
    // the left and its y from the top. Other positions leave the clock where it is.
    const engine::Vec2 lb = VisibleRect::leftBottom();
    const engine::Vec2 rt = VisibleRect::rightTop();
    switch (position) {
    case 1: setPosition(lb.x + 640, lb.y + 385); break;
    case 2: setPosition(rt.x - 220, rt.y - 280); break;
    case 0: setPosition(lb.x + 200, rt.y - 280); break;
    default: break;
    }
}

void Clock::onTick(int position, int secondsLeft)
{
    if (m_pListener != nullptr) {
        m_pListener->onClockTimeInfo(position, secondsLeft);
    }
}

void Clock::onWarning(int position, int secondsLeft)
{
    if (m_pListener != nullptr) {
        m_pListener->onClockTimeAlert(position, secondsLeft);
    }
}

void Clock::onStopped()
{
    ZTInfo("Clock", "%s", "Clock::stop");
}

void Clock::onTimeout()
{
    if (m_pListener != nullptr) {
        m_pListener->onClockTimeout();
    }
    // Runs after the callback, so the clock must still exist then, and it ends up hidden even if
    // the listener showed it.
    setVisible(false);
}

} // namespace ddz
