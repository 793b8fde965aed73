#include "hslzmj/PokerMessageController.h"

#include "core/ZTLog.h"

namespace hslzmj {

namespace {
constexpr const char* kTag = "hslzmj::PokerMessageController";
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

void PokerMessageController::InitReplayDataByScene(engine::Node* parent, std::uint16_t kind, std::uint32_t tableNumber,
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

int PokerMessageController::handleSparrowGameAck(int subId, const std::uint8_t* /*data*/, std::uint16_t size)
{
    ZTInfo(kTag, "handleSparrowGameAck, sub=%d, size=%u, chair=%u", subId, static_cast<unsigned>(size),
           static_cast<unsigned>(m_wReplayChair));
    return 1;
}

void PokerMessageController::clearMainScene(bool flag)
{
    ZTInfo(kTag, "clearMainScene, flag=%d", static_cast<int>(flag));
}

} // namespace hslzmj
