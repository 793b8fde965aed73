// What a frame costs with the five busiest armatures of the bundled art playing at once (the
// prize burst, both mahjong claim effects, the upgrade runner and the victory banner) over a
// plain background at 1280 x 800: their movements advance and the frame is drawn into the
// window's pixels. Target: at most 4 ms a frame.
#include "engine/anim/Armature.h"
#include "engine/anim/ArmatureData.h"
#include "engine/platform/FileUtils.h"
#include "engine/platform/Renderer.h"
#include "engine/scene/Director.h"
#include "engine/scene/GLView.h"
#include "engine/scene/Scene.h"

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <iterator>
#include <vector>

namespace {

constexpr int kWidth = 1280;
constexpr int kHeight = 800;

struct Busy {
    const char* file;
    const char* armature;
    const char* movement;
    float x, y;
};

const Busy kBusiest[] = {
    {"daily_lottery/zhongjiang.ExportJson", "zhongjiang", "Animation1", 320, 560},
    {"zzmj/sparrow/ZTmjani.ExportJson", "ZTmjani", "gang", 640, 560},
    {"zzmj/sparrow/ZTmjani.ExportJson", "Chiani", "Chiani", 960, 560},
    {"animation/xiaoren/xiaoren.ExportJson", "xiaoren", "Animation1", 320, 220},
    {"wrzjh/gameEnd/VictoryShark3.ExportJson", "VictoryShark3", "victory", 800, 220},
};

// A scene of the armatures whose bit is set in `which` (all five by default).
void setUp(unsigned which)
{
    static bool done = false;
    if (!done) {
        done = true;
        const char* resources = std::getenv("APPSHELL_RESOURCE_PATH");
        engine::FileUtils::getInstance()->setResourceRoot(resources != nullptr ? resources : APPSHELL_RESOURCES);
        engine::GLView* view = engine::GLView::create("bench");
        view->setFrameSize(kWidth, kHeight);
        engine::Director::getInstance()->setOpenGLView(view);
    }
    engine::Scene* scene = engine::Scene::create();
    scene->addChild(engine::LayerColor::create(engine::Color4B(20, 60, 40, 255), kWidth, kHeight));
    for (unsigned i = 0; i < std::size(kBusiest); ++i) {
        if ((which & (1u << i)) == 0) {
            continue;
        }
        const Busy& b = kBusiest[i];
        engine::ArmatureDataManager::getInstance()->addArmatureFileInfo(b.file);
        engine::Armature* armature = engine::Armature::create(b.armature);
        if (armature == nullptr) {
            std::abort();
        }
        armature->setPosition(b.x, b.y);
        // Looping, so that every measured frame draws a movement under way.
        armature->getAnimation()->play(b.movement, -1, 1);
        scene->addChild(armature);
    }
    if (engine::Director::getInstance()->getRunningScene() == nullptr) {
        engine::Director::getInstance()->runWithScene(scene);
    } else {
        engine::Director::getInstance()->replaceScene(scene);
    }
    engine::Director::getInstance()->mainLoop(1.0f / 60);
    engine::Director::getInstance()->mainLoop(1.0f / 60);
}

void windowFrames(benchmark::State& state, unsigned which)
{
    setUp(which);
    std::vector<unsigned char> pixels(static_cast<std::size_t>(kWidth) * kHeight * 4);
    for (auto _ : state) {
        engine::Director::getInstance()->mainLoop(1.0f / 60);
        benchmark::DoNotOptimize(engine::renderRunningSceneInto(pixels.data(), kWidth, kHeight, kWidth * 4));
        benchmark::ClobberMemory();
    }
}

void BM_FiveArmatures_WindowFrame(benchmark::State& state) { windowFrames(state, 0x1F); }
// Each alone, and the background alone, to see where a frame's time goes.
void BM_OneArmature_WindowFrame(benchmark::State& state)
{
    const auto i = static_cast<unsigned>(state.range(0));
    state.SetLabel(i < std::size(kBusiest) ? kBusiest[i].armature : "background only");
    windowFrames(state, i < std::size(kBusiest) ? 1u << i : 0u);
}

BENCHMARK(BM_FiveArmatures_WindowFrame)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_OneArmature_WindowFrame)->DenseRange(0, 5)->Unit(benchmark::kMillisecond);

} // namespace
