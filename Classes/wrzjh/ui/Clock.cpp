/*
 * Counts down in whole seconds using a scheduled callback that start sets up and stop removes
 * under the same key. Each tick lowers the count, then redraws it or reports the timeout to the
 * listener.
 */
#include "wrzjh/ui/Clock.h"


#include "engine/ui/ImageView.h"
#include "engine/ui/ProgressTimer.h"
#include "engine/ui/Text.h"

#include <cstdio>

namespace wrzjh {

namespace {

constexpr const char* kUpdateKey = "update";

template <typename T>
T* autoreleased(T* node)
{
    if (!node->init()) {
        // A new node already holds one reference, so a failed init has to give it up here or the
        // node would leak.
        node->release();
        return nullptr;
    }
    node->autorelease();
    return node;
}

} // namespace

Clock* Clock::create(ClockListener* listener)
{
    return autoreleased(new Clock(listener));
}

bool Clock::init()
{
    if (!Layout::init()) {
        return false;
    }
    addChild(engine::ui::ImageView::create(kImage));
    m_pNumber = engine::ui::TextAtlas::create("00", kDigits, 20, 31, "0");
    m_pNumber->setTag(kNumberTag);
    m_pNumber->setPosition(0, -5);
    addChild(m_pNumber);
    return true;
}

void Clock::start(int seat, int seconds)
{
    m_nClockSeat = seat;
    m_nLeftSeconds = seconds;
    refresh();
    setVisible(true);
    schedule([this](float dt) { update(dt); }, 1.0f, kUpdateKey);
}

void Clock::stop()
{
    unschedule(kUpdateKey);
    m_nLeftSeconds = 0;
    setVisible(false);
}

void Clock::refresh()
{
    char text[16];
    std::snprintf(text, sizeof text, "%02d", m_nLeftSeconds);
    m_pNumber->setString(text);
}

void Clock::onTimeout()
{
    if (m_pClockListener != nullptr) {
        m_pClockListener->onClockTimeout();
    }
    setVisible(false);
}

void Clock::onTimeAlert(int seat, int seconds)
{
    if (m_pClockListener != nullptr) {
        m_pClockListener->onClockTimeAlert(seat, seconds);
    }
}

void Clock::update(float /*dt*/)
{
    const int old = m_nLeftSeconds;
    m_nLeftSeconds = old - 1;
    // Tests the count from before this tick, so 0 stays visible for a second: start with 2 shows
    // 1, then 0, and times out on the third tick.
    if (old != 0) {
        refresh();
    } else {
        onTimeout();
        // Runs after the listener was told, so a start made inside onClockTimeout would be
        // cancelled here. It also resets the count from -1 to 0.
        stop();
    }
    if (m_nLeftSeconds == kAlertSeconds) {
        onTimeAlert(m_nClockSeat, kAlertSeconds);
    }
}

} // namespace wrzjh
