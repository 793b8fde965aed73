// Game-server replies through the main controller, for every game kind the client routes (and
// one it does not know): the room's login, configuration, user, status and frame messages and
// the game's own, handed to the controller of the kind being played.

#include "support/FuzzSupport.h"

#include "core/DataManager.h"
#include "core/MainController.h"
#include "core/RoomRecords.h"
#include "core/SendMsg.h"

#include "ddz/LordMessageController.h"
#include "hslzmj/PokerMessageController.h"
#include "wrzjh/GameMessageController.h"
#include "zmz/LordMessageController.h"
#include "zzmj/PokerMessageController.h"

#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"

namespace {

constexpr std::int32_t kKinds[] = {
    wrzjh::GameMessageController::kKindID, zmz::LordMessageController::kKindID,
    ddz::LordMessageController::kKindID,   zzmj::PokerMessageController::kKindID,
    hslzmj::PokerMessageController::kKindID, 0,
};

constexpr fuzzsupport::Command kReplies[] = {
    ROOM_LOGIN_SUCCESS,
    ROOM_LOGIN_FAILURE,
    ROOM_LOGIN_FINISH,
    ROOM_UPDATE_NOTIFY,
    ROOM_CONFIG_LIST,
    ROOM_CONFIG_SERVER,
    ROOM_CONFIG_PROPERTY,
    ROOM_CONFIG_FINISH,
    ROOM_CONFIG_CELL,
    ROOM_WAIT_DISTRIBUTE,
    ROOM_USER_ENTER,
    ROOM_USER_SCORE,
    ROOM_USER_STATUS,
    ROOM_USER_REQ_FAILURE,
    ROOM_MOBILE_USER_STATUS,
    ROOM_CREATE_TABLE_FAILURE,
    ROOM_INSERT_TABLE_FAILURE,
    ROOM_OPEN_TABLE_COUNT,
    ROOM_UPDATE_SCORE,
    ROOM_DISMISS_ASK,
    ROOM_DISMISS_ASK_RESPOND,
    ROOM_NEW_TABLE_INFO,
    ROOM_NEW_TABLE_OFF,
    ROOM_USER_HEARTBEAT_ACK,
    ROOM_TABLE_STATUS_ALL,
    ROOM_TABLE_STATUS_ONE,
    ROOM_LOOKON_CONFIG,
    ROOM_GAME_STATUS,
    ROOM_GAME_SCENE,
    ROOM_SYSTEM_MESSAGE,
    ROOM_USER_CHAT,
    ROOM_USER_EXPRESSION,
    ROOM_CHAT_OF_SOUND,
    ROOM_DISMISS_OK,
};

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    fuzzsupport::initProcess();
    MainController::getInstance();
    engine::Director::getInstance()->runWithScene(engine::Scene::create());
    return 0;
}

namespace {

// Leaves a game's room as the player's back button does, which takes its scenes away.
template <class Controller>
void leave(Controller* controller)
{
    if (controller->isInRoomPlaying()) {
        controller->onQuitGame();
        controller->onTableSceneQuit();
    }
}

// What one input leaves behind must not pile up over a run: a login finish pushes a game's table
// list or table, which stays on the scene stack until the room is left, and the received voice
// clips (their queue entries and files) wait for a player that never runs here.
void resetRoom()
{
    ddz::LordMessageController* ddz = ddz::LordMessageController::instance();
    if (ddz->isInRoomPlaying()) {
        ddz->onQuitGame(true);
        ddz->onTableSceneQuit();
    }
    leave(zmz::LordMessageController::instance());
    leave(zzmj::PokerMessageController::instance());
    leave(hslzmj::PokerMessageController::instance());
    leave(wrzjh::GameMessageController::instance());
    engine::Director* director = engine::Director::getInstance();
    director->popToRootScene();
    director->mainLoop(0.0f);
    DataManager::getInstance()->clearVoiceRecords();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    resetRoom();
    fuzzsupport::Bytes in(data, size);
    DataManager::getInstance()->m_nCurrentKindID = kKinds[in.byte() % (sizeof kKinds / sizeof kKinds[0])];
    fuzzsupport::deliverAll(in, SendMsg::kGameSlot, kReplies, sizeof kReplies / sizeof kReplies[0]);
    fuzzsupport::runFrames(2);
    return 0;
}
