#pragma once
// The table list of an ordinary Hua Shui mahjong room: one row per table with its number, the
// room's cell score, the sitters out of four, a lock for a table with a password and an enter
// button, over the table kit's list model. The controller pushes it when the room login
// finishes outside a private table and keeps its lock icons current.

#include "zzmj/ui/InputPassword.h"

#include "core/RoomRecords.h"
#include "core/SceneBase.h"

#include <cstdint>
#include <string>

namespace engine::ui {
class Layout;
class ScrollView;
} // namespace engine::ui

namespace zzmj {

class PokerData;

class TableScene : public SceneBase, public InputPasswordListener {
public:
    static constexpr int kBackTag = 2;
    static constexpr int kQuickTag = 3;
    static constexpr int kNewRoomTag = 4;
    static constexpr int kPasswordTag = 5;
    static constexpr int kCountTag = 6;   // + 3 table
    static constexpr int kLockTag = 7;    // + 3 table
    static constexpr int kEnterTag = 8;   // + 3 table
    // Enter buttons answer for the first 60 tables only.
    static constexpr int kLastEnterTag = 185;
    static constexpr int kSeats = 4;

    static TableScene* create();

    // Remembers the game state; called before the list is shown.
    virtual void bindData(PokerData* data);
    void initView() override;
    virtual void setTableStatus(std::uint16_t table, bool playing, bool locked);
    void onMoblieUserStatusChange(CMD_GR_UserStatus* status);
    void ExecSitDownOperate(std::string password) override;
    void onBackPressed() override;

    void onEnterButton(int tag);
    void onQuickEnter();
    void onNewRoom();

    // Content height of the list and the height of a row in it.
    static float contentHeight(int tables);
    static float rowY(int tables, int table);

    const table::TableListModel& model() const { return m_model; }
    engine::ui::Layout* getRoot() const { return m_pRoot; }
    engine::ui::ScrollView* getList() const { return m_pList; }
    table::PasswordEntry* getPassword() const;
    std::uint16_t getSelected() const { return m_wSelected; }

protected:
    TableScene();
    ~TableScene() override;

private:
    void showCount(int table);
    void sitDown(std::uint16_t table, const table::tagTableInfo& info);

    engine::ui::Layout* m_pRoot = nullptr;
    engine::ui::ScrollView* m_pList = nullptr;
    engine::Node* m_pLastDivider = nullptr;
    std::uint16_t m_wSelected = 0xFFFF;
    PokerData* m_pData = nullptr;
    table::TableListModel m_model;
};

} // namespace zzmj
