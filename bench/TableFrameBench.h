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
#include "engine/scene/Node.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

namespace tablebench {

inline constexpr int kWidth = 1280;
inline constexpr int kHeight = 800;

inline void openScreen()
{
    engine::log::setQuiet(true);
    engine::FileUtils::getInstance()->addSearchPath(APPSHELL_RESOURCES, true);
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

// Runs of 600 frames (logic and drawing into a window's pixels of width x height, every frame
// drawn), reported per frame as the mean and the 99th percentile, in milliseconds. A frame budget
// is about the slow frames as much as the average one.
inline constexpr int kRunFrames = 600;

inline void percentileFrames(benchmark::State& state, const std::function<void(int)>& keep, int width, int height)
{
    engine::GLView* view = engine::Director::getInstance()->getOpenGLView();
    view->setFrameSize(static_cast<float>(width), static_cast<float>(height));
    std::vector<unsigned char> pixels(static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 4);
    std::vector<double> all;
    int frames = 0;
    for (auto _ : state) {
        for (int i = 0; i < kRunFrames; ++i) {
            const auto start = std::chrono::steady_clock::now();
            engine::Director::getInstance()->mainLoop(1.0f / 60);
            keep(++frames);
            benchmark::DoNotOptimize(engine::renderRunningSceneInto(pixels.data(), width, height, width * 4));
            benchmark::ClobberMemory();
            all.push_back(std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count());
        }
    }
    view->setFrameSize(kWidth, kHeight);
    if (all.empty())
        return;
    double sum = 0;
    for (double ms : all)
        sum += ms;
    std::sort(all.begin(), all.end());
    const std::size_t p99 = std::min(all.size() - 1, static_cast<std::size_t>(std::ceil(all.size() * 0.99)) - 1);
    state.counters["mean_ms"] = sum / static_cast<double>(all.size());
    state.counters["p99_ms"] = all[p99];
}

// A line of /proc/self/status ("VmRSS", "VmHWM") in megabytes; 0 where there is none.
inline double statusMegabytes(const std::string& field)
{
    std::ifstream status("/proc/self/status");
    std::string line;
    while (std::getline(status, line)) {
        if (line.rfind(field + ":", 0) == 0)
            return std::stod(line.substr(field.size() + 1)) / 1024.0;
    }
    return 0;
}

// What a table holds in memory without a window: the process's resident set once the table is
// built and once it has played and drawn 600 frames at 1280 x 800, and the most it ever held. The
// figures are the whole process's, so the benchmark comes first in its program, before any other
// benchmark has built or drawn anything else.
inline void residentAfterFrames(benchmark::State& state, const std::function<void(int)>& keep)
{
    state.counters["rss_built_mb"] = statusMegabytes("VmRSS");
    std::vector<unsigned char> pixels(static_cast<std::size_t>(kWidth) * kHeight * 4);
    int frames = 0;
    for (auto _ : state) {
        for (int i = 0; i < kRunFrames; ++i) {
            engine::Director::getInstance()->mainLoop(1.0f / 60);
            keep(++frames);
            windowFrame(pixels);
        }
    }
    state.counters["rss_mb"] = statusMegabytes("VmRSS");
    state.counters["peak_rss_mb"] = statusMegabytes("VmHWM");
}

inline void residentRun(benchmark::internal::Benchmark* b)
{
    b->Iterations(1)->Unit(benchmark::kMillisecond);
}

// The nodes of a table's tree: what every frame walks, checks for change and draws.
inline std::size_t nodeCount(const engine::Node* node)
{
    std::size_t count = 1;
    for (const engine::Node* child : node->getChildren())
        count += nodeCount(child);
    return count;
}

// A stage of a table's life (the start of a round, its end, the final settlement) at the large
// frame size, with the table's node count beside its frame times.
inline void stageFrames(benchmark::State& state, const std::function<void(int)>& keep, const engine::Node* table)
{
    percentileFrames(state, keep, kWidth, kHeight);
    state.counters["nodes"] = static_cast<double>(nodeCount(table));
}

inline void stageRun(benchmark::internal::Benchmark* b)
{
    b->Iterations(1)->Unit(benchmark::kMillisecond);
}

// The percentile runs at the two frame sizes the tables are checked at.
inline void percentileSizes(benchmark::internal::Benchmark* b)
{
    b->Args({kWidth, kHeight})->Args({854, 480})->Iterations(1)->Unit(benchmark::kMillisecond);
}

} // namespace tablebench
