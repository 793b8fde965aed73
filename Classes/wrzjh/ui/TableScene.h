#pragma once
// The Zha Jin Hua table list of an ordinary room: one row per table (number, the room's minimum
// score, players seated out of five, a lock mark, an enter button). Enter sits down at the
// table's first free chair, quick enter at the first table with room, the new-table button opens
// a table with a password, and a locked table asks for its password. Back leaves the room. The
// message controller keeps it current from the room's users and table states.

#include "table/TableList.h"

#include "core/RoomRecords.h"
#include "core/SceneBase.h"

#include <cstdint>
#include <string>

namespace engine::ui {
class Layout;
class ScrollView;
} // namespace engine::ui

namespace wrzjh {

class GameData;

class TableScene : public SceneBase, public table::PasswordListener {
public:
    static constexpr int kBackgroundTag = 1;
    static constexpr int kBackTag = 2;
    static constexpr int kQuickTag = 3;
    static constexpr int kNewTableTag = 4;
    static constexpr int kPasswordTag = 5;
    static constexpr int kPlayersTag = 6;  // + 3 table; the lock mark 7 + 3 table, enter 8 + 3 table
    static constexpr int kLockTag = 7;
    static constexpr int kEnterTag = 8;
    // Enter buttons above this tag answer no tap (the first 60 tables).
    static constexpr int kLastEnterTag = 185;
    static constexpr float kRowHeight = 60;
    static constexpr float kMinContentHeight = 362;

    static TableScene* create();

    virtual void bindData(GameData* data);
    void initView() override;
    void onBackPressed() override;
    // Stores the table's flags and shows its lock mark exactly when locked.
    virtual void setTableStatus(std::uint16_t table, bool playing, bool locked);
    // A user of the room entered, sat down, stood up or left.
    virtual void onMoblieUserStatusChange(const CMD_GR_UserStatus& status);
    void ExecSitDownOperate(std::string password) override;

    void onTouch(int tag);
    void onQuickEnter();
    void onNewTable();

    static float contentHeight(int tables);
    const table::TableListModel& model() const { return m_model; }
    engine::ui::Layout* getRoot() const { return m_pRoot; }
    engine::ui::ScrollView* getList() const { return m_pTableView; }
    table::PasswordEntry* getPassword() const;
    std::uint16_t getSelected() const { return m_wSelectTable; }

protected:
    TableScene();
    ~TableScene() override;

    GameData* m_pGameData = nullptr;

private:
    void sitAtFirstFree(std::uint16_t table);
    void showCount(int table);

    engine::ui::Layout* m_pRoot = nullptr;
    engine::ui::ScrollView* m_pTableView = nullptr;
    std::uint16_t m_wSelectTable = 0xFFFF;
    table::TableListModel m_model;
};

} // namespace wrzjh
