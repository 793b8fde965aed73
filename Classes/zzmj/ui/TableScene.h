#pragma once
// The table list of an ordinary Hua Shui mahjong room: one row per table with its number, the
// room's cell score, the sitters out of four, a lock for a table with a password and an enter
// button, over the table kit's list model. The controller pushes it when the room login
// finishes outside a private table and keeps its lock icons current.

#include "zzmj/ui/InputPassword.h"

#include "core/RoomRecords.h"

#include <string>

namespace zzmj {

class PokerData;

class TableScene : public table::TableRowsScene {
public:
    static constexpr int kNewRoomTag = kNewTableTag;
    static constexpr int kCountTag = kPlayersTag;   // + 3 table
    // Enter buttons answer for the first 60 tables only.
    static constexpr int kLastEnterTag = 185;
    static constexpr int kSeats = 4;

    static TableScene* create();

    // Remembers the game state; called before the list is shown.
    virtual void bindData(PokerData* data);
    void initView() override;
    void onMoblieUserStatusChange(CMD_GR_UserStatus* status);
    void onBackPressed() override;
    void onNewRoom() { onNewTable(); }

    // Content height of the list and the height of a row in it.
    static float contentHeight(int tables);
    static float rowY(int tables, int table);

protected:
    TableScene() : TableRowsScene("  ~PokerScene()  ") {}

private:
    PokerData* m_pData = nullptr;
};

} // namespace zzmj
