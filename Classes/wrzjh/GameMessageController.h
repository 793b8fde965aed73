#pragma once
// The Zha Jin Hua game's end of the game-server connection (kind 5). The main controller hands it
// every data message of slot 1 while 5 is the current kind, and asks it after a loss of the
// game connection whether a table is open.
//
// For now it only logs what it receives and holds no scene: the game's own table and table-list
// scenes take the two scene fields over when they exist.

#include "engine/base/Ref.h"
#include "engine/scene/Node.h"

#include <cstdint>

namespace wrzjh {

class GameMessageController : public engine::Ref {
public:
    static constexpr std::int32_t kKindID = 5;

    // Created on the first call; never fails.
    static GameMessageController* instance();

    // True while the controller holds a play scene or a table-list scene.
    bool isInRoomPlaying() const;

    // One game-server message by main command. Returns 1 when it was taken (also when only
    // logged), 0 when its payload size did not fit.
    int handleMessage(int mainId, int subId, const void* data, std::uint16_t length);

    // The table scene and the table-list scene while they are shown.
    engine::Node* m_pPlayScene = nullptr;
    engine::Node* m_pTableScene = nullptr;

private:
    GameMessageController();
    ~GameMessageController() override = default;
};

} // namespace wrzjh
