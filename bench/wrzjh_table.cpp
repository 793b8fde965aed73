// One frame of a full Zha Jin Hua table: five seats filled, three cards at each (the own face
// up), a hand's worth of chips on the table, the turn clock and another seat's countdown ring
// running. The logic (timers, actions, clocks) and the drawing of the whole screen are measured
// apart and together; the target is under 4 ms a frame.

#include "wrzjh/CardText.h"

#include "wrzjh/GameData.h"
#include "wrzjh/ui/GameScene.h"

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

#include "TableFrameBench.h"

#include <benchmark/benchmark.h>

#include <filesystem>
#include <memory>
#include <vector>

namespace {

// Neither pointer is deleted here. holder is the scene the Director runs and the screenshot draws;
// scene is the game's own layer inside it, on which the clocks are restarted.
struct Table {
    engine::Scene* holder = nullptr;
    wrzjh::GameScene* scene = nullptr;
};

Table& table()
{
    // Built on the first call and kept for the whole process, so the benchmarks share one table
    // and one Director scene. What one of them changes, such as a clock's state, is still there
    // for the next.
    static Table built = [] {
        tablebench::openScreen();
        // Has to agree with the chair that gets the open hand below: chair 2 is the own seat, and
        // the others get "? ? ?".
        UserInfo::instance()->setSeatId(2);
        wrzjh::GameData* data = wrzjh::GameData::instance();
        data->init();
        data->m_llCellScore = 10;
        data->m_wTimes = 2;
        data->m_wRound = 3;
        data->m_wMaxRounds = 10;
        data->m_wCurrentUser = 3;

        Table t;
        t.scene = wrzjh::GameScene::create();
        t.scene->bindData(data);
        t.holder = SceneBase::createScene(t.scene);
        engine::Director::getInstance()->runWithScene(t.holder);
        const char* names[] = {"西家", "北家", "我", "东家", "南家"};
        for (std::uint16_t chair = 0; chair < 5; ++chair) {
            auto player = std::make_shared<wrzjh::GamePlayerInfo>();
            player->m_userHead.dwUserID = 9000u + chair;
            player->m_userHead.wChairID = chair;
            player->m_strNickName = names[chair];
            player->m_cbPlaying = 1;
            data->setPlayerInfo(player->m_userHead.dwUserID, player);
            t.scene->showPlayer(player);
            const auto hand = chair == 2 ? wrzjhtest::hand("Ah Kh Qh") : wrzjhtest::hand("? ? ?");
            t.scene->setHandCards(chair, std::vector<std::uint8_t>(hand.begin(), hand.end()), true);
            // Six bets a seat add 205 to the pot, so five seats add 1025 and make 30 chip calls.
            for (long long bet : {10, 20, 40, 40, 80, 15}) {
                data->m_llPot += bet;
                t.scene->showBetAnim2(chair, bet, false);
            }
        }
        t.scene->updateScore(20, 1000);
        t.scene->updateTotalScore();
        t.scene->setOperateState(2);
        // One frame runs inside the setup, so work done only on the first frame stays out of the
        // measured time.
        engine::Director::getInstance()->mainLoop(1.0f / 60);
        return t;
    }();
    return built;
}

// Keeps both clocks running whatever the iteration count.
void keepClocksRunning(wrzjh::GameScene* scene, int& frames)
{
    // The counter belongs to the calling benchmark and starts at 0, so the first call starts both
    // clocks and calls 600, 1200 and so on restart them. At a sixtieth of a second a frame that is
    // every 10 seconds, sooner than the 15 asked for.
    if (frames++ % 600 == 0) {
        scene->startCountdown(2, 15);
        scene->startCountdown(3, 15);
    }
}

void BM_TableResident(benchmark::State& state)
{
    Table& t = table();
    int frames = 0;
    // The helper's own frame number is ignored; the local counter, caught by reference, decides
    // when the clocks restart.
    tablebench::residentAfterFrames(state, [&](int) { keepClocksRunning(t.scene, frames); });
}
BENCHMARK(BM_TableResident)->Apply(tablebench::residentRun);

void BM_TableFrameLogic(benchmark::State& state)
{
    Table& t = table();
    int frames = 0;
    tablebench::frameLogic(state, [&](int) { keepClocksRunning(t.scene, frames); });
}
BENCHMARK(BM_TableFrameLogic);

void BM_TableFrameRender(benchmark::State& state)
{
    // Called only for its effect: frameRender is handed no scene, so the table must already be the
    // running one.
    table();
    tablebench::frameRender(state);
}
BENCHMARK(BM_TableFrameRender)->Unit(benchmark::kMillisecond);

void BM_TableFrame(benchmark::State& state)
{
    Table& t = table();
    int frames = 0;
    tablebench::wholeFrame(state, [&](int) { keepClocksRunning(t.scene, frames); });
}
BENCHMARK(BM_TableFrame)->Unit(benchmark::kMillisecond);

void BM_TableFrames600(benchmark::State& state)
{
    Table& t = table();
    int frames = 0;
    // The two ranges are the arguments that percentileSizes registers.
    tablebench::percentileFrames(state, [&](int) { keepClocksRunning(t.scene, frames); },
                                 static_cast<int>(state.range(0)), static_cast<int>(state.range(1)));
}
BENCHMARK(BM_TableFrames600)->Apply(tablebench::percentileSizes);

void BM_TableScreenshotImage(benchmark::State& state)
{
    // Takes the holder and not the game layer, so the image is made from the root of the scene.
    tablebench::screenshotImage(state, table().holder);
}
BENCHMARK(BM_TableScreenshotImage)->Unit(benchmark::kMillisecond);

} // namespace
