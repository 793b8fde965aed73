/*
 * Logs the data messages and replay steps handed to a game's controller and reports each of them
 * as taken without reading its payload. Both classes write under the tag given to the base
 * constructor, which keeps only the pointer, so the tag text must outlive the controller.
 */
#include "core/GameControllerSeam.h"

#include "core/ZTLog.h"

GameControllerSeam::GameControllerSeam(const char* tag, const char* className) : m_tag(tag)
{
    ZTInfo(m_tag, " %s() ", className);
}

bool GameControllerSeam::isInRoomPlaying() const
{
    return m_pPlayScene != nullptr || m_pTableScene != nullptr;
}

int GameControllerSeam::handleMessage(int mainId, int subId, const void* /*data*/, std::uint16_t length)
{
    ZTInfo(m_tag, "handleMessage, main=%d, sub=%d, len=%u", mainId, subId, static_cast<unsigned>(length));
    return 1;
}

ReplayControllerSeam::ReplayControllerSeam(const char* tag, const char* className, std::int32_t kindId)
    : GameControllerSeam(tag, className), m_kindId(kindId)
{
}

void ReplayControllerSeam::InitReplayDataByScene(engine::Node* parent, std::uint16_t kind, std::uint32_t tableNumber,
                                                 std::uint32_t /*openerUserID*/, std::uint16_t gameCount,
                                                 std::uint16_t /*currentGame*/, int playerCount,
                                                 const std::vector<CMD_C_ReplayTableInfo*>& /*players*/)
{
    // A repeated call while a play scene is held, or one for another kind, does nothing and logs
    // nothing.
    if (parent == nullptr || kind != m_kindId || m_pPlayScene != nullptr) {
        return;
    }
    ZTInfo(logTag(), "InitReplayDataByScene, table=%u, games=%u, players=%d", static_cast<unsigned>(tableNumber),
           static_cast<unsigned>(gameCount), playerCount);
}

void ReplayControllerSeam::clearMainScene(bool flag)
{
    ZTInfo(logTag(), "clearMainScene, flag=%d", static_cast<int>(flag));
}

int ReplayControllerSeam::replayStep(const char* handler, int subId, std::uint16_t size)
{
    ZTInfo(logTag(), "%s, sub=%d, size=%u, chair=%u", handler, subId, static_cast<unsigned>(size),
           static_cast<unsigned>(m_wReplayChair));
    // Must not be 0: the replay player would then read the next step at once instead of waiting
    // for its tick.
    return 1;
}
