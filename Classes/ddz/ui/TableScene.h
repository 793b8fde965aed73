#pragma once
// The table list of an ordinary Dou Dizhu room: every table with its three chairs and the players
// seated on them. The message controller makes it after the room login when the player chooses
// the table, and keeps it current from the room's table-status and user messages.

#include "table/TableListScene.h"

#include "core/RoomRecords.h"

#include <cstdint>
#include <string>

namespace engine::ui {
class Layout;
class ScrollView;
} // namespace engine::ui

namespace ddz {

class LordData;

class TableScene : public table::TableListScene {
public:
    static constexpr int kTileTag = 6;      // + table
    static constexpr int kFigureTag = 3000; // + 3 table + chair
    static constexpr int kNameTag = 4000;

    static TableScene* create();

    void bindData(LordData* data);
    void initView() override;
    void setTableStatus(std::uint16_t table, bool playing, bool locked);
    void onMoblieUserStatusChange(CMD_GR_UserStatus* status, std::uint16_t faceId, const std::string& nickname);

    // The frame of the figure strip for a chair and face.
    static int figureFrame(int chair, std::uint16_t faceId) { return figureColumn(chair, faceId); }

protected:
    TableScene();
    ~TableScene() override = default;
    void showUserStatus(CMD_GR_UserStatus* status, std::uint16_t faceId, const std::string& nickname) override
    {
        onMoblieUserStatusChange(status, faceId, nickname);
    }
    void sitAt(std::uint16_t table, std::uint16_t chair) override;
    void leaveRoom() override;
    void quickEnterDone() override;

private:
    LordData* m_pLordData = nullptr;
};

} // namespace ddz
