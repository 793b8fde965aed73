#pragma once
// The table list of an ordinary Pao De Kuai room: every table as a picture with three chairs, the
// players seated on them with their heads and nicknames, the tables' multiples, quick entry, the
// password of a locked table (or of a new one) and the base-score dialog. The message controller
// makes it after the room login, keeps it current from the room's table-status and user messages
// and pushes the table over it once the player sits down.

#include "table/TableListScene.h"
#include "zmz/ui/InputPassword.h"

#include "core/RoomRecords.h"
#include "zmz/LordData.h"

#include <cstdint>
#include <string>

namespace engine::ui {
class Layout;
class ScrollView;
} // namespace engine::ui

namespace zmz {

class TableScene : public table::TableListScene {
public:
    static constexpr int kTableTag = 6;       // + table
    static constexpr int kHeadTag = 3000;     // + 3 table + chair
    static constexpr int kNameTag = 4000;
    static constexpr int kMultipleTag = 5000; // + table
    static constexpr int kBottomScoreTag = 1000;
    static constexpr float kSitDelay = 0.1f;

    static TableScene* create();

    virtual void bindData(LordData* data) { m_LordData = data; }
    void initView() override;
    virtual void onMoblieUserStatusChange(CMD_GR_UserStatus* status, std::uint16_t faceID, std::string nickname);
    virtual void setTableStatus(std::uint16_t table, bool playing, bool locked, std::int64_t multiple);
    void onEnter() override;
    void onExit() override;

    // The column of the head sheet for a chair and face.
    static int headColumn(int chair, std::uint16_t faceID) { return figureColumn(chair, faceID); }

protected:
    TableScene();
    ~TableScene() override;
    void showUserStatus(CMD_GR_UserStatus* status, std::uint16_t faceID, const std::string& nickname) override
    {
        onMoblieUserStatusChange(status, faceID, nickname);
    }
    // The sit-down request 0.1 s later.
    void sitAt(std::uint16_t table, std::uint16_t chair) override;
    void leaveRoom() override;

private:
    void sendSitDownMsg();
    void notifyBottomScore(const void* object);

    LordData* m_LordData = nullptr;
    std::uint16_t m_wSitTable = 0xFFFF;
    std::uint16_t m_wSitChair = 0xFFFF;
};

} // namespace zmz
