#pragma once
// The Zha Jin Hua game's end of the game-server connection (kind 5). The main controller hands it
// every data message of slot 1 while 5 is the current kind, and asks it after a loss of the
// game connection whether a table is open.
//
// For now it only logs what it receives and holds no scene: the game's own table and table-list
// scenes take the two scene fields over when they exist.

#include "core/GameControllerSeam.h"

#include "engine/base/Ref.h"
#include "engine/scene/Node.h"

#include <cstdint>

namespace wrzjh {

class GameMessageController : public GameControllerSeam {
public:
    static constexpr std::int32_t kKindID = 5;

    // Created on the first call; never fails.
    static GameMessageController* instance();

private:
    GameMessageController();
    ~GameMessageController() override = default;
};

} // namespace wrzjh
