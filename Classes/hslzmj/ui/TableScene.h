#pragma once
// The red-dragon-wild mahjong table list of an ordinary room: one row per table with its number,
// the room's cell score, the players seated out of four, a lock mark and an enter button; quick
// enter, a new table with a password, and the password a locked table asks for. The message
// controller pushes it after the room login and keeps the lock marks current.

#include "table/TableRows.h"

#include "core/RoomRecords.h"

#include <string>

namespace hslzmj {

class PokerData;

using InputPasswordListener = table::PasswordListener;

// The password dialog of the list: mode 1 a new table, mode 2 a locked one.
using InputPassword = table::PasswordDialog<table::mahjongPasswordLook>;

class TableScene : public table::TableRowsScene {
public:
    static constexpr int kSeats = 4;

    static TableScene* create();

    virtual void bindData(PokerData* data) { m_pData = data; }
    void initView() override;
    void onMoblieUserStatusChange(CMD_GR_UserStatus* status);
    void onBackPressed() override;

    // Content height of the list, and the y of row k in it, for n tables.
    static float contentHeight(int tables);
    static float rowY(int tables, int row);

protected:
    TableScene() : TableRowsScene("  ~PokerScene()  ") {}

    PokerData* m_pData = nullptr;
};

} // namespace hslzmj
