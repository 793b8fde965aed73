// One frame of a full red-dragon-wild mahjong table: the own hand of ten and a drawn tile, three
// hidden hands, melds on three seats, about a dozen discards a seat, the enlarged last discard
// and the turn clock running, measured as the Hua Shui table's is; then the same table through a
// round (BM_RedDragonStage*, in their order): at its start (hands only), at its end (twenty
// discards a seat, two melds on three seats) and with the private table's final settlement over
// it, each with the table's node count.

#include "hslzmj/PokerData.h"
#include "hslzmj/PokerPlayerInfo.h"
#include "hslzmj/ui/PlayerInfo.h"
#include "hslzmj/ui/SparrowScene.h"

#include "TableFrameBench.h"

#include "core/SceneBase.h"
#include "core/UserInfo.h"

#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"

#include <memory>

namespace {

using Tile = std::uint8_t;

struct Table {
    engine::Scene* holder = nullptr;
    hslzmj::SparrowScene* scene = nullptr;
    hslzmj::PokerPlayerInfoPtr records[4];
};

const Tile kDiscards[] = {0x31, 0x11, 0x29, 0x07, 0x16, 0x25, 0x09, 0x18, 0x01, 0x26,
                          0x15, 0x28, 0x32, 0x12, 0x04, 0x33, 0x17, 0x06, 0x34, 0x19};

Table& table()
{
    static Table built = [] {
        tablebench::openScreen();
        UserInfo::instance()->m_wChairID = 2;
        hslzmj::PokerData* data = hslzmj::PokerData::instance();
        data->init();

        Table t;
        t.scene = hslzmj::SparrowScene::createScene();
        t.holder = SceneBase::createScene(t.scene);
        engine::Director::getInstance()->runWithScene(t.holder);
        const char* names[] = {"南家", "东家", "自己", "西家"};
        for (std::uint16_t chair = 0; chair < 4; ++chair) {
            auto player = std::make_shared<hslzmj::PokerPlayerInfo>();
            player->m_userHead.dwUserID = 9200u + chair;
            player->m_userHead.wChairID = chair;
            player->m_strNickName = names[chair];
            data->setPlayerInfo(static_cast<std::int32_t>(player->m_userHead.dwUserID), player);
            hslzmj::PokerPlayerInfoPtr record = data->getPlayerInfo(static_cast<std::int32_t>(player->m_userHead.dwUserID));
            t.records[chair] = record;
            t.scene->showPlayer(record, true);
            if (chair == 2) {
                record->m_vecHandCards = {0x02, 0x03, 0x04, 0x12, 0x13, 0x14, 0x21, 0x22, 0x23, 0x35};
            } else {
                record->m_vecHandCards = std::vector<Tile>(chair == 0 ? 13 : 10, 0);
            }
            if (chair != 0) {
                t.scene->setWeaveItemCard(record,
                                          hslzmj::CMD_WeaveItem{chair == 1 ? hslzmj::WIK_GANG : hslzmj::WIK_PENG,
                                                                static_cast<Tile>(0x05 + chair), 1, 0, 0},
                                          false);
            }
            t.scene->setHandCards(record);
            t.scene->setAllOutCards(record, 12, kDiscards);
        }
        t.scene->setSendCard(t.records[2], 0x24);
        t.scene->m_nLeftCardCount = 40;
        t.scene->updateLeftCardCount();
        t.scene->showOutCard(3, 0x28);
        engine::Director::getInstance()->mainLoop(1.0f / 60);
        return t;
    }();
    return built;
}

hslzmj::PokerPlayerInfoPtr seatRecord(std::uint16_t chair) { return table().records[chair]; }

// Keeps the clock running whatever the iteration count.
void keepClockRunning(hslzmj::SparrowScene* scene, int frame)
{
    if (frame % 300 == 0) {
        scene->updateDirectionMark(2);
    }
}

void settle()
{
    for (int i = 0; i < 150; ++i) {
        engine::Director::getInstance()->mainLoop(1.0f / 60);
    }
}

void BM_RedDragonFrame(benchmark::State& state)
{
    Table& t = table();
    t.scene->updateDirectionMark(2);
    tablebench::wholeFrame(state, [&t](int frame) { keepClockRunning(t.scene, frame); });
}
BENCHMARK(BM_RedDragonFrame)->Unit(benchmark::kMillisecond);

void BM_RedDragonFrames600(benchmark::State& state)
{
    Table& t = table();
    t.scene->updateDirectionMark(2);
    tablebench::percentileFrames(state, [&t](int frame) { keepClockRunning(t.scene, frame); },
                                 static_cast<int>(state.range(0)), static_cast<int>(state.range(1)));
}
BENCHMARK(BM_RedDragonFrames600)->Apply(tablebench::percentileSizes);

void stage(benchmark::State& state, Table& t)
{
    t.scene->updateDirectionMark(2);
    tablebench::stageFrames(state, [&t](int frame) { keepClockRunning(t.scene, frame); }, t.holder);
}

void BM_RedDragonStageRoundStart(benchmark::State& state)
{
    Table& t = table();
    for (std::uint16_t chair = 0; chair < 4; ++chair) {
        t.scene->removeAllOutCards(seatRecord(chair));
        t.scene->removeWeaveItemCards(seatRecord(chair));
    }
    settle();
    stage(state, t);
}
BENCHMARK(BM_RedDragonStageRoundStart)->Apply(tablebench::stageRun);

void BM_RedDragonStageRoundEnd(benchmark::State& state)
{
    Table& t = table();
    for (std::uint16_t chair = 0; chair < 4; ++chair) {
        hslzmj::PokerPlayerInfoPtr record = seatRecord(chair);
        t.scene->removeAllOutCards(record);
        if (chair != 2 && record->m_cbWeaveCount < 2) {
            record->addWeaveItem(hslzmj::CMD_WeaveItem{hslzmj::WIK_PENG, static_cast<Tile>(0x21 + chair), 1, 0, 0});
        }
        t.scene->setAllWeaveItemCard(record, false);
        t.scene->setAllOutCards(record, 20, kDiscards);
        // A round's discards come one at a time, each with its enlarged view and marker.
        t.scene->setOutCard(record, kDiscards[chair]);
    }
    settle();
    stage(state, t);
}
BENCHMARK(BM_RedDragonStageRoundEnd)->Apply(tablebench::stageRun);

void BM_RedDragonStageFinalSettlement(benchmark::State& state)
{
    Table& t = table();
    t.scene->showGameEndInfo();
    engine::Director::getInstance()->mainLoop(1.0f / 60);
    stage(state, t);
}
BENCHMARK(BM_RedDragonStageFinalSettlement)->Apply(tablebench::stageRun);

} // namespace
