#include "zzmj/PokerMessageController.h"

namespace zzmj {

namespace {
constexpr const char* kTag = "zzmj::PokerMessageController";
} // namespace

PokerMessageController* PokerMessageController::instance()
{
    static PokerMessageController* s_instance = new PokerMessageController();
    return s_instance;
}

PokerMessageController::PokerMessageController() : GameControllerSeam(kTag, "PokerMessageController") {}

} // namespace zzmj
