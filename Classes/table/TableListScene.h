#pragma once
// What the table lists of the three-seat poker games share around their own drawing of the
// tables: the screen's frame (background, room name, back and quick-enter buttons, the scrolling
// list and the password dialog), the model of who sits where, what a chair tap and the password
// dialog lead to, quick enter with its time-out and rest, and leaving the room. A game draws its
// tables into the list and says how a seat is asked for and how its room is left.

#include "table/TableList.h"

#include "core/RoomRecords.h"
#include "core/SceneBase.h"

#include <cstdint>
#include <string>

namespace engine::ui {
class Layout;
class ScrollView;
} // namespace engine::ui

namespace table {

class TableListScene : public SceneBase, public PasswordListener, public TableListViews {
public:
    static constexpr int kBackTag = 2;
    static constexpr int kQuickTag = 3;
    static constexpr int kChairTag = 2000; // + 3 table + chair
    static constexpr float kQuickTimeout = 8;
    static constexpr float kQuickRest = 3;

    // Content height of the list for a number of tables (rows of three, at least the view).
    static float contentHeight(int tables);
    // The column of the figure strip for a chair and face (men's faces are those up to 49).
    static int figureColumn(int chair, std::uint16_t faceId);

    // Whether the user sits at one of the listed tables.
    bool getPlayIsSitDown(std::uint32_t userId) { return m_model.isSeated(userId); }
    // The own player, once he has left his table, is taken off the list.
    void removeSelfFromTable();
    void ExecSitDownOperate(std::string password) override;
    // A touch that ended on a chair (its tag).
    void onChair(int tag);
    void onQuickEnter();
    void onBackPressed() override;
    void onEnter() override;
    void onExit() override;

protected:
    struct ListLook {
        std::string folder;          // table_bg, btn_back_*, btn_quick_enter_*, inputpassword/
        int listZ = 1;
        int passwordZ = 2;
        const char* timeoutText = "";
    };

    explicit TableListScene(ListLook look);
    ~TableListScene() override;

    // The frame of the screen for `tables` tables; the list's content height.
    float buildFrame(std::uint16_t tables);
    // Adds the password dialog (after the tables, so that it is drawn over them at equal z).
    void addPassword();

    // A user's status as the room reports it, drawn on the list.
    virtual void showUserStatus(CMD_GR_UserStatus* status, std::uint16_t faceId, const std::string& nickname) = 0;
    // Asks for the seat (a free chair, or quick enter's choice).
    virtual void sitAt(std::uint16_t table, std::uint16_t chair) = 0;
    // The game's controller forgets the list; the game connection is closed after it.
    virtual void leaveRoom() = 0;
    // Quick enter is usable again (an answer came, or the rest after the time-out is over).
    virtual void quickEnterDone();

private:
    ListLook m_look;
};

} // namespace table
