#pragma once
// The red-dragon-wild mahjong game's end of the game-server connection (kind 801). The main controller hands it
// every data message of slot 1 while 801 is the current kind, and asks it after a loss of the
// game connection whether a table is open.
//
// For now it only logs what it receives and holds no scene: the game's own table and table-list
// scenes take the two scene fields over when they exist.

#include "core/GameControllerSeam.h"

#include "engine/base/Ref.h"
#include "engine/scene/Node.h"

#include "core/RoomRecords.h"

#include <vector>

#include <cstdint>

namespace hslzmj {

class PokerMessageController : public ReplayControllerSeam {
public:
    static constexpr std::int32_t kKindID = 801;

    // Created on the first call; never fails.
    static PokerMessageController* instance();

    // The game's main-200 handler, also fed by the replay player one step at a time. Returns 1 when
    // the step waits for the next tick, 0 when the replay should read on at once.
    int handleSparrowGameAck(int subId, const std::uint8_t* data, std::uint16_t size);

private:
    PokerMessageController();
    ~PokerMessageController() override = default;
};

} // namespace hslzmj
