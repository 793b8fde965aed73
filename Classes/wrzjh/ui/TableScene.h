#pragma once
// The Zha Jin Hua table list of an ordinary room, as the message controller drives it. Its
// widgets come with the list itself; until then the operations the controller calls do nothing.

#include "core/RoomRecords.h"
#include "core/SceneBase.h"

namespace wrzjh {

class GameData;

class TableScene : public SceneBase {
public:
    static TableScene* create();

    virtual void bindData(GameData* data);
    // A user of the room entered, sat down, stood up or left.
    virtual void onMoblieUserStatusChange(const CMD_GR_UserStatus& status);

protected:
    TableScene() = default;
    ~TableScene() override = default;

    GameData* m_pGameData = nullptr;
};

} // namespace wrzjh
