// Start to first frame without a window: the runner's start path (folders, the view, the
// application's launch) and the first frame's logic and drawing into a window's pixels. A start
// happens once per process, so the run is one iteration. Target: under 200 ms.
#include "Runner.h"

#include "engine/base/Log.h"
#include "engine/platform/Renderer.h"
#include "engine/scene/Director.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <filesystem>
#include <string>
#include <unistd.h>
#include <vector>

namespace {

void BM_StartToFirstFrame(benchmark::State& state)
{
    engine::log::setQuiet(true);
    host::Options options;
    options.resources = APPSHELL_RESOURCES;
    const std::filesystem::path writable =
        std::filesystem::temp_directory_path() / ("bench-startup-" + std::to_string(::getpid()));
    options.writable = writable.string() + "/";
    // Nothing to talk to: the start must not wait for a server.
    options.loginHost = "127.0.0.1";
    options.loginPort = 9;
    std::vector<unsigned char> pixels(static_cast<std::size_t>(options.frameWidth) * options.frameHeight * 4);
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        host::Session session(options);
        std::string error;
        if (!session.start(error)) {
            state.SkipWithError(error.c_str());
            break;
        }
        engine::Director::getInstance()->mainLoop(1.0f / 60);
        benchmark::DoNotOptimize(engine::renderRunningSceneInto(pixels.data(), options.frameWidth, options.frameHeight,
                                                                options.frameWidth * 4));
        state.SetIterationTime(std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
    }
    std::error_code ignored;
    std::filesystem::remove_all(writable, ignored);
}
BENCHMARK(BM_StartToFirstFrame)->Iterations(1)->UseManualTime()->Unit(benchmark::kMillisecond);

} // namespace
