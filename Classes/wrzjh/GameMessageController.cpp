#include "wrzjh/GameMessageController.h"

namespace wrzjh {

namespace {
constexpr const char* kTag = "wrzjh::GameMessageController";
} // namespace

GameMessageController* GameMessageController::instance()
{
    static GameMessageController* s_instance = new GameMessageController();
    return s_instance;
}

GameMessageController::GameMessageController() : GameControllerSeam(kTag, "GameMessageController") {}

} // namespace wrzjh
