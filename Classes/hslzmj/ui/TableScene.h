#pragma once
// The red-dragon-wild mahjong table list of an ordinary room: one row per table with its number,
// the room's cell score, the players seated out of four, a lock mark and an enter button; quick
// enter, a new table with a password, and the password a locked table asks for. The message
// controller pushes it after the room login and keeps the lock marks current.

#include "table/TableList.h"

#include "core/RoomRecords.h"
#include "core/SceneBase.h"

#include <cstdint>
#include <string>

namespace engine::ui {
class Layout;
class ScrollView;
} // namespace engine::ui

namespace hslzmj {

class PokerData;

using InputPasswordListener = table::PasswordListener;

// The password dialog of the list: mode 1 a new table, mode 2 a locked one.
class InputPassword {
public:
    static table::PasswordEntry* create(InputPasswordListener* listener);
};

class TableScene : public SceneBase, public InputPasswordListener {
public:
    static constexpr int kBackgroundTag = 1;
    static constexpr int kBackTag = 2;
    static constexpr int kQuickTag = 3;
    static constexpr int kNewTableTag = 4;
    static constexpr int kPasswordTag = 5;
    // Row widgets of table t in the list: the player count 6 + 3t, the lock mark 7 + 3t and the
    // enter button 8 + 3t; the list holds at most the model's cap of tables, so they stay apart.
    static constexpr int kPlayersTag = 6;
    static constexpr int kLockTag = 7;
    static constexpr int kEnterTag = 8;
    static constexpr int kSeats = 4;

    static TableScene* create();

    virtual void bindData(PokerData* data) { m_pData = data; }
    void initView() override;
    virtual void setTableStatus(int t, bool playing, bool locked);
    void onMoblieUserStatusChange(CMD_GR_UserStatus* status);
    void ExecSitDownOperate(std::string password) override;

    // A touch that ended on an enter button.
    void onEnterButton(int tag);
    void onQuickEnter();
    void onNewTable();
    void onBackPressed() override;

    // Content height of the list, and the y of row k in it, for n tables.
    static float contentHeight(int tables);
    static float rowY(int tables, int row);

    const table::TableListModel& model() const { return m_model; }
    engine::ui::Layout* getRoot() const { return m_pRoot; }
    engine::ui::ScrollView* getList() const { return m_pList; }
    table::PasswordEntry* getPassword() const;
    std::uint16_t getSelected() const { return m_wSelectTable; }

protected:
    TableScene();
    ~TableScene() override;

    PokerData* m_pData = nullptr;

private:
    void showCount(int t);
    void sitAt(const table::tagTableInfo& info, const std::string* password);

    engine::ui::Layout* m_pRoot = nullptr;
    engine::ui::ScrollView* m_pList = nullptr;
    std::uint16_t m_wSelectTable = 0xFFFF;
    table::TableListModel m_model;
};

} // namespace hslzmj
