#pragma once
// The Zha Jin Hua table list of an ordinary room: one row per table (number, the room's minimum
// score, players seated out of five, a lock mark, an enter button). Enter sits down at the
// table's first free chair, quick enter at the first table with room, the new-table button opens
// a table with a password, and a locked table asks for its password. Back leaves the room. The
// message controller keeps it current from the room's users and table states.

#include "table/TableRows.h"

#include "core/RoomRecords.h"

#include <string>

namespace wrzjh {

class GameData;

class TableScene : public table::TableRowsScene {
public:
    // Enter buttons above this tag answer no tap (the first 60 tables).
    static constexpr int kLastEnterTag = 185;
    static constexpr float kRowHeight = 60;
    static constexpr float kMinContentHeight = 362;

    static TableScene* create();

    virtual void bindData(GameData* data);
    void initView() override;
    void onBackPressed() override;
    // A user of the room entered, sat down, stood up or left.
    virtual void onMoblieUserStatusChange(const CMD_GR_UserStatus& status);

    void onTouch(int tag) { onEnterButton(tag); }

    static float contentHeight(int tables);

protected:
    TableScene() : TableRowsScene("  ~GameScene()  ") {}

    GameData* m_pGameData = nullptr;
};

} // namespace wrzjh
