#pragma once
// The Dou Dizhu game's end of the game-server connection (kind 200). The main controller hands it
// every data message of slot 1 while 200 is the current kind, and asks it after a loss of the
// game connection whether a table is open.
//
// For now it only logs what it receives and holds no scene: the game's own table and table-list
// scenes take the two scene fields over when they exist.

#include "engine/base/Ref.h"
#include "engine/scene/Node.h"

#include <cstdint>

namespace ddz {

class LordMessageController : public engine::Ref {
public:
    static constexpr std::int32_t kKindID = 200;

    // Created on the first call; never fails.
    static LordMessageController* instance();

    // True while the controller holds a play scene or a table-list scene.
    bool isInRoomPlaying() const;

    // One game-server message by main command. Returns 1 when it was taken (also when only
    // logged), 0 when its payload size did not fit.
    int handleMessage(int mainId, int subId, const void* data, std::uint16_t length);

    // The table scene and the table-list scene while they are shown.
    engine::Node* m_pPlayScene = nullptr;
    engine::Node* m_pTableScene = nullptr;

private:
    LordMessageController();
    ~LordMessageController() override = default;
};

} // namespace ddz
