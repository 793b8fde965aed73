#include "ddz/LordMessageController.h"

#include "core/ZTLog.h"

namespace ddz {

namespace {
constexpr const char* kTag = "ddz::LordMessageController";
} // namespace

LordMessageController* LordMessageController::instance()
{
    static LordMessageController* s_instance = new LordMessageController();
    return s_instance;
}

LordMessageController::LordMessageController()
{
    ZTInfo(kTag, "%s", " LordMessageController() ");
}

bool LordMessageController::isInRoomPlaying() const
{
    return m_pPlayScene != nullptr || m_pTableScene != nullptr;
}

int LordMessageController::handleMessage(int mainId, int subId, const void* /*data*/, std::uint16_t length)
{
    ZTInfo(kTag, "handleMessage, main=%d, sub=%d, len=%u", mainId, subId, static_cast<unsigned>(length));
    return 1;
}

} // namespace ddz
