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
    {ROOM_LOGIN_SUCCESS.mainId, ROOM_LOGIN_SUCCESS.subId},
    {ROOM_LOGIN_FAILURE.mainId, ROOM_LOGIN_FAILURE.subId},
    {ROOM_LOGIN_FINISH.mainId, ROOM_LOGIN_FINISH.subId},
    {ROOM_UPDATE_NOTIFY.mainId, ROOM_UPDATE_NOTIFY.subId},
    {ROOM_CONFIG_LIST.mainId, ROOM_CONFIG_LIST.subId},
    {ROOM_CONFIG_SERVER.mainId, ROOM_CONFIG_SERVER.subId},
    {ROOM_CONFIG_PROPERTY.mainId, ROOM_CONFIG_PROPERTY.subId},
    {ROOM_CONFIG_FINISH.mainId, ROOM_CONFIG_FINISH.subId},
    {ROOM_CONFIG_CELL.mainId, ROOM_CONFIG_CELL.subId},
    {ROOM_WAIT_DISTRIBUTE.mainId, ROOM_WAIT_DISTRIBUTE.subId},
    {ROOM_USER_ENTER.mainId, ROOM_USER_ENTER.subId},
    {ROOM_USER_SCORE.mainId, ROOM_USER_SCORE.subId},
    {ROOM_USER_STATUS.mainId, ROOM_USER_STATUS.subId},
    {ROOM_USER_REQ_FAILURE.mainId, ROOM_USER_REQ_FAILURE.subId},
    {ROOM_MOBILE_USER_STATUS.mainId, ROOM_MOBILE_USER_STATUS.subId},
    {ROOM_CREATE_TABLE_FAILURE.mainId, ROOM_CREATE_TABLE_FAILURE.subId},
    {ROOM_INSERT_TABLE_FAILURE.mainId, ROOM_INSERT_TABLE_FAILURE.subId},
    {ROOM_OPEN_TABLE_COUNT.mainId, ROOM_OPEN_TABLE_COUNT.subId},
    {ROOM_UPDATE_SCORE.mainId, ROOM_UPDATE_SCORE.subId},
    {ROOM_DISMISS_ASK.mainId, ROOM_DISMISS_ASK.subId},
    {ROOM_DISMISS_ASK_RESPOND.mainId, ROOM_DISMISS_ASK_RESPOND.subId},
    {ROOM_NEW_TABLE_INFO.mainId, ROOM_NEW_TABLE_INFO.subId},
    {ROOM_NEW_TABLE_OFF.mainId, ROOM_NEW_TABLE_OFF.subId},
    {ROOM_USER_HEARTBEAT_ACK.mainId, ROOM_USER_HEARTBEAT_ACK.subId},
    {ROOM_TABLE_STATUS_ALL.mainId, ROOM_TABLE_STATUS_ALL.subId},
    {ROOM_TABLE_STATUS_ONE.mainId, ROOM_TABLE_STATUS_ONE.subId},
    {ROOM_LOOKON_CONFIG.mainId, ROOM_LOOKON_CONFIG.subId},
    {ROOM_GAME_STATUS.mainId, ROOM_GAME_STATUS.subId},
    {ROOM_GAME_SCENE.mainId, ROOM_GAME_SCENE.subId},
    {ROOM_SYSTEM_MESSAGE.mainId, ROOM_SYSTEM_MESSAGE.subId},
    {ROOM_USER_CHAT.mainId, ROOM_USER_CHAT.subId},
    {ROOM_USER_EXPRESSION.mainId, ROOM_USER_EXPRESSION.subId},
    {ROOM_CHAT_OF_SOUND.mainId, ROOM_CHAT_OF_SOUND.subId},
    {ROOM_DISMISS_OK.mainId, ROOM_DISMISS_OK.subId},
};

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    fuzzsupport::initProcess();
    MainController::getInstance();
    engine::Director::getInstance()->runWithScene(engine::Scene::create());
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    fuzzsupport::Bytes in(data, size);
    DataManager::getInstance()->m_nCurrentKindID = kKinds[in.byte() % (sizeof kKinds / sizeof kKinds[0])];
    fuzzsupport::deliverAll(in, SendMsg::kGameSlot, kReplies, sizeof kReplies / sizeof kReplies[0]);
    fuzzsupport::runFrames(2);
    return 0;
}
