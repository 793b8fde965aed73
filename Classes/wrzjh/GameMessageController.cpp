#include "wrzjh/GameMessageController.h"

#include "core/ZTLog.h"

namespace wrzjh {

namespace {
constexpr const char* kTag = "wrzjh::GameMessageController";
} // namespace

GameMessageController* GameMessageController::instance()
{
    static GameMessageController* s_instance = new GameMessageController();
    return s_instance;
}

GameMessageController::GameMessageController()
{
    ZTInfo(kTag, "%s", " GameMessageController() ");
}

bool GameMessageController::isInRoomPlaying() const
{
    return m_pPlayScene != nullptr || m_pTableScene != nullptr;
}

int GameMessageController::handleMessage(int mainId, int subId, const void* /*data*/, std::uint16_t length)
{
    ZTInfo(kTag, "handleMessage, main=%d, sub=%d, len=%u", mainId, subId, static_cast<unsigned>(length));
    return 1;
}

} // namespace wrzjh
