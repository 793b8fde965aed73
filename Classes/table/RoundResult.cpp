/*
 * Ends a round's panel by player event, visible countdown or silent timer, each of which goes
 * through onEvent. There the panel first stops both timers and leaves its parent, and only then
 * calls the game's handler, so the handler works on a table without it. The two timers have
 * separate keys, which onHide needs to cancel them.
 */
#include "table/RoundResult.h"

#include "core/ZTLog.h"

#include "engine/ui/Text.h"

#include <cstdio>

namespace table {

namespace {
const char* const kCountdownKey = "round_result_countdown";
const char* const kAutoKey = "round_result_auto";
} // namespace

void RoundResult::setHandler(const std::string& logTag, Handler handler)
{
    m_logTag = logTag;
    m_handler = std::move(handler);
}

void RoundResult::onEvent(int event)
{
    ZTInfo(m_logTag.c_str(), "onEvent, event=%d", event);
    // The handler may drop the last reference to the panel with its parent.
    retain();
    onHide();
    if (m_handler) {
        // Called through a copy, so the running function survives if m_handler is replaced
        // meanwhile.
        Handler handler = m_handler;
        handler(event);
    }
    release();
}

void RoundResult::onHide()
{
    unschedule(kCountdownKey);
    unschedule(kAutoKey);
    removeFromParent();
}

void RoundResult::startCountdown(engine::ui::Text* label, int from, int event, bool twoDigits)
{
    m_nCountdown = from;
    auto show = [label, twoDigits](int value) {
        char text[16];
        if (twoDigits) {
            std::snprintf(text, sizeof text, "%.2d", value);
        } else {
            std::snprintf(text, sizeof text, "%d", value);
        }
        label->setString(text);
    };
    show(from);
    schedule(
        [this, show, event](float) {
            // From 3 the label shows 3, 2, 1 and the event comes on the third tick.
            if (m_nCountdown - 1 < 1) {
                unschedule(kCountdownKey);
                onEvent(event);
                return;
            }
            show(--m_nCountdown);
        },
        1.0f, kCountdownKey);
}

void RoundResult::raiseAfter(float seconds, int event)
{
    scheduleOnce([this, event](float) { onEvent(event); }, seconds, kAutoKey);
}

} // namespace table
