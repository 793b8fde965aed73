#include "ddz/LordMessageController.h"

namespace ddz {

namespace {
constexpr const char* kTag = "ddz::LordMessageController";
} // namespace

LordMessageController* LordMessageController::instance()
{
    static LordMessageController* s_instance = new LordMessageController();
    return s_instance;
}

LordMessageController::LordMessageController() : GameControllerSeam(kTag, "LordMessageController") {}

} // namespace ddz
