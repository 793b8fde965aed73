#include "zmz/LordMessageController.h"

#include "core/ZTLog.h"

namespace zmz {

namespace {
constexpr const char* kTag = "zmz::LordMessageController";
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

void LordMessageController::InitReplayDataByScene(engine::Node* parent, std::uint16_t kind, std::uint32_t tableNumber,
                                  std::uint32_t /*openerUserID*/, std::uint16_t gameCount,
                                  std::uint16_t /*currentGame*/, int playerCount,
                                  const std::vector<CMD_C_ReplayTableInfo*>& /*players*/)
{
    if (parent == nullptr || kind != kKindID || m_pPlayScene != nullptr) {
        return;
    }
    ZTInfo(kTag, "InitReplayDataByScene, table=%u, games=%u, players=%d", static_cast<unsigned>(tableNumber),
           static_cast<unsigned>(gameCount), playerCount);
}

int LordMessageController::handleGameAck(int subId, const std::uint8_t* /*data*/, std::uint16_t size)
{
    ZTInfo(kTag, "handleGameAck, sub=%d, size=%u, chair=%u", subId, static_cast<unsigned>(size),
           static_cast<unsigned>(m_wReplayChair));
    return 1;
}

void LordMessageController::clearMainScene(bool flag)
{
    ZTInfo(kTag, "clearMainScene, flag=%d", static_cast<int>(flag));
}

} // namespace zmz
