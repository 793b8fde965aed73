// One frame of a full Dou Dizhu table: 17 cards in the own hand, three played rows, the turn
// clock running, the seats filled. The logic (timers, actions, the clock's tick) and the drawing
// of the whole screen are measured apart and together; the target is well under 4 ms a frame.

#include "ddz/CardText.h"

#include "ddz/LordData.h"
#include "ddz/LordPlayerInfo.h"
#include "ddz/ui/LordScene.h"

#include "TableFrameBench.h"

#include "core/SceneBase.h"
#include "core/UserInfo.h"

#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"

#include <memory>

namespace {

// Neither pointer is released here: the holder is the scene the Director runs, and the inner scene
// is the one wrapped in it. Calls that change the table go to the inner one.
struct Table {
    engine::Scene* holder = nullptr;
    ddz::LordScene* scene = nullptr;
};

// Lays a row of cards in front of a chair without playing them through the rules. The array handed
// over belongs to a local list, so it can be read only during the call.
void play(ddz::LordScene* scene, unsigned short chair, const std::string& text)
{
    const ddz::CardList cards = ddztest::cards(text);
    scene->setTakoutCards(chair, cards.data(), static_cast<int>(cards.size()), true);
}

Table& table()
{
    // The lambda runs on the first call only, so all the benchmarks here share one table and
    // inherit the state the previous one left. Each calls table() before its measurement, which
    // keeps the building out of the timings.
    static Table built = [] {
        tablebench::openScreen();
        // Seat 1 is the player's own, which is why only chairs 0 and 2 are given a card count
        // further down.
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
            // The player is stored under the user ID first (9000, 9001, 9002 for chairs 0 to 2),
            // because the next line fetches it back by that ID.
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
        // One frame is run during the building, so that whatever the new scene does on its first
        // frame is not measured.
        engine::Director::getInstance()->mainLoop(1.0f / 60);
        return t;
    }();
    return built;
}

// Keeps the clock running whatever the iteration count.
void keepClockRunning(ddz::LordScene* scene, int frame)
{
    // True on frames 0, 600 and 1200, which at 60 frames a second are ten seconds apart: a
    // 20-second alarm is renewed halfway through.
    if (frame % 600 == 0) {
        scene->startAlarm(0, 20);
    }
}

void BM_TableResident(benchmark::State& state)
{
    Table& t = table();
    t.scene->startAlarm(0, 20);
    tablebench::residentAfterFrames(state, [&t](int frame) { keepClockRunning(t.scene, frame); });
}
BENCHMARK(BM_TableResident)->Apply(tablebench::residentRun);

void BM_TableFrameLogic(benchmark::State& state)
{
    Table& t = table();
    t.scene->startAlarm(0, 20);
    tablebench::frameLogic(state, [&t](int frame) { keepClockRunning(t.scene, frame); });
}
BENCHMARK(BM_TableFrameLogic);

void BM_TableFrameRender(benchmark::State& state)
{
    Table& t = table();
    // No per-frame callback is passed below, so this is the only start of the clock for the
    // drawing benchmark.
    t.scene->startAlarm(0, 20);
    tablebench::frameRender(state);
}
BENCHMARK(BM_TableFrameRender)->Unit(benchmark::kMillisecond);

void BM_TableFrame(benchmark::State& state)
{
    Table& t = table();
    t.scene->startAlarm(0, 20);
    tablebench::wholeFrame(state, [&t](int frame) { keepClockRunning(t.scene, frame); });
}
BENCHMARK(BM_TableFrame)->Unit(benchmark::kMillisecond);

void BM_TableFrames600(benchmark::State& state)
{
    Table& t = table();
    // The clock is started only by the callback here, on frame 0 and then every 600 frames. The
    // two arguments are the frame size.
    tablebench::percentileFrames(state, [&t](int frame) { keepClockRunning(t.scene, frame); },
                                 static_cast<int>(state.range(0)), static_cast<int>(state.range(1)));
}
BENCHMARK(BM_TableFrames600)->Apply(tablebench::percentileSizes);

void BM_TableScreenshotImage(benchmark::State& state)
{
    tablebench::screenshotImage(state, table().holder);
}
BENCHMARK(BM_TableScreenshotImage)->Unit(benchmark::kMillisecond);

} // namespace
