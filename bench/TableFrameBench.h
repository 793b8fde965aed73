#pragma once
// What the table benchmarks share: a 1280 x 800 screen with the bundled resources and the real
// text measure, and one frame of a table measured as its logic (timers, actions), its drawing as
// the desktop window does it (the running scene into the window's pixels), both together, and a
// whole screenshot image. `keep` runs after each frame's logic with the frame number, so that a
// table can restart its clock whatever the iteration count.

#include "core/VisibleRect.h"

#include "engine/base/Log.h"
#include "engine/platform/FileUtils.h"
#include "engine/platform/PangoTextMeasure.h"
#include "engine/platform/Renderer.h"
#include "engine/scene/Director.h"
#include "engine/scene/GLView.h"

#include <benchmark/benchmark.h>

#include <filesystem>
#include <functional>
#include <vector>

namespace tablebench {

inline constexpr int kWidth = 1280;
inline constexpr int kHeight = 800;

inline void openScreen()
{
    engine::log::setQuiet(true);
    engine::FileUtils::getInstance()->addSearchPath(
        (std::filesystem::path(__FILE__).parent_path().parent_path() / "resources").string(), true);
    engine::installPangoTextMeasure();
    engine::GLView* view = engine::GLView::create("bench");
    view->setFrameSize(kWidth, kHeight);
    engine::Director::getInstance()->setOpenGLView(view);
    VisibleRect::lazyInit_1280();
}

inline void frameLogic(benchmark::State& state, const std::function<void(int)>& keep)
{
    int frames = 0;
    for (auto _ : state) {
        engine::Director::getInstance()->mainLoop(1.0f / 60);
        keep(++frames);
    }
}

inline void windowFrame(std::vector<unsigned char>& pixels)
{
    benchmark::DoNotOptimize(engine::renderRunningSceneInto(pixels.data(), kWidth, kHeight, kWidth * 4));
    benchmark::ClobberMemory();
}

inline void frameRender(benchmark::State& state)
{
    std::vector<unsigned char> pixels(static_cast<std::size_t>(kWidth) * kHeight * 4);
    for (auto _ : state) {
        windowFrame(pixels);
    }
}

inline void wholeFrame(benchmark::State& state, const std::function<void(int)>& keep)
{
    std::vector<unsigned char> pixels(static_cast<std::size_t>(kWidth) * kHeight * 4);
    int frames = 0;
    for (auto _ : state) {
        engine::Director::getInstance()->mainLoop(1.0f / 60);
        keep(++frames);
        windowFrame(pixels);
    }
}

inline void screenshotImage(benchmark::State& state, engine::Node* holder)
{
    const engine::RenderOptions options;
    for (auto _ : state) {
        engine::Image frame = engine::renderNodeTree(holder, options);
        benchmark::DoNotOptimize(frame.rgba().data());
    }
}

} // namespace tablebench
