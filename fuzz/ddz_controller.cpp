// Feeds arbitrary room and game messages to the Dou Dizhu controller, as the main controller
// hands them over, with and without a table open and while a recorded game is replayed. Every
// payload lives in a buffer of exactly its length, so a read past a record is caught; the delayed
// steps the messages schedule on the table run before the next input.
//
// Input: one byte of set-up (bit 0 a table, bit 1 replaying, bits 2-3 the own chair, bits 4-7
// the replay step's chair), then records of [main selector][sub, 2 bytes LE][length, 2 bytes LE]
// [payload].
//

#include "support/FuzzSupport.h"

#include "core/DataManager.h"
#include "core/UserInfo.h"
#include "ddz/LordData.h"
#include "ddz/LordMessageController.h"

#include "engine/base/Clock.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"

#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

namespace {

constexpr std::uint32_t kSelf = 4242;
constexpr std::uint16_t kTable = 3;
constexpr int kMains[] = {0, 1, 2, 3, 4, 5, 6, 100, 200, 100, 200, 200};

void deliver(ddz::LordMessageController* controller, int mainId, int subId, const std::vector<std::uint8_t>& bytes)
{
    // A copy of exactly the payload's size: nothing after it can be read unnoticed.
    std::vector<std::uint8_t> payload(bytes);
    controller->handleMessage(mainId, subId, payload.empty() ? nullptr : payload.data(),
                              static_cast<std::uint16_t>(payload.size()));
}

// The own player seated and playing at the table, the room login finished: the table is open.
void openTable(ddz::LordMessageController* controller, std::uint16_t chair)
{
    RoomUserHeadRecord head{};
    head.dwUserID = kSelf;
    head.wTableID = kTable;
    head.wChairID = chair;
    head.cbUserStatus = USER_STATUS_PLAYING;
    std::vector<std::uint8_t> enter(sizeof(head) + sizeof(RoomUserDataItem));
    std::memcpy(enter.data(), &head, sizeof(head));
    deliver(controller, ROOM_MAIN_USER, ROOM_USER_ENTER.subId, enter);
    for (std::uint32_t other = 1; other <= 2; ++other) {
        head.dwUserID = kSelf + other;
        head.wChairID = static_cast<std::uint16_t>((chair + other) % 3);
        head.cbGender = static_cast<std::uint8_t>(other % 2);
        std::memcpy(enter.data(), &head, sizeof(head));
        deliver(controller, ROOM_MAIN_USER, ROOM_USER_ENTER.subId, enter);
    }
    deliver(controller, ROOM_MAIN_LOGIN, ROOM_LOGIN_FINISH.subId, {});
}

void runDelayedSteps()
{
    // The longest delay a message schedules is two seconds.
    for (int i = 0; i < 2; ++i) {
        engine::Director::getInstance()->mainLoop(2.5f);
    }
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    // The shared set-up keeps the run's files in memory: the settings and voice pieces a message
    // writes are synced to disk otherwise, and a busy disk then sets the pace of the whole run.
    fuzzsupport::initProcess();
    engine::clock::setNow(1'500'000'000.0);
    engine::Director::getInstance()->runWithScene(engine::Scene::create());
    DataManager::getInstance()->m_nCurrentKindID = ddz::LordMessageController::kKindID;
    UserInfo::instance()->m_dwUserID = kSelf;
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    if (size == 0) {
        return 0;
    }
    ddz::LordMessageController* controller = ddz::LordMessageController::instance();
    ddz::LordData* state = ddz::LordData::instance();
    // Each input starts from a room with no table, over the first scene alone.
    if (controller->isInRoomPlaying()) {
        controller->onQuitGame(true);
        controller->onTableSceneQuit();
    }
    engine::Director* director = engine::Director::getInstance();
    if (director->isEnded() || director->getSceneCount() == 0) {
        director->mainLoop(0.0f);
        director->runWithScene(engine::Scene::create());
    } else {
        director->popToRootScene();
    }
    director->mainLoop(0.0f);
    DataManager::getInstance()->clearVoiceRecords();
    state->init();
    state->resetPlayerInfo();
    state->setIsGameEnd(false);
    state->m_dwServerRule = 0;
    UserInfo::instance()->m_wTableID = INVALID_TABLE;
    UserInfo::instance()->m_wChairID = INVALID_CHAIR;
    UserInfo::instance()->setEnterGameType(ENTER_GAME_TABLE_LIST);

    const std::uint8_t setup = data[0];
    if ((setup & 1) != 0) {
        openTable(controller, static_cast<std::uint16_t>((setup >> 2) & 3));
    }
    state->setReplaying((setup & 2) != 0);
    controller->m_wReplayChair = static_cast<std::uint16_t>(setup >> 4);

    std::size_t at = 1;
    while (at + 5 <= size) {
        const int mainId = kMains[data[at] % std::size(kMains)];
        const int subId = data[at + 1] | (data[at + 2] << 8);
        std::size_t length = static_cast<std::size_t>(data[at + 3] | (data[at + 4] << 8));
        at += 5;
        length = std::min(length, size - at);
        deliver(controller, mainId, subId, std::vector<std::uint8_t>(data + at, data + at + length));
        at += length;
    }
    runDelayedSteps();
    return 0;
}
