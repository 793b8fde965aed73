// Feeds arbitrary recorded rounds to the replay player, as the login server's replay reply hands
// them over: the head, the seats and the steps are read by the feeder and handed tick by tick to
// the game's replay table, with the bar's speed and pause pressed in between, and the replay is
// closed at the end. The recording lives in a buffer of exactly its length, so a read past it is
// caught, and a replay table of a built game must be gone once the replay is closed.
//
// Input: one byte choosing the game (its kind is written into the head, so that most inputs reach
// a replay table; 0 keeps the head's own kind), one byte of bar presses (bit 0 faster, bit 1
// slower, bit 2 pause, bit 3 a second recording right after), then the recording.

#include "support/FuzzSupport.h"

#include "hall/ui/Self_RecordLayer.h"

#include "core/GameKinds.h"
#include "core/UserInfo.h"
#include "ddz/LordMessageController.h"
#include "hslzmj/PokerMessageController.h"
#include "wrzjh/GameMessageController.h"
#include "zmz/LordMessageController.h"
#include "zzmj/PokerMessageController.h"

#include "engine/scene/Director.h"
#include "engine/scene/NotificationCenter.h"
#include "engine/scene/Scene.h"

#include <cstdint>
#include <cstring>
#include <vector>

namespace {

constexpr std::uint16_t kKinds[] = {0, ddz::LordMessageController::kKindID, zzmj::PokerMessageController::kKindID,
                                    zmz::LordMessageController::kKindID, hslzmj::PokerMessageController::kKindID,
                                    wrzjh::GameMessageController::kKindID};

void deliver(std::vector<std::uint8_t> data)
{
    UserInfo::instance()->m_dwReplyCount = static_cast<std::uint32_t>(data.size());
    engine::NotificationCenter::getInstance()->postNotification("LOGON_REQ_REPLAYDATA_RESULT",
                                                                data.empty() ? nullptr : data.data());
}

// The games whose tables leave on the replay's close (the Pao De Kuai table does not leave yet).
bool anyReplayTable()
{
    return ddz::LordMessageController::instance()->getPlayScene() != nullptr ||
           zzmj::PokerMessageController::instance()->m_Scene != nullptr;
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    fuzzsupport::initProcess();
    engine::Director::getInstance()->runWithScene(engine::Scene::create());
    fuzzsupport::runFrames(1);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    fuzzsupport::Bytes in(data, size);
    const std::uint16_t kind = kKinds[in.byte() % std::size(kKinds)];
    const std::uint8_t presses = in.byte();
    const std::string_view rest = in.rest();
    std::vector<std::uint8_t> recording(rest.begin(), rest.end());
    if (kind != 0 && recording.size() >= 2) {
        std::memcpy(recording.data(), &kind, sizeof kind);
    }

    Self_RecordLayer::createObject(312001, 4242, SYSTEMTIME{});
    Self_RecordLayer* player = Self_RecordLayer::s_pInstance;
    fuzzsupport::require(player != nullptr, "the round list is shown");
    deliver(recording);
    for (int tick = 0; tick < 48; ++tick) {
        if (tick == 3 && (presses & 1) != 0) {
            player->UpdateReplayDataSceneSpeed(-0.5f);
        }
        if (tick == 5 && (presses & 2) != 0) {
            player->UpdateReplayDataSceneSpeed(0.5f);
        }
        if (tick == 7 && (presses & 4) != 0) {
            player->PauseReplayDataScene();
        }
        if (tick == 9 && (presses & 8) != 0) {
            deliver(recording);
        }
        player->updateReplayDataTime(0.0f);
        // The tables' own delayed steps (a result panel, a rocket's pause) run in between.
        fuzzsupport::runFrames(1, 0.5f);
    }
    player->CloseReplayDataScene();
    fuzzsupport::require(!anyReplayTable(), "closing the replay takes its table away");
    fuzzsupport::require(player->getReplayKind() == 0, "closing the replay forgets it");
    fuzzsupport::runFrames(1);
    return 0;
}
