#pragma once
// The three measures of one frame of a card table, shared by the tables' benchmarks: the logic
// alone (timers, actions, the clock's tick), the drawing of the whole screen alone, and both. The
// turn clock is restarted every 600 frames so that it keeps running whatever the iteration count.

#include "engine/base/Log.h"
#include "engine/platform/FileUtils.h"
#include "engine/platform/PangoTextMeasure.h"
#include "engine/platform/Renderer.h"
#include "engine/scene/Director.h"
#include "engine/scene/GLView.h"
#include "engine/scene/Node.h"

#include <benchmark/benchmark.h>

#include <filesystem>
#include <functional>

namespace tablebench {

// A quiet engine drawing into a window of w x h with the bundled resources and real text.
inline void openScreen(float w, float h)
{
    engine::log::setQuiet(true);
    engine::FileUtils::getInstance()->addSearchPath(
        (std::filesystem::path(__FILE__).parent_path().parent_path() / "resources").string(), true);
    engine::installPangoTextMeasure();
    engine::GLView* view = engine::GLView::create("bench");
    view->setFrameSize(w, h);
    engine::Director::getInstance()->setOpenGLView(view);
}

inline void frameLogic(benchmark::State& state, const std::function<void()>& restartClock)
{
    restartClock();
    int frames = 0;
    for (auto _ : state) {
        engine::Director::getInstance()->mainLoop(1.0f / 60);
        if (++frames % 600 == 0) {
            restartClock();
        }
    }
}

inline void frameRender(benchmark::State& state, engine::Node* screen, const std::function<void()>& restartClock)
{
    restartClock();
    const engine::RenderOptions options;
    for (auto _ : state) {
        engine::Image frame = engine::renderNodeTree(screen, options);
        benchmark::DoNotOptimize(frame.rgba().data());
    }
}

inline void wholeFrame(benchmark::State& state, engine::Node* screen, const std::function<void()>& restartClock)
{
    restartClock();
    const engine::RenderOptions options;
    int frames = 0;
    for (auto _ : state) {
        engine::Director::getInstance()->mainLoop(1.0f / 60);
        if (++frames % 600 == 0) {
            restartClock();
        }
        engine::Image frame = engine::renderNodeTree(screen, options);
        benchmark::DoNotOptimize(frame.rgba().data());
    }
}

} // namespace tablebench
