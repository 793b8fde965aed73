#pragma once
// The table list drawn as rows (the mahjong tables and Zha Jin Hua): one row per table with its
// number, the game's figures (cell or minimum score), the sitters out of the seats, a lock mark
// and an enter button; back, quick enter, a new table with a password, and the password a locked
// table asks for. A game gives its look and its password dialog; the model and the taps are here.

#include "table/TableList.h"

#include "core/RoomRecords.h"
#include "core/SceneBase.h"

#include "engine/ui/ScrollView.h"

#include <vector>

namespace table {

// A number of a row beside the table's own and its sitters, placed from the row's line.
struct RowFigure {
    std::string text;
    engine::Vec2 at;
    bool visible = true;
};

// Where the parts of a row lie, from its line.
struct RowPlaces {
    engine::Vec2 number, count, slash, seats, lock, enter, divider;
};

struct TableRowsLook {
    // table_bg, btn_back_*, btn_quick_enter_*, btn_newroom_*, btn_enter_*, table_number,
    // xiegang (the slash between sitters and seats), lock and line_fenge (the divider).
    std::string folder;
    int seats = 4;
    engine::Size digit{28, 33};
    // The back, quick enter and new table buttons.
    engine::Vec2 backAt, quickAt, newAt;
    // The scrolling list: the view's size and place, the width of its content.
    engine::Size viewSize;
    engine::Vec2 viewAt;
    float contentWidth = 0;
    // The content is rowHeight a table, never less than minContent; row k's line lies at
    // firstDrop + k rowStep under its top.
    float rowHeight = 93, minContent = 542, firstDrop = 70, rowStep = 90;
    RowPlaces at;
    float enterScale = 1;
    std::vector<RowFigure> figures;
    // Enter buttons above this tag answer no tap; every one answers when it is negative.
    int lastEnterTag = -1;
};

// The look both mahjong tables share (their one set of pictures), with the room's cell score
// shown and its minimum score kept hidden in each row.
TableRowsLook mahjongRowsLook(long long cellScore = 0, long long minScore = 0);
// The mahjong password dialog: mode 1 (a new table) shows no title.
PasswordLook mahjongPasswordLook();

// A game's password dialog of the list, by its look.
template <PasswordLook (*Look)()> struct PasswordDialog {
    static PasswordEntry* create(PasswordListener* listener) { return PasswordEntry::create(Look(), listener); }
};

class TableRowsScene : public SceneBase, public PasswordListener, public TableListViews {
public:
    static constexpr int kBackgroundTag = 1;
    static constexpr int kBackTag = 2;
    static constexpr int kQuickTag = 3;
    static constexpr int kNewTableTag = 4;
    // Row widgets of table t: the sitters 6 + 3t, the lock mark 7 + 3t and the enter button
    // 8 + 3t; the model caps the tables, so they stay apart.
    static constexpr int kPlayersTag = 6;
    static constexpr int kLockTag = 7;
    static constexpr int kEnterTag = 8;

    static float contentHeight(const TableRowsLook& look, int tables);
    // The line of row k in a list whose content is no shorter than its view.
    static float rowY(const TableRowsLook& look, int tables, int row);

    // Stores the table's flags and shows its lock mark exactly when locked.
    virtual void setTableStatus(std::uint16_t table, bool playing, bool locked);
    // A touch that ended on an enter button: the full table's refusal, the locked table's
    // password, or the table's lowest free chair.
    void onEnterButton(int tag);
    void onQuickEnter();
    void onNewTable();
    void ExecSitDownOperate(std::string password) override;

protected:
    // `goneText` is logged when the list goes.
    explicit TableRowsScene(const char* goneText);
    ~TableRowsScene() override;

    // A new list, initialised and autoreleased; null when its init fails.
    static TableRowsScene* autoreleased(TableRowsScene* scene);

    // The screen for `tables` tables, once; `password` is the game's dialog, shown over the list.
    void buildRows(const TableRowsLook& look, std::uint16_t tables, PasswordEntry* password);
    // A user of the room entered, sat down, stood up or left: the row's sitters follow.
    void showUserStatus(const CMD_GR_UserStatus& status);

private:
    void showCount(int table);

    int m_lastEnterTag = -1;
    const char* m_goneText;
};

} // namespace table
