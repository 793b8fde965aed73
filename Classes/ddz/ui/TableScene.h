#pragma once
// The table list of an ordinary Dou Dizhu room: every table with its three chairs and the players
// seated on them. The message controller makes it after the room login when the player chooses
// the table, and keeps it current from the room's table-status and user messages.

#include "table/TableList.h"

#include "core/RoomRecords.h"
#include "core/SceneBase.h"

#include <cstdint>
#include <string>

namespace engine::ui {
class Layout;
class ScrollView;
} // namespace engine::ui

namespace ddz {

class LordData;

class TableScene : public SceneBase, public table::PasswordListener {
public:
    static constexpr int kBackTag = 2;
    static constexpr int kQuickTag = 3;
    static constexpr int kPasswordTag = 5;
    static constexpr int kTileTag = 6;      // + table
    static constexpr int kChairTag = 2000;  // + 3 table + chair
    static constexpr int kFigureTag = 3000;
    static constexpr int kNameTag = 4000;
    static constexpr float kQuickTimeout = 8;
    static constexpr float kQuickRest = 3;

    static TableScene* create();

    void bindData(LordData* data);
    void initView() override;
    void setTableStatus(std::uint16_t table, bool playing, bool locked);
    void onMoblieUserStatusChange(CMD_GR_UserStatus* status, std::uint16_t faceId, const std::string& nickname);
    // Whether the user sits at one of the listed tables.
    bool getPlayIsSitDown(std::uint32_t userId);
    void removeSelfFromTable();
    void ExecSitDownOperate(std::string password) override;

    void onChair(int tag);
    void onQuickEnter();
    void onBackPressed() override;
    void onEnter() override;
    void onExit() override;

    // Content height of the list for a number of tables.
    static float contentHeight(int tables);
    // The frame of the figure strip for a chair and face.
    static int figureFrame(int chair, std::uint16_t faceId);

    const table::TableListModel& model() const { return m_model; }
    engine::ui::Layout* getRoot() const { return m_pRoot; }
    engine::ui::ScrollView* getList() const { return m_pList; }
    table::PasswordEntry* getPassword() const;
    std::uint16_t getSelected() const { return m_wSelected; }

protected:
    TableScene();
    ~TableScene() override;

private:
    void quickEnterDone();

    LordData* m_pLordData = nullptr;
    engine::ui::Layout* m_pRoot = nullptr;
    engine::ui::ScrollView* m_pList = nullptr;
    std::uint16_t m_wSelected = 0xFFFF;
    table::TableListModel m_model;
};

} // namespace ddz
