/*
 * Runs a turn's countdown on a scheduled one-second tick and draws it on a digit child found again
 * by its tag. initWithLook has to come first, since it builds the children and keeps the look.
 * After that, start places and shows the clock, and each tick feeds the subclass hooks until
 * running out leads through onTimeout to stop.
 */
#include "table/TurnClock.h"

#include <algorithm>
#include <cstdio>

namespace table {

namespace {
const char* const kTickKey = "turn_clock_tick";
}

bool TurnClock::initWithLook(const Look& look)
{
    if (!Layout::init()) {
        return false;
    }
    m_look = look;
    engine::ui::ImageView* face = engine::ui::ImageView::create(look.face);
    face->setScale(look.faceScale);
    addChild(face, 0, kFaceTag);
    engine::ui::TextAtlas* digits = engine::ui::TextAtlas::create("00", look.digits, look.glyphWidth, look.glyphHeight, "0");
    digits->setPosition(look.digitsAt);
    addChild(digits, 1, kDigitsTag);
    return true;
}

void TurnClock::start(int position, int seconds)
{
    m_position = position;
    // A negative time counts as 0, so the first tick is already the time-out.
    m_secondsLeft = std::max(0, seconds);
    refresh();
    placeFor(position);
    setVisible(true);
    m_running = true;
    // A running timer keeps its elapsed time when scheduled again: without the unschedule the next
    // seat's first second would end early by whatever the last seat had used of its own.
    unschedule(kTickKey);
    schedule([this](float) { tick(); }, 1.0f, kTickKey);
}

void TurnClock::stop()
{
    // The hook runs before the fields are cleared, so an override can still read the seconds that
    // were left.
    onStopped();
    unschedule(kTickKey);
    m_running = false;
    m_secondsLeft = 0;
    setVisible(false);
}

void TurnClock::refresh()
{
    if (auto* digits = getChildByTag<engine::ui::TextAtlas*>(kDigitsTag)) {
        char text[16];
        std::snprintf(text, sizeof text, "%02d", m_secondsLeft);
        digits->setString(text);
    }
}

void TurnClock::tick()
{
    const int position = m_position;
    if (m_secondsLeft > 0) {
        --m_secondsLeft;
        refresh();
    } else {
        // start(seat, 2) shows 1 and 0 on two ticks; the third lands here and then reports 0 once
        // more through onTick.
        onTimeout();
        stop();
    }
    if (!reportsFor(position)) {
        return;
    }
    onTick(position, m_secondsLeft);
    // The running check keeps a 0 in warnAt from warning again on the time-out tick. The starting
    // value is not compared: a start at 10 first looks for 9.
    if (m_running && std::find(m_look.warnAt.begin(), m_look.warnAt.end(), m_secondsLeft) != m_look.warnAt.end()) {
        if (m_warningSound) {
            m_warningSound();
        }
        onWarning(position, m_secondsLeft);
    }
}

TurnClock::Look mahjongSeatClockLook(const std::string& folder)
{
    TurnClock::Look look;
    look.face = folder + "sparrow/clockBack.png";
    look.digits = folder + "fonts/clock_num.png";
    look.glyphWidth = 22;
    look.glyphHeight = 30;
    look.warnAt = {};
    return look;
}

RelayClock* RelayClock::create(const Look& look, std::function<void(int)> onTick, std::function<void()> onTimeout)
{
    auto* clock = new RelayClock();
    if (!clock->initWithLook(look)) {
        clock->release();
        return nullptr;
    }
    clock->autorelease();
    clock->m_onTick = std::move(onTick);
    clock->m_onTimeout = std::move(onTimeout);
    return clock;
}

} // namespace table
