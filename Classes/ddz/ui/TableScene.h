#pragma once
// The table list of an ordinary Dou Dizhu room: every table with its three chairs and the players
// seated on them. The message controller makes it after the room login when the player chooses
// the table, and keeps it current from the room's table-status and user messages.

#include "core/RoomRecords.h"
#include "core/SceneBase.h"

#include <cstdint>
#include <string>

namespace ddz {

class LordData;

class TableScene : public SceneBase {
public:
    static TableScene* create();

    void bindData(LordData* data);
    void initView() override;
    void setTableStatus(std::uint16_t table, bool playing, bool locked);
    void onMoblieUserStatusChange(CMD_GR_UserStatus* status, std::uint16_t faceId, const std::string& nickname);
    // Whether the user sits at one of the listed tables.
    bool getPlayIsSitDown(std::uint32_t userId);
    void removeSelfFromTable();

protected:
    TableScene() = default;
    ~TableScene() override = default;

private:
    LordData* m_pLordData = nullptr;
};

} // namespace ddz
