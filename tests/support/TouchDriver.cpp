/*
 * Passes finger phases and key presses straight to the event dispatcher of the Director singleton,
 * which is looked up anew for each call. The touch id given at construction ties the phases of one
 * finger together.
 */
#include "support/TouchDriver.h"

#include "engine/scene/Director.h"

namespace testsupport {

namespace {

engine::EventDispatcher* dispatcher()
{
    return engine::Director::getInstance()->getEventDispatcher();
}

} // namespace

bool TouchDriver::began(const engine::Vec2& at)
{
    return dispatcher()->dispatchTouchBegan(m_id, at);
}

void TouchDriver::moved(const engine::Vec2& to)
{
    dispatcher()->dispatchTouchMoved(m_id, to);
}

void TouchDriver::ended(const engine::Vec2& at)
{
    dispatcher()->dispatchTouchEnded(m_id, at);
}

void TouchDriver::cancelled(const engine::Vec2& at)
{
    dispatcher()->dispatchTouchCancelled(m_id, at);
}

bool TouchDriver::tap(const engine::Vec2& at)
{
    // The end is sent even when no listener claimed the start, so each tap closes the touch it
    // opened.
    const bool claimed = began(at);
    ended(at);
    return claimed;
}

bool TouchDriver::drag(const engine::Vec2& from, const engine::Vec2& to, int steps)
{
    const bool claimed = began(from);
    for (int i = 1; i <= steps; ++i) {
        // With 4 steps t runs 0.25, 0.5, 0.75, 1, so the last move already lands on the end point.
        const float t = static_cast<float>(i) / static_cast<float>(steps);
        moved(from + (to - from) * t);
    }
    ended(to);
    return claimed;
}

void pressKey(engine::KeyCode key)
{
    dispatcher()->dispatchKeyPressed(key);
}

void releaseKey(engine::KeyCode key)
{
    dispatcher()->dispatchKeyReleased(key);
}

void tapKey(engine::KeyCode key)
{
    dispatcher()->dispatchKey(key);
}

void pressBack()
{
    dispatcher()->dispatchKey(engine::KeyCode::KEY_BACK);
}

} // namespace testsupport
