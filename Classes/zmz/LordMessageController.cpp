#include "zmz/LordMessageController.h"

namespace zmz {

namespace {
constexpr const char* kTag = "zmz::LordMessageController";
} // namespace

LordMessageController* LordMessageController::instance()
{
    static LordMessageController* s_instance = new LordMessageController();
    return s_instance;
}

LordMessageController::LordMessageController() : ReplayControllerSeam(kTag, "LordMessageController", kKindID) {}

int LordMessageController::handleGameAck(int subId, const std::uint8_t* /*data*/, std::uint16_t size)
{
    return replayStep("handleGameAck", subId, size);
}

} // namespace zmz
