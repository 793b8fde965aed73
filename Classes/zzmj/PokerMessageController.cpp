#include "zzmj/PokerMessageController.h"

#include "core/ZTLog.h"

namespace zzmj {

namespace {
constexpr const char* kTag = "zzmj::PokerMessageController";
} // namespace

PokerMessageController* PokerMessageController::instance()
{
    static PokerMessageController* s_instance = new PokerMessageController();
    return s_instance;
}

PokerMessageController::PokerMessageController()
{
    ZTInfo(kTag, "%s", " PokerMessageController() ");
}

bool PokerMessageController::isInRoomPlaying() const
{
    return m_pPlayScene != nullptr || m_pTableScene != nullptr;
}

int PokerMessageController::handleMessage(int mainId, int subId, const void* /*data*/, std::uint16_t length)
{
    ZTInfo(kTag, "handleMessage, main=%d, sub=%d, len=%u", mainId, subId, static_cast<unsigned>(length));
    return 1;
}

} // namespace zzmj
