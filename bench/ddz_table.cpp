// One frame of a full Dou Dizhu table: 17 cards in the own hand, three played rows, the turn
// clock running, the seats filled. The logic (timers, actions, the clock's tick) and the drawing
// of the whole screen are measured apart and together; the target is well under 4 ms a frame.

#include "ddz/CardText.h"

#include "ddz/LordData.h"
#include "ddz/LordPlayerInfo.h"
#include "ddz/ui/LordScene.h"

#include "core/SceneBase.h"
#include "core/UserInfo.h"
#include "core/VisibleRect.h"

#include "engine/base/Log.h"
#include "engine/platform/FileUtils.h"
#include "engine/platform/PangoTextMeasure.h"
#include "engine/platform/Renderer.h"
#include "engine/scene/Director.h"
#include "engine/scene/GLView.h"
#include "engine/scene/Scene.h"

#include <benchmark/benchmark.h>

#include <filesystem>
#include <memory>
#include <vector>

namespace {

constexpr int kWidth = 1280;
constexpr int kHeight = 800;

struct Table {
    engine::Scene* holder = nullptr;
    ddz::LordScene* scene = nullptr;
};

void play(ddz::LordScene* scene, unsigned short chair, const std::string& text)
{
    const ddz::CardList cards = ddztest::cards(text);
    scene->setTakoutCards(chair, cards.data(), static_cast<int>(cards.size()), true);
}

Table& table()
{
    static Table built = [] {
        engine::log::setQuiet(true);
        engine::FileUtils::getInstance()->addSearchPath(
            (std::filesystem::path(__FILE__).parent_path().parent_path() / "resources").string(), true);
        engine::installPangoTextMeasure();
        engine::GLView* view = engine::GLView::create("bench");
        view->setFrameSize(kWidth, kHeight);
        engine::Director::getInstance()->setOpenGLView(view);
        VisibleRect::lazyInit_1280();
        UserInfo::instance()->setSeatId(1);
        ddz::LordData* data = ddz::LordData::instance();
        data->init();
        data->m_wLandlord = 2;

        Table t;
        t.scene = ddz::LordScene::create();
        t.scene->bindData(data);
        t.holder = SceneBase::createScene(t.scene);
        engine::Director::getInstance()->runWithScene(t.holder);
        const char* names[] = {"上家", "我", "下家"};
        for (std::uint16_t chair = 0; chair < 3; ++chair) {
            auto player = std::make_shared<ddz::LordPlayerInfo>();
            player->m_userHead.dwUserID = 9000u + chair;
            player->m_userHead.wChairID = chair;
            player->m_userHead.wFaceID = 999;
            player->m_strNickName = names[chair];
            data->setPlayerInfo(player->m_userHead.dwUserID, player);
            t.scene->onPlayerIn(data->getPlayerInfo(player->m_userHead.dwUserID).get());
        }
        t.scene->setHandCards(ddztest::cards("3 4 5 6 7 8 9 9 T J Q K K A 2 2 x"));
        t.scene->setLord(2);
        play(t.scene, 0, "T J Q K A");
        play(t.scene, 1, "3 3 4 4 5 5");
        play(t.scene, 2, "8 8 8 9 9 9 5 6");
        t.scene->setCardsCount(0, 12);
        t.scene->setCardsCount(2, 9);
        engine::Director::getInstance()->mainLoop(1.0f / 60);
        return t;
    }();
    return built;
}

// Keeps the clock running whatever the iteration count.
void keepClockRunning(ddz::LordScene* scene, int& frames)
{
    if (++frames % 600 == 0) {
        scene->startAlarm(0, 20);
    }
}

void BM_TableFrameLogic(benchmark::State& state)
{
    Table& t = table();
    t.scene->startAlarm(0, 20);
    int frames = 0;
    for (auto _ : state) {
        engine::Director::getInstance()->mainLoop(1.0f / 60);
        keepClockRunning(t.scene, frames);
    }
}
BENCHMARK(BM_TableFrameLogic);

// What the desktop window does each frame: the running scene drawn into the window's pixels.
void BM_TableFrameRender(benchmark::State& state)
{
    table().scene->startAlarm(0, 20);
    std::vector<unsigned char> pixels(static_cast<std::size_t>(kWidth) * kHeight * 4);
    for (auto _ : state) {
        benchmark::DoNotOptimize(engine::renderRunningSceneInto(pixels.data(), kWidth, kHeight, kWidth * 4));
        benchmark::ClobberMemory();
    }
}
BENCHMARK(BM_TableFrameRender)->Unit(benchmark::kMillisecond);

// A whole window frame: the frame's logic (timers, actions, the clock) and its drawing.
void BM_TableFrame(benchmark::State& state)
{
    Table& t = table();
    t.scene->startAlarm(0, 20);
    std::vector<unsigned char> pixels(static_cast<std::size_t>(kWidth) * kHeight * 4);
    int frames = 0;
    for (auto _ : state) {
        engine::Director::getInstance()->mainLoop(1.0f / 60);
        keepClockRunning(t.scene, frames);
        benchmark::DoNotOptimize(engine::renderRunningSceneInto(pixels.data(), kWidth, kHeight, kWidth * 4));
        benchmark::ClobberMemory();
    }
}
BENCHMARK(BM_TableFrame)->Unit(benchmark::kMillisecond);

// A screenshot of the table: a fresh image of the whole scene (no PNG encoding).
void BM_TableScreenshotImage(benchmark::State& state)
{
    Table& t = table();
    const engine::RenderOptions options;
    for (auto _ : state) {
        engine::Image frame = engine::renderNodeTree(t.holder, options);
        benchmark::DoNotOptimize(frame.rgba().data());
    }
}
BENCHMARK(BM_TableScreenshotImage)->Unit(benchmark::kMillisecond);

} // namespace
