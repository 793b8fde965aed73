// One frame of a full Hua Shui mahjong table: the own hand of thirteen and a drawn tile, three
// hidden hands, melds on three seats, about a dozen discards a seat, the enlarged last discard
// and the turn clock running. The logic (timers, actions, the clock's tick) and the drawing of
// the whole screen are measured apart and together; the target is under 4 ms a frame. Then the
// same table through a round (BM_MahjongStage*, in their order): at its start (hands only), at
// its end (twenty discards a seat, two melds on three seats) and with the private table's final
// settlement over it, each with the table's node count.

#include "zzmj/PokerData.h"
#include "zzmj/PokerPlayerInfo.h"
#include "zzmj/ui/PlayerInfo.h"
#include "zzmj/ui/SparrowScene.h"

#include "TableFrameBench.h"

#include "core/SceneBase.h"
#include "core/UserInfo.h"

#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"

#include <memory>

namespace {

using zzmj::Tile;

struct Table {
    engine::Scene* holder = nullptr;
    zzmj::SparrowScene* scene = nullptr;
    zzmj::PokerPlayerInfo* records[4] = {};
};

Table& table()
{
    static Table built = [] {
        tablebench::openScreen();
        UserInfo::instance()->m_wChairID = 2;
        zzmj::PokerData* data = zzmj::PokerData::instance();
        data->init();

        Table t;
        t.scene = zzmj::SparrowScene::createScene();
        t.holder = SceneBase::createScene(t.scene);
        engine::Director::getInstance()->runWithScene(t.holder);
        const char* names[] = {"南家", "东家", "自己", "西家"};
        for (std::uint16_t chair = 0; chair < 4; ++chair) {
            auto player = std::make_shared<zzmj::PokerPlayerInfo>();
            player->m_userHead.dwUserID = 9100u + chair;
            player->m_userHead.wChairID = chair;
            player->m_strNickName = names[chair];
            player->m_wFaceID = 999;
            data->setPlayerInfo(player->m_userHead.dwUserID, player);
            zzmj::PokerPlayerInfo* record = data->getPlayerInfo(player->m_userHead.dwUserID).get();
            t.records[chair] = record;
            t.scene->showPlayer(record, true);
            if (chair == 2) {
                record->m_handCards = {0x02, 0x03, 0x04, 0x12, 0x13, 0x14, 0x21, 0x22, 0x23, 0x27};
            } else {
                record->m_handCards = std::vector<Tile>(chair == 0 ? 13 : 10, 0);
            }
            if (chair != 0) {
                t.scene->setWeaveItemCard(record, zzmj::CMD_WeaveItem{chair == 1 ? zzmj::WIK_GANG : zzmj::WIK_PENG,
                                                                      static_cast<Tile>(0x05 + chair), 1, 0, 0},
                                          false);
            }
            t.scene->setHandCards(record);
            const Tile discards[] = {0x31, 0x11, 0x29, 0x07, 0x16, 0x25, 0x09, 0x18, 0x01, 0x26, 0x15, 0x28};
            t.scene->setAllOutCards(record, 12, discards);
        }
        t.scene->setSendCard(data->getPlayerInfoBySeatId(2).get(), 0x24);
        t.scene->m_nLeftCardCount = 40;
        t.scene->updateLeftCardCount();
        t.scene->showOutCard(3, 0x28);
        engine::Director::getInstance()->mainLoop(1.0f / 60);
        return t;
    }();
    return built;
}

// Keeps the clock running whatever the iteration count.
void keepClockRunning(zzmj::SparrowScene* scene, int frame)
{
    if (frame % 300 == 0) {
        scene->updateDirectionMark(2);
    }
}

void BM_MahjongResident(benchmark::State& state)
{
    Table& t = table();
    t.scene->updateDirectionMark(2);
    tablebench::residentAfterFrames(state, [&t](int frame) { keepClockRunning(t.scene, frame); });
}
BENCHMARK(BM_MahjongResident)->Apply(tablebench::residentRun);

void BM_MahjongFrameLogic(benchmark::State& state)
{
    Table& t = table();
    t.scene->updateDirectionMark(2);
    tablebench::frameLogic(state, [&t](int frame) { keepClockRunning(t.scene, frame); });
}
BENCHMARK(BM_MahjongFrameLogic);

void BM_MahjongFrameRender(benchmark::State& state)
{
    Table& t = table();
    t.scene->updateDirectionMark(2);
    tablebench::frameRender(state);
}
BENCHMARK(BM_MahjongFrameRender)->Unit(benchmark::kMillisecond);

void BM_MahjongFrame(benchmark::State& state)
{
    Table& t = table();
    t.scene->updateDirectionMark(2);
    tablebench::wholeFrame(state, [&t](int frame) { keepClockRunning(t.scene, frame); });
}
BENCHMARK(BM_MahjongFrame)->Unit(benchmark::kMillisecond);

void BM_MahjongFrames600(benchmark::State& state)
{
    Table& t = table();
    t.scene->updateDirectionMark(2);
    tablebench::percentileFrames(state, [&t](int frame) { keepClockRunning(t.scene, frame); },
                                 static_cast<int>(state.range(0)), static_cast<int>(state.range(1)));
}
BENCHMARK(BM_MahjongFrames600)->Apply(tablebench::percentileSizes);

void BM_MahjongScreenshotImage(benchmark::State& state)
{
    tablebench::screenshotImage(state, table().holder);
}
BENCHMARK(BM_MahjongScreenshotImage)->Unit(benchmark::kMillisecond);

zzmj::PokerPlayerInfo* seatRecord(std::uint16_t chair) { return table().records[chair]; }

void stage(benchmark::State& state, Table& t)
{
    t.scene->updateDirectionMark(2);
    tablebench::stageFrames(state, [&t](int frame) { keepClockRunning(t.scene, frame); }, t.holder);
}

void BM_MahjongStageRoundStart(benchmark::State& state)
{
    Table& t = table();
    for (std::uint16_t chair = 0; chair < 4; ++chair) {
        t.scene->removeAllOutCards(seatRecord(chair));
        t.scene->removeWeaveItemCards(seatRecord(chair));
    }
    for (int i = 0; i < 150; ++i) {
        engine::Director::getInstance()->mainLoop(1.0f / 60);
    }
    stage(state, t);
}
BENCHMARK(BM_MahjongStageRoundStart)->Apply(tablebench::stageRun);

void BM_MahjongStageRoundEnd(benchmark::State& state)
{
    Table& t = table();
    const Tile discards[] = {0x31, 0x11, 0x29, 0x07, 0x16, 0x25, 0x09, 0x18, 0x01, 0x26,
                             0x15, 0x28, 0x32, 0x12, 0x04, 0x33, 0x17, 0x06, 0x34, 0x19};
    for (std::uint16_t chair = 0; chair < 4; ++chair) {
        zzmj::PokerPlayerInfo* record = seatRecord(chair);
        t.scene->removeAllOutCards(record);
        if (chair != 2 && record->m_cbWeaveCount < 2) {
            record->addWeaveItem(zzmj::CMD_WeaveItem{zzmj::WIK_PENG, static_cast<Tile>(0x21 + chair), 1, 0, 0});
        }
        t.scene->setAllWeaveItemCard(record, false);
        t.scene->setAllOutCards(record, 20, discards);
        // A round's discards come one at a time, each with its enlarged view and marker.
        t.scene->setOutCard(record, discards[chair]);
    }
    for (int i = 0; i < 150; ++i) {
        engine::Director::getInstance()->mainLoop(1.0f / 60);
    }
    stage(state, t);
}
BENCHMARK(BM_MahjongStageRoundEnd)->Apply(tablebench::stageRun);

void BM_MahjongStageFinalSettlement(benchmark::State& state)
{
    Table& t = table();
    t.scene->showGameEndInfo();
    engine::Director::getInstance()->mainLoop(1.0f / 60);
    stage(state, t);
}
BENCHMARK(BM_MahjongStageFinalSettlement)->Apply(tablebench::stageRun);

} // namespace
