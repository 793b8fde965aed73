#pragma once
// Drives the Director's frame loop from tests, and the view and the virtual clock it runs with.

#include "engine/base/Clock.h"
#include "engine/scene/Director.h"
#include "engine/scene/GLView.h"

#include <chrono>
#include <functional>
#include <thread>

namespace testsupport {

// Runs frames of `dt` until done() holds or `timeoutSeconds` of real time have passed, sleeping
// about a millisecond between frames so that worker threads progress. Returns done().
inline bool runFramesUntil(const std::function<bool()>& done, double timeoutSeconds = 5.0, float dt = 1.0f / 60)
{
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::duration<double>(timeoutSeconds);
    while (!done()) {
        if (std::chrono::steady_clock::now() >= deadline) {
            return done();
        }
        engine::Director::getInstance()->mainLoop(dt);
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return true;
}

// Runs exactly n frames of dt without sleeping: virtual time for timers and actions.
inline void runFrames(int n, float dt = 1.0f / 60)
{
    for (int i = 0; i < n; ++i) {
        engine::Director::getInstance()->mainLoop(dt);
    }
}

// Advances virtual time by `seconds` in frames of dt.
inline void runSeconds(double seconds, float dt = 1.0f / 60)
{
    runFrames(static_cast<int>(seconds / dt + 0.5), dt);
}

// Moves the injected clock and the frames together by `seconds`, in frames of dt. The default is a
// binary fraction, so that sixteen frames make exactly one second.
inline void advanceClock(double seconds, float dt = 1.0f / 16)
{
    const int frames = static_cast<int>(seconds / dt + 0.5);
    for (int i = 0; i < frames; ++i) {
        engine::clock::advance(dt);
        engine::Director::getInstance()->mainLoop(dt);
    }
}

// The 1280 by 800 view the fixtures draw into, set on the Director.
inline void openView()
{
    engine::GLView* view = engine::GLView::create("test");
    view->setFrameSize(1280, 800);
    engine::Director::getInstance()->setOpenGLView(view);
}

} // namespace testsupport
