// Login-server replies through the main controller, with the lobby and a choice of its dialogs
// on screen: every reply handler, the records it keeps, the notices it posts and the screens
// that observe them, drawn at the end (one input in four) as a player would see them.

#include "support/FuzzSupport.h"

#include "hall/ui/CardchargeLayer.h"
#include "hall/ui/CreateGameLayer.h"
#include "hall/ui/ExitLayer.h"
#include "hall/ui/HeadInfoLayer.h"
#include "hall/ui/InsertGameLayer.h"
#include "hall/ui/MainLayer.h"
#include "hall/ui/RuleLayer.h"
#include "hall/ui/SettingLayer.h"
#include "hall/ui/TiShiLayer.h"

#include "core/HallRecords.h"
#include "core/MainController.h"
#include "core/SendMsg.h"

#include "engine/platform/Renderer.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"

namespace {

constexpr fuzzsupport::Command kReplies[] = {
    HALL_LOGIN_SUCCESS,
    HALL_LOGIN_FAILURE,
    HALL_LIST_ROOMS,
    HALL_LIST_ROOM_CHAT,
    HALL_LIST_SERVER_INDEX,
    HALL_SERVER_LIST,
    HALL_SYSTEM_MESSAGES,
    HALL_SERVER_LIST_DONE,
    HALL_ONLINE_COUNTS,
    HALL_HEARTBEAT_ACK,
    HALL_FACE_UPDATE,
    HALL_BANK_INFO,
    HALL_BANK_SUCCESS,
    HALL_BANK_FAILURE,
    HALL_BILL_ITEM,
    HALL_RELIEF_SUCCESS,
    HALL_RELIEF_FAILURE,
    HALL_SHARE_PRIZE_RESULT,
    HALL_FACE_IMAGE,
    HALL_TABLE_RECORDS,
    HALL_TABLE_ROUNDS,
    HALL_REPLAY_DATA,
    HALL_TIPS,
    HALL_LOTTERY_CONFIG,
    HALL_LOTTERY_RESULT,
    HALL_LOTTERY_RECORD,
    HALL_OPEN_GAME_COUNT,
    HALL_SHARE_ADDRESS,
    HALL_ACTION_SUCCESS,
    HALL_ACTION_FAILURE,
};

using Opener = void (*)();
constexpr Opener kDialogs[] = {
    &SettingLayer::createObject,    &CreateGameLayer::createObject, &InsertGameLayer::createObject,
    &HeadInfoLayer::createObject,   &TiShiLayer::createObject,      &CardchargeLayer::createObject,
    &RuleLayer::createObject,       &ExitLayer::createObject,
};

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    fuzzsupport::initProcess();
    MainController::getInstance();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    fuzzsupport::Bytes in(data, size);
    // A fresh lobby for every input, with the dialogs the first byte names.
    engine::Director* director = engine::Director::getInstance();
    engine::Scene* lobby = MainLayer::createScene();
    if (director->getRunningScene() == nullptr) {
        director->runWithScene(lobby);
    } else {
        director->replaceScene(lobby);
    }
    fuzzsupport::runFrames(1);
    const std::uint8_t dialogs = in.byte();
    // Drawing the whole lobby dominates a run; one input in four is drawn.
    const bool draw = in.byte() % 4 == 0;
    for (std::size_t i = 0; i < sizeof kDialogs / sizeof kDialogs[0]; ++i) {
        if ((dialogs & (1u << i)) != 0) {
            kDialogs[i]();
        }
    }
    fuzzsupport::runFrames(1);
    fuzzsupport::deliverAll(in, SendMsg::kLoginSlot, kReplies, sizeof kReplies / sizeof kReplies[0]);
    fuzzsupport::runFrames(30);
    if (!draw) {
        return 0;
    }
    engine::RenderOptions options;
    options.pixelWidth = 160;
    options.pixelHeight = 100;
    const engine::Image drawn = engine::renderNodeTree(director->getRunningScene(), options);
    fuzzsupport::require(drawn.width() == options.pixelWidth, "the screen draws whatever the replies held");
    return 0;
}
