#pragma once
// Injects touches and key presses through the engine's real dispatch, as the device would.
// Points are in world (design-resolution) coordinates.

#include "engine/base/Geometry.h"
#include "engine/scene/EventDispatcher.h"

namespace testsupport {

// One finger. Each phase goes straight to the dispatch; a frame in between is up to the test.
class TouchDriver {
public:
    explicit TouchDriver(int touchId = 1) : m_id(touchId) {}

    // Returns whether some listener claimed the touch.
    bool began(const engine::Vec2& at);
    void moved(const engine::Vec2& to);
    void ended(const engine::Vec2& at);
    void cancelled(const engine::Vec2& at);

    // Began and ended at one point.
    bool tap(const engine::Vec2& at);
    // Began at `from`, `steps` equal moves, ended at `to`.
    bool drag(const engine::Vec2& from, const engine::Vec2& to, int steps = 4);

    int id() const { return m_id; }

private:
    int m_id;
};

void pressKey(engine::KeyCode key);
void releaseKey(engine::KeyCode key);
// Pressed then released.
void tapKey(engine::KeyCode key);
// The device's Back key (code 6).
void pressBack();

} // namespace testsupport
