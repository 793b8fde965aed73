#pragma once
// The Pao De Kuai game's end of the game-server connection (kind 151). The main controller hands it
// every data message of slot 1 while 151 is the current kind, and asks it after a loss of the
// game connection whether a table is open.
//
// For now it only logs what it receives and holds no scene: the game's own table and table-list
// scenes take the two scene fields over when they exist.

#include "engine/base/Ref.h"
#include "engine/scene/Node.h"

#include "core/RoomRecords.h"

#include <vector>

#include <cstdint>

namespace zmz {

class LordMessageController : public engine::Ref {
public:
    static constexpr std::int32_t kKindID = 151;

    // Created on the first call; never fails.
    static LordMessageController* instance();

    // True while the controller holds a play scene or a table-list scene.
    bool isInRoomPlaying() const;

    // One game-server message by main command. Returns 1 when it was taken (also when only
    // logged), 0 when its payload size did not fit.
    int handleMessage(int mainId, int subId, const void* data, std::uint16_t length);

    // Sets up a recorded table under the replay player's parent node. Acts only with a parent,
    // kind 151 and no play scene yet.
    void InitReplayDataByScene(engine::Node* parent, std::uint16_t kind, std::uint32_t tableNumber,
                               std::uint32_t openerUserID, std::uint16_t gameCount, std::uint16_t currentGame,
                               int playerCount, const std::vector<CMD_C_ReplayTableInfo*>& players);
    // The game's main-200 handler, also fed by the replay player one step at a time. Returns 1 when
    // the step waits for the next tick, 0 when the replay should read on at once.
    int handleGameAck(int subId, const std::uint8_t* data, std::uint16_t size);
    // Leaves the table scene; true when the replay player closes its replay.
    void clearMainScene(bool flag);

    // Chair of the replay step being fed; the replay player writes it before each step.
    std::uint16_t m_wReplayChair = 0;

    // The table scene and the table-list scene while they are shown.
    engine::Node* m_pPlayScene = nullptr;
    engine::Node* m_pTableScene = nullptr;

private:
    LordMessageController();
    ~LordMessageController() override = default;
};

} // namespace zmz
