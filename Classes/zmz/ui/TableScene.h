#pragma once
// The table list of an ordinary Pao De Kuai room: every table as a picture with three chairs, the
// players seated on them with their heads and nicknames, the tables' multiples, quick entry, the
// password of a locked table (or of a new one) and the base-score dialog. The message controller
// makes it after the room login, keeps it current from the room's table-status and user messages
// and pushes the table over it once the player sits down.

#include "table/TableList.h"

#include "core/RoomRecords.h"
#include "core/SceneBase.h"
#include "zmz/LordData.h"

#include <cstdint>
#include <string>

namespace engine::ui {
class Layout;
class ScrollView;
} // namespace engine::ui

namespace zmz {

class TableScene : public SceneBase, public table::PasswordListener {
public:
    static constexpr int kBackTag = 2;
    static constexpr int kQuickTag = 3;
    static constexpr int kPasswordTag = 5;
    static constexpr int kTableTag = 6;       // + table
    static constexpr int kChairTag = 2000;    // + 3 table + chair
    static constexpr int kHeadTag = 3000;
    static constexpr int kNameTag = 4000;
    static constexpr int kMultipleTag = 5000; // + table
    static constexpr int kBottomScoreTag = 1000;
    static constexpr float kQuickTimeout = 8;
    static constexpr float kQuickRest = 3;
    static constexpr float kSitDelay = 0.1f;

    static TableScene* create();

    virtual void bindData(LordData* data) { m_LordData = data; }
    void initView() override;
    virtual void onMoblieUserStatusChange(CMD_GR_UserStatus* status, std::uint16_t faceID, std::string nickname);
    // Whether the user sits at a table of the list.
    virtual bool getPlayIsSitDown(std::uint32_t userID);
    virtual void setTableStatus(std::uint16_t table, bool playing, bool locked, std::int64_t multiple);
    virtual void removeSelfFromTable();
    void ExecSitDownOperate(std::string password) override;

    // A touch that ended on a chair (its tag).
    void onChair(int tag);
    void onQuickEnter();
    void onBackPressed() override;
    void onEnter() override;
    void onExit() override;

    // Content height of the list for a number of tables.
    static float contentHeight(int tables);
    // The column of the head sheet for a chair and face.
    static int headColumn(int chair, std::uint16_t faceID);

    const table::TableListModel& model() const { return m_model; }
    engine::ui::Layout* getRoot() const { return m_pRoot; }
    engine::ui::ScrollView* getTableView() const { return m_pTableView; }
    table::PasswordEntry* getPassword() const;
    std::uint16_t getSelectTable() const { return m_wSelectTable; }

protected:
    TableScene();
    ~TableScene() override;

private:
    // The sit-down request 0.1 s later.
    void sitDownSoon(std::uint16_t table, std::uint16_t chair);
    void sendSitDownMsg();
    void outTime();
    void notifyFail();
    void notifyBottomScore(const void* object);
    void quickEnterUsable();

    LordData* m_LordData = nullptr;
    engine::ui::Layout* m_pRoot = nullptr;
    engine::ui::ScrollView* m_pTableView = nullptr;
    std::uint16_t m_wSelectTable = 0xFFFF;
    std::uint16_t m_wSitTable = 0xFFFF;
    std::uint16_t m_wSitChair = 0xFFFF;
    table::TableListModel m_model;
};

} // namespace zmz
