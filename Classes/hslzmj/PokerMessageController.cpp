#include "hslzmj/PokerMessageController.h"

namespace hslzmj {

namespace {
constexpr const char* kTag = "hslzmj::PokerMessageController";
} // namespace

PokerMessageController* PokerMessageController::instance()
{
    static PokerMessageController* s_instance = new PokerMessageController();
    return s_instance;
}

PokerMessageController::PokerMessageController() : ReplayControllerSeam(kTag, "PokerMessageController", kKindID) {}

int PokerMessageController::handleSparrowGameAck(int subId, const std::uint8_t* /*data*/, std::uint16_t size)
{
    return replayStep("handleSparrowGameAck", subId, size);
}

} // namespace hslzmj
