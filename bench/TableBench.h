#pragma once
// What every table benchmark starts from: a quiet log, the bundled resources, texts measured as
// they are drawn, and a 1280 x 800 design screen.

#include "core/VisibleRect.h"

#include "engine/base/Log.h"
#include "engine/platform/FileUtils.h"
#include "engine/platform/PangoTextMeasure.h"
#include "engine/platform/Renderer.h"
#include "engine/scene/Director.h"
#include "engine/scene/GLView.h"

#include <benchmark/benchmark.h>

#include <cstddef>
#include <filesystem>
#include <functional>
#include <vector>

namespace benchsupport {

inline void openTableScreen()
{
    engine::log::setQuiet(true);
    engine::FileUtils::getInstance()->addSearchPath(
        (std::filesystem::path(__FILE__).parent_path().parent_path() / "resources").string(), true);
    engine::installPangoTextMeasure();
    engine::GLView* view = engine::GLView::create("bench");
    view->setFrameSize(1280, 800);
    engine::Director::getInstance()->setOpenGLView(view);
    VisibleRect::lazyInit_1280();
}

// Window frames of the running scene, as the desktop window draws them into its pixels; `logic`
// (null for none) runs before each drawing: the frame's timers, actions and clocks.
inline void windowFrames(benchmark::State& state, const std::function<void()>& logic)
{
    constexpr int kWidth = 1280;
    constexpr int kHeight = 800;
    std::vector<unsigned char> pixels(static_cast<std::size_t>(kWidth) * kHeight * 4);
    for (auto _ : state) {
        if (logic) {
            logic();
        }
        benchmark::DoNotOptimize(engine::renderRunningSceneInto(pixels.data(), kWidth, kHeight, kWidth * 4));
        benchmark::ClobberMemory();
    }
}

} // namespace benchsupport
