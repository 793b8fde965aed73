// One frame of a full Pao De Kuai table at its 854 x 480: 16 cards in the own hand, three played
// rows, both card counters, the turn bar up and the turn clock running, the seats filled. The
// logic and the drawing of the whole screen are measured apart and together; the target is well
// under 4 ms a frame.

#include "TableFrameBench.h"

#include "zmz/LordData.h"
#include "zmz/LordPlayerInfo.h"
#include "zmz/ui/LordScene.h"

#include "core/SceneBase.h"
#include "core/UserInfo.h"
#include "core/VisibleRect.h"

#include "engine/scene/Scene.h"

#include <memory>
#include <vector>

namespace {

struct Table {
    engine::Scene* holder = nullptr;
    zmz::LordScene* scene = nullptr;
};

void play(zmz::LordScene* scene, int chair, std::vector<unsigned char> cards)
{
    scene->setTakoutCards(chair, cards.data(), static_cast<int>(cards.size()), true);
}

Table& table()
{
    static Table built = [] {
        tablebench::openScreen();
        VisibleRect::lazyInit();
        UserInfo::instance()->setSeatId(1);
        zmz::LordData* data = zmz::LordData::instance();
        data->m_wCurUserSeatId = 1;

        Table t;
        t.scene = zmz::LordScene::create();
        t.scene->bindData(data);
        t.holder = SceneBase::createScene(t.scene);
        engine::Director::getInstance()->runWithScene(t.holder);
        const char* names[] = {"上家", "我", "下家"};
        for (std::uint16_t chair = 0; chair < 3; ++chair) {
            auto player = std::make_shared<zmz::LordPlayerInfo>();
            player->m_userHead.dwUserID = 9000u + chair;
            player->m_userHead.wChairID = chair;
            player->m_userHead.wFaceID = 999;
            player->m_strNickName = names[chair];
            data->setPlayerInfo(player->m_userHead.dwUserID, player);
            t.scene->onPlayerIn(data->getPlayerInfo(player->m_userHead.dwUserID));
        }
        std::vector<unsigned char> hand{0x03, 0x04, 0x05, 0x06, 0x07, 0x19, 0x09, 0x3B,
                                        0x1B, 0x0B, 0x2B, 0x0D, 0x31, 0x08, 0x1A, 0x2C};
        data->setHandCards(hand.data(), static_cast<int>(hand.size()));
        t.scene->setHandCards(&data->getHandCards());
        play(t.scene, 0, {0x1A, 0x1B, 0x1C, 0x1D, 0x11});
        play(t.scene, 1, {0x33, 0x13, 0x34, 0x14, 0x35, 0x15});
        play(t.scene, 2, {0x28, 0x18, 0x38, 0x29, 0x19, 0x39, 0x25, 0x26});
        t.scene->setCardsCount(0, 11);
        t.scene->setCardsCount(2, 2);
        t.scene->showTakeout(true);
        engine::Director::getInstance()->mainLoop(1.0f / 60);
        return t;
    }();
    return built;
}

// Restarts the own turn clock every 600 frames, so that it keeps running whatever the count.
void keepClockRunning(int frame)
{
    if (frame % 600 == 1) {
        table().scene->startAlarm(1, 20);
    }
}

void BM_ZmzTableResident(benchmark::State& state)
{
    table();
    keepClockRunning(1);
    tablebench::residentAfterFrames(state, keepClockRunning);
}
BENCHMARK(BM_ZmzTableResident)->Apply(tablebench::residentRun);

void BM_ZmzTableFrameLogic(benchmark::State& state)
{
    tablebench::frameLogic(state, keepClockRunning);
}
BENCHMARK(BM_ZmzTableFrameLogic);

void BM_ZmzTableFrameRender(benchmark::State& state)
{
    keepClockRunning(1);
    tablebench::frameRender(state);
}
BENCHMARK(BM_ZmzTableFrameRender)->Unit(benchmark::kMillisecond);

void BM_ZmzTableFrame(benchmark::State& state)
{
    tablebench::wholeFrame(state, keepClockRunning);
}
BENCHMARK(BM_ZmzTableFrame)->Unit(benchmark::kMillisecond);

void BM_ZmzTableFrames600(benchmark::State& state)
{
    table();
    tablebench::percentileFrames(state, keepClockRunning, static_cast<int>(state.range(0)),
                                 static_cast<int>(state.range(1)));
}
BENCHMARK(BM_ZmzTableFrames600)->Apply(tablebench::percentileSizes);

void BM_ZmzTableScreenshotImage(benchmark::State& state)
{
    tablebench::screenshotImage(state, table().holder);
}
BENCHMARK(BM_ZmzTableScreenshotImage)->Unit(benchmark::kMillisecond);

} // namespace
